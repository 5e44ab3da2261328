#include "foundation/files/hbFileAccess.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/hbTextConversion.h"

namespace misc::detail {

namespace {

std::FILE* Fail(int code, int* error) {
    if (error)
        *error = code;
    errno = code == kNotARegularFile ? EINVAL : code;
    return nullptr;
}

} // namespace

std::FILE* OpenRegularFile(const std::string& narrowPath, const char* mode, int* error) {
    if (!mode || mode[0] != 'r')
        return Fail(EINVAL, error);
    const int access = std::strchr(mode, '+') ? O_RDWR : O_RDONLY;
    // Without O_NONBLOCK, opening a named pipe waits for a writer; the flag is cleared again
    // once fstat has shown a regular file, for which it changes nothing.
    const int fd = ::open(narrowPath.c_str(), access | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return Fail(errno, error);
    struct stat status {};
    int code = 0;
    if (::fstat(fd, &status) != 0)
        code = errno;
    else if (S_ISDIR(status.st_mode))
        code = EISDIR;
    else if (!S_ISREG(status.st_mode))
        code = kNotARegularFile;
    else {
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
            code = errno;
    }
    if (code == 0) {
        if (std::FILE* file = ::fdopen(fd, mode)) {
            if (error)
                *error = 0;
            return file;
        }
        code = errno;
    }
    ::close(fd);
    return Fail(code, error);
}

std::string OpenErrorText(int error) {
    if (error == 0)
        return std::string();
    if (error == kNotARegularFile)
        return "Not a regular file (a named pipe, a device or a socket)";
    char buffer[256];
    return std::string(::strerror_r(error, buffer, sizeof buffer));
}

UniqueFile OpenFileForReading(const std::wstring& path, const char* mode) {
    return UniqueFile(OpenRegularFile(WideToNarrow(path), mode));
}

bool IsRegularFile(const std::string& narrowPath) {
    struct stat status {};
    return ::stat(narrowPath.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

int64_t GetFileSize64(std::FILE* file) {
    struct stat status {};
    if (::fstat(::fileno(file), &status) != 0)
        return -1;
    return static_cast<int64_t>(status.st_size);
}

} // namespace misc::detail
