#pragma once
// Small file-system helpers. Paths are wide text, '/' separated (see hbFileName), and are
// handed to the system as UTF-8. None of these functions throws.
#include <cstdint>
#include <cstdio>
#include <string>

#include "foundation/hbString.h"

namespace misc {

// The size of a file in bytes (the full 64-bit size); -1 when the path does not exist, is
// a folder, or cannot be queried.
int64_t GetFileSize(const hbString& path);

// True when GetFileSize is not -1, so a folder is not a file that exists.
bool FileExists(const hbString& path);

// Copies a regular file; an existing target is replaced unless failIfExists is set. A
// source or target that is a folder, a named pipe, a device or a socket is refused. True on
// success.
bool CopyFile(const hbString& existingPath, const hbString& newPath, bool failIfExists);

// The file opened with the C runtime's mode text ("r", "wb", "a+" ...), as fopen would, but
// only when it is (or, for writing, will be) a regular file: a folder, a named pipe, a
// device or a socket is refused without blocking and without being written or truncated.
// Null on failure.
std::FILE* OpenFile(const hbString& path, const char* mode);

// The text after the last '/', for diagnostic lines naming a source file (__FILE__): the
// whole text when it holds none, empty when it ends with '/'.
std::string FileNameFromPath(const std::string& path);

} // namespace misc
