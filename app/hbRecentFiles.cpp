/*
 * Keeps the recent-file list as numbered string values under one key, converting between wide
 * strings and UTF-16LE bytes. Loading and saving each open the key anew and turn a failed status
 * into an exception, except that loading tolerates a missing value. Loading also drops empty
 * values, so the returned list has no gaps and an entry's index can differ from its value number.
 */
#include "app/hbRecentFiles.h"

#include <cerrno>

#include "foundation/hbException.h"
#include "foundation/hbTextConversion.h"
#include "platform/hbRegistryKey.h"

namespace {

[[noreturn]] void Fail(const platform::hbStatus& status) {
    throw misc::hbException(0, misc::hbString("The recent-file list could not be kept: " + status.text));
}

platform::hbRegistryKey OpenKey() {
    platform::hbRegistryKey key;
    const platform::hbStatus status = key.Open(kRecentFilesKey);
    if (!status.Ok())
        Fail(status);
    return key;
}

std::string ValueName(int index) { return "File" + std::to_string(index + 1); }

} // namespace

std::vector<std::wstring> LoadRecentFiles() {
    platform::hbRegistryKey key = OpenKey();
    std::vector<std::wstring> files;
    for (int i = 0; i < kRecentFileCount; ++i) {
        platform::hbRegistryValue value;
        const platform::hbStatus status = key.QueryValue(ValueName(i), value);
        // A missing value does not end the list: File3 is still read when File2 is absent.
        if (status.code == ENOENT)
            continue;
        if (!status.Ok())
            Fail(status);
        std::u16string units;
        // The low byte comes first, so 0x41 0x00 gives 0x0041; the bound ignores an odd last byte
        // instead of reading past the end.
        for (std::size_t b = 0; b + 1 < value.data.size(); b += 2)
            units.push_back(static_cast<char16_t>(value.data[b] | (value.data[b + 1] << 8)));
        while (!units.empty() && units.back() == u'\0')
            units.pop_back();
        if (!units.empty())
            files.push_back(misc::Utf16ToWide(units.data(), units.size()));
    }
    return files;
}

void SaveRecentFiles(const std::vector<std::wstring>& files) {
    platform::hbRegistryKey key = OpenKey();
    std::vector<platform::hbRegistryValue> values;
    // Slots beyond the list are written too, holding just the terminator, so older entries there
    // are overwritten and load as empty.
    for (int i = 0; i < kRecentFileCount; ++i) {
        platform::hbRegistryValue value;
        value.name = ValueName(i);
        value.type = platform::kRegistryTypeString;
        if (i < static_cast<int>(files.size())) {
            for (char16_t unit : misc::WideToUtf16(files[i])) {
                value.data.push_back(static_cast<uint8_t>(unit & 0xFF));
                value.data.push_back(static_cast<uint8_t>(unit >> 8));
            }
        }
        value.data.push_back(0);
        value.data.push_back(0);
        values.push_back(std::move(value));
    }
    const platform::hbStatus status = key.SetValues(values);
    if (!status.Ok())
        Fail(status);
}
