#include "platform/hbRegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

int KindOf(const struct stat& info) {
    if (S_ISREG(info.st_mode))
        return 0;
    return S_ISDIR(info.st_mode) ? EISDIR : kNotARegularFile;
}

int Refuse(int fd, int code, int& error) {
    if (fd >= 0)
        ::close(fd);
    error = code;
    return -1;
}

} // namespace

int RegularFileKind(int folder, const std::string& name) {
    struct stat info {};
    if (::fstatat(folder, name.c_str(), &info, 0) != 0)
        return errno;
    return KindOf(info);
}

int OpenRegularFile(int folder, const std::string& name, int flags, mode_t createMode, int& error) {
    // Asked before the open: a device is never opened for writing, and a named pipe never
    // opened at all.
    const int before = RegularFileKind(folder, name);
    if (before != 0 && !(before == ENOENT && (flags & O_CREAT)))
        return Refuse(-1, before, error);
    const bool truncate = (flags & O_TRUNC) != 0;
    // O_NONBLOCK: should the name have become a named pipe since, the open does not wait for
    // the other end. It is cleared again once fstat has shown a regular file.
    const int fd = ::openat(folder, name.c_str(), (flags & ~O_TRUNC) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, createMode);
    if (fd < 0)
        return Refuse(-1, errno, error);
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return Refuse(fd, errno, error);
    if (const int kind = KindOf(info); kind != 0)
        return Refuse(fd, kind, error);
    const int status = ::fcntl(fd, F_GETFL);
    if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0)
        return Refuse(fd, errno, error);
    if (truncate && ::ftruncate(fd, 0) != 0)
        return Refuse(fd, errno, error);
    error = 0;
    return fd;
}

} // namespace platform
