#include "foundation/files/hbFileSystem.h"

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>

#include "foundation/files/hbFileAccess.h"

namespace misc {

int64_t GetFileSize(const hbString& path) {
    struct stat status {};
    if (::stat(path.ToNarrow().c_str(), &status) != 0 || S_ISDIR(status.st_mode))
        return -1;
    return static_cast<int64_t>(status.st_size);
}

bool FileExists(const hbString& path) { return GetFileSize(path) != -1; }

bool CopyFile(const hbString& existingPath, const hbString& newPath, bool failIfExists) {
    namespace fs = std::filesystem;
    // Only from a regular file, and never over anything but one: a named pipe would hold the
    // copy, and a device would be read without end or written to.
    const int targetKind = detail::RegularFileKind(newPath.ToNarrow());
    if (detail::RegularFileKind(existingPath.ToNarrow()) != 0 || (targetKind != 0 && targetKind != ENOENT))
        return false;
    std::error_code error;
    const fs::copy_options options = failIfExists ? fs::copy_options::none : fs::copy_options::overwrite_existing;
    const bool copied = fs::copy_file(fs::path(existingPath.ToNarrow()), fs::path(newPath.ToNarrow()), options, error);
    return copied && !error;
}

std::FILE* OpenFile(const hbString& path, const char* mode) {
    if (!mode)
        return nullptr;
    return detail::OpenRegularFile(path.ToNarrow(), mode);
}

std::string FileNameFromPath(const std::string& path) {
    const std::size_t separator = path.rfind('/');
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

} // namespace misc
