/*
 * Reads or changes one ini key per call, loading the whole file into an hbIniDocument each time.
 * Both readers go through Lookup, which separates a missing key from an unreadable file, and then
 * apply their own default and conversion. The writer changes the document in memory, finds the
 * real file behind a symbolic link and replaces its bytes as a whole.
 */
#include "foundation/settings/hbPrivateProfile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/hbException.h"
#include "foundation/settings/hbIniDocument.h"
#include "platform/hbFileBytes.h"

namespace misc {
namespace {

// Reads the document; false when the file is missing.
bool Load(const hbString& file, hbIniDocument& document, platform::hbStatus& status) {
    std::string path = file.ToNarrow();
    std::vector<uint8_t> bytes;
    status = platform::ReadFileBytes(AT_FDCWD, path, path, bytes);
    // Any failure gives false, so callers look at status.code to tell a missing file from an
    // unreadable one.
    if (!status.Ok())
        return false;
    document = hbIniDocument(bytes);
    return true;
}

std::optional<std::wstring> Lookup(const hbString& section, const hbString& key, const hbString& file) {
    hbIniDocument document;
    platform::hbStatus status;
    if (!Load(file, document, status)) {
        // ENOTDIR means that a folder on the path is really a file, so the ini file cannot exist
        // and counts as missing.
        if (status.code == ENOENT || status.code == ENOTDIR)
            return std::nullopt;
        throw hbException(0, L"Couldn't read the ini file: " + hbString(status.text));
    }
    return document.Find(section.GetText(), key.GetText());
}

std::wstring Cut(std::wstring text, uint32_t size) {
    if (size == 0)
        return {};
    // Size counts the closing zero of a caller's buffer, so size 5 keeps 4 characters. The test
    // for 0 above stops size - 1 from wrapping round to a huge number.
    if (text.size() > size - 1)
        text.resize(size - 1);
    return text;
}

// The folder and the name of the file that a write replaces: a symbolic link is followed.
void Target(const std::string& path, std::string& folder, std::string& name) {
    std::string target = path;
    char resolved[PATH_MAX];
    struct stat info;
    // The write ends in a rename, which would put a plain file in the link's place; resolving the
    // link first keeps it.
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode) && ::realpath(path.c_str(), resolved))
        target = resolved;
    std::size_t slash = target.rfind('/');
    // "a.ini" gives "." and "a.ini", "/a.ini" gives "/" and "a.ini", and "/x/a.ini" gives "/x" and
    // "a.ini".
    folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
    name = slash == std::string::npos ? target : target.substr(slash + 1);
}

} // namespace

hbString ReadProfileString(const hbString& section, const hbString& key, const hbString& defaultValue,
                           uint32_t size, const hbString& file) {
    std::optional<std::wstring> value = Lookup(section, key, file);
    if (value)
        return Cut(*value, size);
    std::wstring fallback = defaultValue.GetText();
    // For a default of blanks only, find_last_not_of gives npos, and npos + 1 is 0, so the whole
    // text is erased.
    fallback.erase(fallback.find_last_not_of(L' ') + 1);
    return Cut(fallback, size);
}

int32_t ReadProfileInt(const hbString& section, const hbString& key, int32_t defaultValue, const hbString& file) {
    std::optional<std::wstring> value = Lookup(section, key, file);
    if (!value || value->empty())
        return defaultValue;
    const std::wstring& text = *value;
    std::size_t i = text.find_first_not_of(L" \t");
    if (i == std::wstring::npos)
        return defaultValue;
    bool negative = false;
    if (text[i] == L'+' || text[i] == L'-')
        negative = text[i++] == L'-';
    // Unsigned arithmetic wraps where signed overflow would be undefined: "4294967295" gives -1
    // and "4294967297" gives 1.
    uint32_t magnitude = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i)
        magnitude = magnitude * 10u + static_cast<uint32_t>(text[i] - L'0');
    return static_cast<int32_t>(negative ? 0u - magnitude : magnitude);
}

bool WriteProfileString(const hbString& section, const hbString& key, const hbString& value, const hbString& file) {
    hbIniDocument document;
    platform::hbStatus status;
    // A missing file leaves the document empty and the write goes on. After any other failure,
    // going on would replace contents that were never read.
    if (!Load(file, document, status) && status.code != ENOENT)
        return false;
    if (!document.Set(section.GetText(), key.GetText(), value.GetText()))
        return false;
    std::string folderPath, name;
    Target(file.ToNarrow(), folderPath, name);
    int folder = ::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return false;
    std::vector<uint8_t> bytes = document.ToBytes();
    status = platform::ReplaceFileBytes(folder, name, folderPath + "/" + name, bytes.data(), bytes.size(), 0666);
    ::close(folder);
    return status.Ok();
}

} // namespace misc
