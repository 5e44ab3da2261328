#pragma once
// Opening files and asking their size by wide path, for the readers of this library.
// Only regular files open for reading: a folder, a named pipe, a device or a socket is
// refused at once, and opening never blocks (a named pipe is opened without waiting for a
// writer and checked before it is read). None of these raises.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace misc::detail {

struct FileCloser {
    void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

// The error of an open refused because the path names neither a regular file nor a folder
// (a named pipe, a device, a socket); a folder is refused with EISDIR.
constexpr int kNotARegularFile = -1;

// Opens an existing regular file with a C runtime reading mode ("r", "rb", "re", "r+b" ...;
// other modes fail with EINVAL). Null on failure, with errno and *error (when given) set to
// the system's error, EISDIR for a folder or kNotARegularFile (errno then EINVAL).
std::FILE* OpenRegularFile(const std::string& narrowPath, const char* mode, int* error = nullptr);

// The text of an error of OpenRegularFile: the system's text, or for kNotARegularFile
// "Not a regular file (a named pipe, a device or a socket)"; empty for 0.
std::string OpenErrorText(int error);

// The file opened with the C runtime reading mode (e.g. "rb"); null when it does not open or
// is not a regular file.
UniqueFile OpenFileForReading(const std::wstring& path, const char* mode);

// Whether the path names a regular file now (after following links).
bool IsRegularFile(const std::string& narrowPath);

// The size of an open file in bytes; -1 when it cannot be queried.
int64_t GetFileSize64(std::FILE* file);

} // namespace misc::detail
