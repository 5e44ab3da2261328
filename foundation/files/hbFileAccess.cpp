#include "foundation/files/hbFileAccess.h"

#include <sys/stat.h>

#include "foundation/files/hbFileSystem.h"

namespace misc::detail {

UniqueFile OpenFileForReading(const std::wstring& path, const char* mode) {
    UniqueFile file(OpenFile(hbString(path), mode));
    if (!file)
        return nullptr;
    struct stat status {};
    if (::fstat(::fileno(file.get()), &status) != 0 || S_ISDIR(status.st_mode))
        return nullptr;
    return file;
}

int64_t GetFileSize64(std::FILE* file) {
    struct stat status {};
    if (::fstat(::fileno(file), &status) != 0)
        return -1;
    return static_cast<int64_t>(status.st_size);
}

} // namespace misc::detail
