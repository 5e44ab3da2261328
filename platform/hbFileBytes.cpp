#include "platform/hbFileBytes.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/hbRegularFile.h"

namespace platform {
namespace {

// Closes a descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return m_fd; }
    // Closes now and reports the result (a delayed write error shows here).
    int Close() {
        int result = ::close(m_fd);
        m_fd = -1;
        return result;
    }

private:
    int m_fd;
};

bool WriteAll(int fd, const uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// A name for a temporary file beside name that no other writer uses at the same time.
std::string TemporaryName(const std::string& name) {
    static std::atomic<unsigned> counter{0};
    return name + ".tmp" + std::to_string(::getpid()) + "." + std::to_string(counter.fetch_add(1));
}

} // namespace

hbStatus ReadFileBytes(int folder, const std::string& name, const std::string& where,
                       std::vector<uint8_t>& bytes) {
    bytes.clear();
    int error = 0;
    FileDescriptor fd(OpenRegularFile(folder, name, O_RDONLY, 0, error));
    if (fd.Get() < 0)
        return ErrorStatus(error, where);
    struct stat info;
    if (::fstat(fd.Get(), &info) != 0)
        return ErrorStatus(errno, where);
    if (info.st_size > 0)
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    uint8_t buffer[65536];
    for (;;) {
        ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return ErrorStatus(errno, where);
        }
        if (got == 0)
            break;
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    return {};
}

hbStatus ReplaceFileBytes(int folder, const std::string& name, const std::string& where,
                          const void* data, std::size_t size, mode_t newFileMode) {
    struct stat old;
    bool exists = ::fstatat(folder, name.c_str(), &old, 0) == 0;
    // Renaming over a device or a named pipe would replace it (as root, /dev/null too).
    if (exists && S_ISDIR(old.st_mode))
        return ErrorStatus(EISDIR, where);
    if (exists && !S_ISREG(old.st_mode))
        return ErrorStatus(kNotARegularFile, where);

    std::string temporary;
    int raw = -1;
    for (int attempt = 0; attempt < 100 && raw < 0; ++attempt) {
        temporary = TemporaryName(name);
        raw = ::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, newFileMode);
        if (raw < 0 && errno != EEXIST)
            return ErrorStatus(errno, where);
    }
    if (raw < 0)
        return ErrorStatus(EEXIST, where);
    FileDescriptor fd(raw);
    auto fail = [&](int code) {
        ::unlinkat(folder, temporary.c_str(), 0);
        return ErrorStatus(code, where);
    };
    if (exists && ::fchmod(fd.Get(), old.st_mode & 07777) != 0)
        return fail(errno);
    if (!WriteAll(fd.Get(), static_cast<const uint8_t*>(data), size))
        return fail(errno);
    if (::fsync(fd.Get()) != 0)
        return fail(errno);
    if (fd.Close() != 0)
        return fail(errno);
    if (::renameat(folder, temporary.c_str(), folder, name.c_str()) != 0)
        return fail(errno);
    // The rename is durable once the folder is flushed; a folder that cannot be flushed
    // (some file systems refuse) still holds the complete new file.
    ::fsync(folder);
    return {};
}

} // namespace platform
