#pragma once
// Opening regular files only.
//
// A file named where a regular file is expected may be a folder, a named pipe, a device or a
// socket. Opening a named pipe waits for the other end, reading a device such as /dev/zero
// never ends, and writing or replacing one changes the device; so these are refused before
// anything is read or written. The file's kind is asked first (fstatat, links followed), the
// file is then opened without blocking and asked again with fstat on the open descriptor,
// and only a regular file is handed on.
#include <string>
#include <sys/types.h>

namespace platform {

// The error code of a path that names neither a regular file nor a folder (a folder is
// refused with EISDIR). Its text, through SystemErrorText, is
// "Not a regular file (a named pipe, a device or a socket)".
constexpr int kNotARegularFile = -1;

// The kind of the file at name in folder (AT_FDCWD and a path for a file named by path),
// links followed: 0 for a regular file, EISDIR for a folder, kNotARegularFile for any other
// kind, or the errno of the failed query (ENOENT for a missing file).
int RegularFileKind(int folder, const std::string& name);

// Opens name in folder with the open flags (O_RDONLY, O_WRONLY or O_RDWR, with O_CREAT,
// O_EXCL, O_TRUNC, O_APPEND as needed) and, for a file it creates, createMode; the
// descriptor closes on exec. A path that exists and is not a regular file is refused without
// being opened for writing; O_TRUNC takes effect only once the open file is known to be
// regular. Returns the descriptor (blocking), or -1 with error set to the errno of the
// failure, EISDIR or kNotARegularFile.
int OpenRegularFile(int folder, const std::string& name, int flags, mode_t createMode, int& error);

} // namespace platform
