/*
 * Opens regular files as C streams: the mode string becomes open flags, the platform layer opens
 * the descriptor, and fdopen wraps it. Failures to open pass through one helper that reports the
 * code both in errno and through the optional pointer. The kind queries and error texts are handed
 * on to the platform layer.
 */
#include "foundation/files/hbFileAccess.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/hbTextConversion.h"
#include "platform/hbStatus.h"

namespace misc::detail {

namespace {

std::FILE* Fail(int code, int* error) {
    if (error)
        *error = code;
    // kNotARegularFile is not a system error, so errno gets EINVAL while *error keeps the
    // distinction.
    errno = code == kNotARegularFile ? EINVAL : code;
    return nullptr;
}

// The open flags of a C runtime mode; -1 for a mode that names no access.
int OpenFlags(const char* mode) {
    if (!mode)
        return -1;
    const bool update = std::strchr(mode, '+') != nullptr;
    const int exclusive = std::strchr(mode, 'x') ? O_EXCL : 0;
    switch (mode[0]) {
    case 'r':
        return update ? O_RDWR : O_RDONLY;
    case 'w':
        // For example "w+x" gives O_RDWR, O_CREAT, O_TRUNC and O_EXCL.
        return (update ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC | exclusive;
    case 'a':
        return (update ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND | exclusive;
    default:
        return -1;
    }
}

} // namespace

std::FILE* OpenRegularFile(const std::string& narrowPath, const char* mode, int* error) {
    const int flags = OpenFlags(mode);
    if (flags < 0)
        return Fail(EINVAL, error);
    int code = 0;
    const int fd = platform::OpenRegularFile(AT_FDCWD, narrowPath, flags, 0666, code);
    if (fd < 0)
        return Fail(code, error);
    // fdopen neither truncates nor creates: the open above did what the mode asks.
    if (std::FILE* file = ::fdopen(fd, mode)) {
        if (error)
            *error = 0;
        return file;
    }
    // Saved before close, which may overwrite errno; the failed fdopen did not take the
    // descriptor, so it is closed here.
    code = errno;
    ::close(fd);
    return Fail(code, error);
}

std::string OpenErrorText(int error) {
    if (error == 0)
        return std::string();
    return platform::SystemErrorText(error);
}

UniqueFile OpenFileForReading(const std::wstring& path, const char* mode) {
    return UniqueFile(OpenRegularFile(WideToNarrow(path), mode));
}

bool IsRegularFile(const std::string& narrowPath) { return RegularFileKind(narrowPath) == 0; }

int RegularFileKind(const std::string& narrowPath) { return platform::RegularFileKind(AT_FDCWD, narrowPath); }

int64_t GetFileSize64(std::FILE* file) {
    struct stat status {};
    if (::fstat(::fileno(file), &status) != 0)
        return -1;
    return static_cast<int64_t>(status.st_size);
}

} // namespace misc::detail
