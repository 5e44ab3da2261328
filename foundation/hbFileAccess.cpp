/*
 * Opens files and reads their sizes from wide paths, treating directories as failures.
 */
#include "foundation/hbFileAccess.h"

#include <sys/stat.h>

#include "foundation/hbTextConversion.h"

namespace misc::detail {

UniqueFile OpenFileForReading(const std::wstring& path, const char* mode) {
    UniqueFile file(std::fopen(WideToNarrow(path).c_str(), mode));
    if (!file)
        return nullptr;
    struct stat status {};
    // fopen can succeed on a directory in read mode, so the opened descriptor is checked.
    if (::fstat(::fileno(file.get()), &status) != 0 || S_ISDIR(status.st_mode))
        return nullptr;
    return file;
}

int64_t GetFileSize64(const std::wstring& path) {
    struct stat status {};
    // Failure is -1 because 0 is the size of an empty file.
    if (::stat(WideToNarrow(path).c_str(), &status) != 0 || S_ISDIR(status.st_mode))
        return -1;
    return static_cast<int64_t>(status.st_size);
}

} // namespace misc::detail
