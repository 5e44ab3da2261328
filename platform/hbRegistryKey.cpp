/*
 * Keeps a tree of settings on disk, with a folder for each key and one binary file in it for the
 * key's values. Open walks from the root folder down, creating what is missing, and leaves the
 * object owning a descriptor of the last folder, through which the other operations work. A change
 * takes the folder's lock, reads all values, edits the list and replaces the whole file. Reads
 * take no lock, because the replacement is a rename and a reader finds either the old file or the
 * new one.
 */
#include "platform/hbRegistryKey.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/hbFileBytes.h"

namespace platform {
namespace {

constexpr char kValueFile[] = "values.hbreg";
constexpr char kMagic[] = "hbreg001";
// Leaves out the terminating null of kMagic, which is not written to the file.
constexpr std::size_t kMagicSize = 8;

// Holds an exclusive lock of a folder for one read-modify-write of its value file.
class FolderLock {
public:
    // A signal can interrupt the wait for the lock, hence the retry. Any other failure is kept in
    // m_error, and the caller must check Error() before it touches the values. The descriptor must
    // stay open for as long as this object lives.
    explicit FolderLock(int folder) : m_folder(folder) {
        int result;
        do {
            result = ::flock(folder, LOCK_EX);
        } while (result != 0 && errno == EINTR);
        m_error = result == 0 ? 0 : errno;
    }
    ~FolderLock() {
        if (m_error == 0)
            ::flock(m_folder, LOCK_UN);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    int Error() const { return m_error; }

private:
    int m_folder;
    int m_error;
};

// Both slashes separate and empty parts are dropped, so "\A//B/" gives A and B, and an empty path
// gives no parts.
std::vector<std::string> SplitKeyPath(const std::string& keyPath) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : keyPath) {
        if (c == '\\' || c == '/') {
            if (!part.empty())
                parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty())
        parts.push_back(part);
    return parts;
}

// An unset or empty HOME falls back to the user's passwd entry. The result is empty if that gives
// no folder either.
std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    struct passwd entry;
    struct passwd* found = nullptr;
    char buffer[4096];
    if (::getpwuid_r(::getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

// Creates the folders of an absolute path that are missing.
int MakeFolders(const std::string& path) {
    // The search starts at 1 to skip the leading slash: "/a/b" makes "/a" and then, when no slash
    // is left, "/a/b". EEXIST is accepted even if a plain file holds the name; the caller's open
    // with O_DIRECTORY reports that.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        std::string prefix = path.substr(0, slash);
        if (!prefix.empty() && ::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST)
            return errno;
        if (slash == std::string::npos)
            return 0;
    }
}

// Lowest byte first whatever the machine's own order, so 258 is stored as 2, 1, 0, 0. GetU32 is
// the inverse.
void PutU32(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Widened before shifting, because a byte of 128 or more shifted by 24 would not fit in an int.
uint32_t GetU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// True when the folder has been removed while it was open.
bool IsDeleted(int folder) {
    struct stat info;
    return ::fstat(folder, &info) == 0 && info.st_nlink == 0;
}

hbStatus Damaged(const std::string& where, std::size_t offset, const std::string& what) {
    hbStatus status;
    status.code = EBADMSG;
    status.text = "damaged value file " + where + " at byte " + std::to_string(offset) + ": " + what;
    return status;
}

} // namespace

// After the magic, each value is a name length, the name, the type, a data length and the data. A
// one-letter name with two bytes of data takes 4 + 1 + 4 + 4 + 2 = 15 bytes, and with the 8 of the
// magic the file has 23.
std::vector<uint8_t> EncodeRegistryValues(const std::vector<hbRegistryValue>& values) {
    std::vector<uint8_t> out(kMagic, kMagic + kMagicSize);
    for (const hbRegistryValue& value : values) {
        PutU32(out, static_cast<uint32_t>(value.name.size()));
        out.insert(out.end(), value.name.begin(), value.name.end());
        PutU32(out, value.type);
        PutU32(out, static_cast<uint32_t>(value.data.size()));
        out.insert(out.end(), value.data.begin(), value.data.end());
    }
    return out;
}

hbStatus DecodeRegistryValues(const std::vector<uint8_t>& bytes, const std::string& where,
                              std::vector<hbRegistryValue>& result) {
    result.clear();
    // Filled apart from result, so that a file damaged halfway through yields an empty list and
    // not its first few values.
    std::vector<hbRegistryValue> values;
    if (bytes.size() < kMagicSize || std::memcmp(bytes.data(), kMagic, kMagicSize) != 0)
        return Damaged(where, 0, "it does not start with \"hbreg001\"");
    std::size_t at = kMagicSize;
    // Cannot wrap below zero, since at moves forward only after the bytes were found to be there.
    // Lengths from the file are compared with this remainder, not added to at first, so a huge
    // length cannot overflow the check.
    auto left = [&] { return bytes.size() - at; };
    while (at < bytes.size()) {
        hbRegistryValue value;
        if (left() < 4)
            return Damaged(where, at, "a name length needs 4 bytes, " + std::to_string(left()) + " left");
        uint32_t nameLength = GetU32(&bytes[at]);
        at += 4;
        // at is already past the length field, so at - 4 reports the position of the length
        // itself.
        if (nameLength > left())
            return Damaged(where, at - 4, "a name of " + std::to_string(nameLength) + " bytes, " +
                                              std::to_string(left()) + " left");
        value.name.assign(reinterpret_cast<const char*>(&bytes[at]), nameLength);
        at += nameLength;
        if (left() < 8)
            return Damaged(where, at, "the type and data length of value \"" + value.name +
                                          "\" need 8 bytes, " + std::to_string(left()) + " left");
        value.type = GetU32(&bytes[at]);
        uint32_t dataLength = GetU32(&bytes[at + 4]);
        at += 8;
        if (dataLength > left())
            return Damaged(where, at - 4, "value \"" + value.name + "\" of " + std::to_string(dataLength) +
                                              " bytes, " + std::to_string(left()) + " left");
        value.data.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                          bytes.begin() + static_cast<std::ptrdiff_t>(at + dataLength));
        at += dataLength;
        auto same = [&](const hbRegistryValue& v) { return v.name == value.name; };
        // SetValues and DeleteValue change only the first match, so names must be unique within a
        // file.
        if (std::any_of(values.begin(), values.end(), same))
            return Damaged(where, at, "value \"" + value.name + "\" appears twice");
        values.push_back(std::move(value));
    }
    result = std::move(values);
    return {};
}

hbRegistryKey::~hbRegistryKey() { Close(); }

hbRegistryKey::hbRegistryKey(hbRegistryKey&& other) noexcept
    : m_folder(other.m_folder), m_path(std::move(other.m_path)) {
    // Leaves the source without a key, so that its destructor does not close the descriptor now
    // owned here.
    other.m_folder = -1;
}

hbRegistryKey& hbRegistryKey::operator=(hbRegistryKey&& other) noexcept {
    // Without this test a self-assignment would close the very folder it is meant to keep.
    if (this != &other) {
        Close();
        m_folder = other.m_folder;
        m_path = std::move(other.m_path);
        other.m_folder = -1;
    }
    return *this;
}

// A relative XDG_CONFIG_HOME is ignored. Otherwise "/home/u/" gives "/home/u/.config", and a home
// of "/" gives "/.config" without a double slash. An empty result means no home was found, and
// Open then fails.
std::string hbRegistryKey::RootFolder() {
    auto withoutTrailingSlashes = [](std::string path) {
        while (path.size() > 1 && path.back() == '/')
            path.pop_back();
        return path;
    };
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/')
        return withoutTrailingSlashes(config);
    std::string home = withoutTrailingSlashes(HomeFolder());
    return home.empty() ? std::string() : (home == "/" ? std::string() : home) + "/.config";
}

// The new folder is opened completely before the old one is closed, so a failed Open leaves the
// previous key in place. An empty key path opens the root folder itself.
hbStatus hbRegistryKey::Open(const std::string& keyPath) {
    std::string path = RootFolder();
    if (path.empty() || path[0] != '/')
        return ErrorStatus(ENOENT, "no home folder for the settings store");
    if (int error = MakeFolders(path))
        return ErrorStatus(error, path);
    int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return ErrorStatus(errno, path);
    for (const std::string& part : SplitKeyPath(keyPath)) {
        std::string next = path + "/" + part;
        // These would make the walk stay in place or climb, possibly out of the store.
        if (part == "." || part == "..") {
            ::close(folder);
            return ErrorStatus(EINVAL, next);
        }
        if (::mkdirat(folder, part.c_str(), 0700) != 0 && errno != EEXIST) {
            // Saved first, because close may overwrite errno.
            int error = errno;
            ::close(folder);
            return ErrorStatus(error, next);
        }
        int child = ::openat(folder, part.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        int error = errno;
        ::close(folder);
        if (child < 0)
            return ErrorStatus(error, next);
        // The parent is already closed, so the walk holds just one descriptor from step to step.
        folder = child;
        path = next;
    }
    Close();
    m_folder = folder;
    m_path = path;
    return {};
}

void hbRegistryKey::Close() {
    if (m_folder >= 0)
        ::close(m_folder);
    m_folder = -1;
    m_path.clear();
}

hbStatus hbRegistryKey::ReadValues(std::vector<hbRegistryValue>& values) const {
    values.clear();
    if (m_folder < 0)
        return ErrorStatus(EBADF, "no key is open");
    std::string where = m_path + "/" + kValueFile;
    std::vector<uint8_t> bytes;
    hbStatus status = ReadFileBytes(m_folder, kValueFile, where, bytes);
    // A key without a value file simply has no values. A folder removed while open gives the same
    // ENOENT, so the link count decides whether this is an empty key or a deleted one.
    if (status.code == ENOENT)
        return IsDeleted(m_folder) ? ErrorStatus(ENOENT, m_path) : hbStatus{};
    if (!status.Ok())
        return status;
    return DecodeRegistryValues(bytes, where, values);
}

// Expects an open key and, for a read-modify-write, the caller's FolderLock; it checks neither.
hbStatus hbRegistryKey::WriteValues(const std::vector<hbRegistryValue>& values) {
    std::vector<uint8_t> bytes = EncodeRegistryValues(values);
    return ReplaceFileBytes(m_folder, kValueFile, m_path + "/" + kValueFile, bytes.data(), bytes.size(), 0600);
}

hbStatus hbRegistryKey::QueryValue(const std::string& name, hbRegistryValue& value) const {
    std::vector<hbRegistryValue> values;
    hbStatus status = ReadValues(values);
    if (!status.Ok())
        return status;
    for (hbRegistryValue& v : values) {
        if (v.name == name) {
            value = std::move(v);
            return {};
        }
    }
    return ErrorStatus(ENOENT, "value \"" + name + "\" in " + m_path);
}

// The lock spans the read and the write, so that another writer's change cannot be lost between
// them. Existing names keep their place and new ones go to the end; if newValues repeats a name,
// the last one wins. A value file that cannot be read or decoded ends the call before anything is
// written.
hbStatus hbRegistryKey::SetValues(const std::vector<hbRegistryValue>& newValues) {
    if (m_folder < 0)
        return ErrorStatus(EBADF, "no key is open");
    FolderLock lock(m_folder);
    if (lock.Error())
        return ErrorStatus(lock.Error(), m_path);
    std::vector<hbRegistryValue> values;
    hbStatus status = ReadValues(values);
    if (!status.Ok())
        return status;
    for (const hbRegistryValue& value : newValues) {
        auto same = [&](const hbRegistryValue& v) { return v.name == value.name; };
        auto found = std::find_if(values.begin(), values.end(), same);
        if (found != values.end())
            *found = value;
        else
            values.push_back(value);
    }
    return WriteValues(values);
}

hbStatus hbRegistryKey::DeleteValue(const std::string& name) {
    if (m_folder < 0)
        return ErrorStatus(EBADF, "no key is open");
    FolderLock lock(m_folder);
    if (lock.Error())
        return ErrorStatus(lock.Error(), m_path);
    std::vector<hbRegistryValue> values;
    hbStatus status = ReadValues(values);
    if (!status.Ok())
        return status;
    auto same = [&](const hbRegistryValue& v) { return v.name == name; };
    auto found = std::find_if(values.begin(), values.end(), same);
    // A missing name is an error, and the file is then not rewritten.
    if (found == values.end())
        return ErrorStatus(ENOENT, "value \"" + name + "\" in " + m_path);
    values.erase(found);
    return WriteValues(values);
}

// Removes one level only: a key that has subkeys is refused with ENOTEMPTY. The name must be a
// single part, so it cannot reach outside this key.
hbStatus hbRegistryKey::DeleteSubKey(const std::string& name) {
    if (m_folder < 0)
        return ErrorStatus(EBADF, "no key is open");
    std::string where = m_path + "/" + name;
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos)
        return ErrorStatus(EINVAL, where);
    int child = ::openat(m_folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
    if (child < 0)
        return ErrorStatus(errno, where);
    // Takes over child, so its destructor closes the descriptor on every way out from here.
    hbRegistryKey subKey;
    subKey.m_folder = child;
    subKey.m_path = where;
    std::vector<std::string> grandChildren;
    hbStatus status = subKey.ListSubKeys(grandChildren);
    if (!status.Ok())
        return status;
    if (!grandChildren.empty())
        return ErrorStatus(ENOTEMPTY, where + " has subkeys");
    {
        // Scoped so that the lock is released while child is still open. The value file must go
        // before the folder, as only an empty folder can be removed; a key that never had values
        // gives ENOENT, which is fine.
        FolderLock lock(child);
        if (::unlinkat(child, kValueFile, 0) != 0 && errno != ENOENT)
            return ErrorStatus(errno, where + "/" + kValueFile);
    }
    if (::unlinkat(m_folder, name.c_str(), AT_REMOVEDIR) != 0)
        return ErrorStatus(errno, where);
    return {};
}

hbStatus hbRegistryKey::ListSubKeys(std::vector<std::string>& names) const {
    names.clear();
    if (m_folder < 0)
        return ErrorStatus(EBADF, "no key is open");
    // Opening "." gives a descriptor with its own read position, where a dup would share one with
    // m_folder. closedir also closes it, which must not happen to m_folder.
    int copy = ::openat(m_folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (copy < 0)
        return ErrorStatus(errno, m_path);
    DIR* dir = ::fdopendir(copy);
    if (!dir) {
        int error = errno;
        ::close(copy);
        return ErrorStatus(error, m_path);
    }
    for (;;) {
        // readdir returns null both at the end and on an error; only an errno cleared beforehand
        // tells them apart.
        errno = 0;
        struct dirent* entry = ::readdir(dir);
        if (!entry) {
            int error = errno;
            ::closedir(dir);
            if (error != 0) {
                names.clear();
                return ErrorStatus(error, m_path);
            }
            break;
        }
        std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        bool isFolder = entry->d_type == DT_DIR;
        // Some file systems do not report the type, and a link has to be followed to see whether
        // it leads to a folder. If fstatat fails, the entry is left out.
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            struct stat info;
            isFolder = ::fstatat(m_folder, entry->d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
        }
        if (isFolder)
            names.push_back(std::move(name));
    }
    // A removed folder can read as empty, which would otherwise look like a key without subkeys.
    if (IsDeleted(m_folder)) {
        names.clear();
        return ErrorStatus(ENOENT, m_path);
    }
    // readdir gives no particular order.
    std::sort(names.begin(), names.end());
    return {};
}

hbStatus hbRegistryKey::ListValueNames(std::vector<std::string>& names) const {
    names.clear();
    std::vector<hbRegistryValue> values;
    hbStatus status = ReadValues(values);
    if (!status.Ok())
        return status;
    // Names come in file order, not sorted as in ListSubKeys.
    for (hbRegistryValue& value : values)
        names.push_back(std::move(value.name));
    return {};
}

} // namespace platform
