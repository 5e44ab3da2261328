/*
 * Reads and writes single ini keys as typed values on top of the private-profile functions. A read
 * turns the file name into a path with MakeAbsoluteIniPath, fetches the key as an integer or a
 * text and converts it. Writes turn numbers into text and run through WriteIniString to
 * WriteIniValue, which creates a missing file before the key is set.
 */
#include "foundation/settings/hbIniFile.h"

#include <cerrno>
#include <unistd.h>

#include "foundation/files/hbFileName.h"
#include "foundation/files/hbFileSystem.h"
#include "foundation/hbNumberText.h"
#include "foundation/settings/hbPrivateProfile.h"
#include "foundation/streams/hbOFStream.h"

namespace misc {

bool ReadIniBool(const hbString& section, const hbString& key, bool defaultValue, const hbString& file) {
    // Only the integer 1 counts as true: a stored 2 gives false, and so does the text "true",
    // which has no digits and reads as 0.
    return ReadProfileInt(section, key, defaultValue ? 1 : 0, MakeAbsoluteIniPath(file)) == 1;
}

int32_t ReadIniInt(const hbString& section, const hbString& key, int32_t defaultValue, const hbString& file) {
    return ReadProfileInt(section, key, defaultValue, MakeAbsoluteIniPath(file));
}

float ReadIniFloat(const hbString& section, const hbString& key, float defaultValue, const hbString& file) {
    // With an empty default, a missing key and an empty value look alike, so one test sends both
    // to the caller's default.
    hbString text = ReadIniString(section, key, L"", file, 100);
    if (text.IsEmpty())
        return defaultValue;
    float value = 0;
    FromString(text, value);
    return value;
}

hbString ReadIniString(const hbString& section, const hbString& key, const hbString& defaultValue,
                       const hbString& file, uint32_t size) {
    hbString value = ReadProfileString(section, key, defaultValue, size, MakeAbsoluteIniPath(file));
    // The text up to its first zero character, as a caller's buffer would hold it.
    std::wstring text = value.GetText();
    // Without a zero character find gives npos, and substr then keeps the whole text.
    return hbString(text.substr(0, text.find(L'\0')));
}

bool WriteIniString(const hbString& section, const hbString& key, const hbString& value, const hbString& file) {
    hbAutoPointer<hbString> copy(new hbString(value));
    return WriteIniValue(section, key, copy, MakeAbsoluteIniPath(file));
}

bool WriteIniInt(const hbString& section, const hbString& key, int32_t value, const hbString& file) {
    return WriteIniString(section, key, ToString(value), file);
}

bool WriteIniFloat(const hbString& section, const hbString& key, float value, const hbString& file) {
    return WriteIniString(section, key, ToString(value, 0), file);
}

hbString MakeAbsoluteIniPath(const hbString& file) {
    std::wstring name = file.GetText();
    if (name.find_first_of(L"\\/") != std::wstring::npos) {
        NormalizePath(name, false);
        return hbString(name);
    }
    std::string directory;
    // getcwd fails with ERANGE while the buffer is too small, so the size doubles from 256 to 512,
    // 1024 and on until the path fits.
    for (std::size_t size = 256;; size *= 2) {
        directory.resize(size);
        if (::getcwd(directory.data(), size)) {
            // Cuts the buffer to the path's own length; the zero bytes behind it would otherwise
            // end up in the middle of the joined name.
            directory.resize(directory.find('\0'));
            break;
        }
        if (errno != ERANGE)
            return file;
    }
    // The root directory already ends in "/", so "a.ini" there becomes "/a.ini" and not "//a.ini".
    if (directory.empty() || directory.back() != '/')
        directory += '/';
    return hbString(directory) + file;
}

bool WriteIniValue(const hbString& section, const hbString& key, const hbAutoPointer<hbString>& value,
                   const hbString& absoluteFile) {
    // This must come before the write: WriteProfileString would create a missing file too, but as
    // 8-bit text.
    if (!FileExists(absoluteFile)) {
        // A new file is UTF-16LE: it holds only the byte-order mark until the key is added.
        hbOFStream create(absoluteFile.GetText(), std::ios_base::out | std::ios_base::trunc, 1);
        create.close();
    }
    return WriteProfileString(section, key, *value, absoluteFile);
}

} // namespace misc
