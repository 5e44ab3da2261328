#pragma once
// platform::hbRegistryKey: the per-user key/value store that stands in for the registry
// under HKEY_CURRENT_USER\Software.
//
// Layout on disk:
//  - The store's root folder is $XDG_CONFIG_HOME when that is an absolute path, else
//    $HOME/.config. It stands for HKEY_CURRENT_USER\Software.
//  - A key is a folder; its subkeys are its subfolders. A key path "A\B\C" (either separator)
//    is the folder <root>/A/B/C. Empty parts of a path are skipped; "." and ".." are refused.
//  - The values of a key are held in one file "values.hbreg" in the key's folder. It starts
//    with the 8 bytes "hbreg001", followed by one record per value until the end of the file:
//    u32 name length in bytes, the name (UTF-8), u32 value type, u32 data length, the data.
//    All numbers are little-endian. A value keeps its type and its bytes exactly.
//  - Names are case-sensitive, like the file system that holds them: "Zoom" and "zoom" are
//    two values. Values are listed in the order in which they were first written (a rewrite
//    keeps the place); subkeys are listed sorted by name, byte by byte (code point order).
//
// Every change of the values of a key replaces the value file atomically (see
// platform::ReplaceFileBytes) under an exclusive lock of the key's folder, so several store
// objects and several processes may share a key: a reader sees each change completely or
// not at all, and concurrent writers do not lose each other's values. Nothing is cached: each
// read sees the latest completed write.
//
// An open key holds a descriptor of its folder; operations act on that folder even when it
// is renamed, and fail when it has been deleted. One key object is used by one thread at a
// time.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/hbStatus.h"

namespace platform {

// Value types as the registry numbers them.
constexpr uint32_t kRegistryTypeString = 1;
constexpr uint32_t kRegistryTypeBinary = 3;
constexpr uint32_t kRegistryTypeDword = 4;

struct hbRegistryValue {
    std::string name;  // UTF-8
    uint32_t type = kRegistryTypeBinary;
    std::vector<uint8_t> data;
};

class hbRegistryKey {
public:
    hbRegistryKey() = default;
    ~hbRegistryKey();
    hbRegistryKey(hbRegistryKey&& other) noexcept;
    hbRegistryKey& operator=(hbRegistryKey&& other) noexcept;
    hbRegistryKey(const hbRegistryKey&) = delete;
    hbRegistryKey& operator=(const hbRegistryKey&) = delete;

    // The store's root folder as it is now configured (no trailing separator).
    static std::string RootFolder();

    // Opens the key of the path below the root (separators "\" and "/"), creating the
    // folders that are missing (mode 0700). On success this object holds the new key (a key
    // held before is closed); on failure it is left unchanged.
    hbStatus Open(const std::string& keyPath);

    void Close();
    bool IsOpen() const { return m_folder >= 0; }
    // The key's folder, for messages.
    const std::string& GetFolderPath() const { return m_path; }

    // The value of that name. A missing value fails with ENOENT; a damaged value file with
    // EBADMSG and a text that gives the file, the byte offset and what is wrong.
    hbStatus QueryValue(const std::string& name, hbRegistryValue& value) const;

    // Sets the values (added or replaced) in one atomic replacement of the value file.
    hbStatus SetValues(const std::vector<hbRegistryValue>& values);

    // Removes one value; a missing value fails with ENOENT.
    hbStatus DeleteValue(const std::string& name);

    // Deletes the subkey of that single name with its values. A subkey that has subkeys of
    // its own is not deleted (ENOTEMPTY); a missing one fails with ENOENT; a name with a
    // separator fails with EINVAL.
    hbStatus DeleteSubKey(const std::string& name);

    // The names of the subkeys, sorted.
    hbStatus ListSubKeys(std::vector<std::string>& names) const;

    // The names of the values, in the order of their first writing.
    hbStatus ListValueNames(std::vector<std::string>& names) const;

private:
    hbStatus ReadValues(std::vector<hbRegistryValue>& values) const;
    hbStatus WriteValues(const std::vector<hbRegistryValue>& values);

    int m_folder = -1;
    std::string m_path;
};

// Encodes and decodes the value file (exposed for its tests). Decoding checks every length
// against the bytes that remain; where names the file in error texts.
std::vector<uint8_t> EncodeRegistryValues(const std::vector<hbRegistryValue>& values);
hbStatus DecodeRegistryValues(const std::vector<uint8_t>& bytes, const std::string& where,
                              std::vector<hbRegistryValue>& values);

} // namespace platform
