#pragma once
// Opening files and asking their size by wide path, for the readers and writers of this
// library. Only regular files are opened: a folder, a named pipe, a device or a socket is
// refused at once, and opening never blocks (see platform/hbRegularFile.h). None of these
// raises.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/hbRegularFile.h"

namespace misc::detail {

struct FileCloser {
    void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

// The error of an open refused because the path names neither a regular file nor a folder
// (a named pipe, a device, a socket); a folder is refused with EISDIR.
constexpr int kNotARegularFile = platform::kNotARegularFile;

// Opens a regular file with a C runtime mode ("r", "rb", "re", "r+b", "w", "wb", "a", "w+e",
// "ab" ...; 'x' creates exclusively). The writing modes create a missing file (mode 0666 less
// the umask); a path that names a folder, a named pipe, a device or a socket is refused
// without being opened for writing and is never truncated. Null on failure, with errno and
// *error (when given) set to the system's error, EISDIR for a folder or kNotARegularFile
// (errno then EINVAL); EINVAL also for a mode that does not begin with 'r', 'w' or 'a'.
std::FILE* OpenRegularFile(const std::string& narrowPath, const char* mode, int* error = nullptr);

// The text of an error of OpenRegularFile: the system's text, or for kNotARegularFile
// "Not a regular file (a named pipe, a device or a socket)"; empty for 0.
std::string OpenErrorText(int error);

// The file opened with the C runtime reading mode (e.g. "rb"); null when it does not open or
// is not a regular file.
UniqueFile OpenFileForReading(const std::wstring& path, const char* mode);

// Whether the path names a regular file now (after following links).
bool IsRegularFile(const std::string& narrowPath);

// The kind of the file at the path (links followed): 0 for a regular file, EISDIR for a
// folder, kNotARegularFile for a named pipe, a device or a socket, else the errno of the
// failed query (ENOENT for a missing file).
int RegularFileKind(const std::string& narrowPath);

// The size of an open file in bytes; -1 when it cannot be queried.
int64_t GetFileSize64(std::FILE* file);

} // namespace misc::detail
