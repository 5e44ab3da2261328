/*
 * Tries to open the path for reading and tells whether that succeeded.
 */
#include "foundation/hbCanOpenForReading.h"

#include "foundation/files/hbFileAccess.h"

namespace misc {

bool CanOpenForReading(const std::wstring& path) {
    return detail::OpenFileForReading(path, "r") != nullptr;
}

} // namespace misc
