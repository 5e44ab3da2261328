#pragma once
// Whole-file reads and atomic whole-file replacement.
//
// A file is addressed by a folder descriptor and a name inside it (AT_FDCWD and a path for a
// file named by path). ReplaceFileBytes writes the new contents to a fresh file in the same
// folder, flushes it to disk, renames it over the old name and flushes the folder, so that a
// reader (in this or any other process) sees the old contents or the new ones, never a mix,
// and a crash never leaves a half-written file under the name.
#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

#include "platform/hbStatus.h"

namespace platform {

// Reads all bytes of the file. A missing file fails with ENOENT, a folder with EISDIR and
// any other file that is not a regular file (a named pipe, a device, a socket) with
// kNotARegularFile, without waiting and without reading. where names the file in error texts.
hbStatus ReadFileBytes(int folder, const std::string& name, const std::string& where,
                       std::vector<uint8_t>& bytes);

// Replaces the file's contents by size bytes from data. An existing file keeps its permission
// bits; a new file is created with newFileMode (less the process umask). A name that holds a
// folder (EISDIR) or another file that is not a regular file (kNotARegularFile) is left as
// it is.
hbStatus ReplaceFileBytes(int folder, const std::string& name, const std::string& where,
                          const void* data, std::size_t size, mode_t newFileMode);

} // namespace platform
