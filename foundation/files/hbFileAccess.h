#pragma once
// Opening files and asking their size by wide path, for the readers of this library.
// Built on misc::OpenFile; a folder is never a readable file here. None of these raises.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace misc::detail {

struct FileCloser {
    void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

// The file opened with the C runtime mode (e.g. "rb"); null when it does not open or when the
// path names a folder (a folder is never a readable file here).
UniqueFile OpenFileForReading(const std::wstring& path, const char* mode);

// The size of an open file in bytes; -1 when it cannot be queried.
int64_t GetFileSize64(std::FILE* file);

} // namespace misc::detail
