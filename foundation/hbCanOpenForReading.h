#pragma once
// misc::CanOpenForReading: whether a file can be opened for reading now.
#include <string>

namespace misc {

// True when the path names a file (not a folder) that opens for reading in text mode; the file
// is closed again at once. Raises nothing.
bool CanOpenForReading(const std::wstring& path);

} // namespace misc
