#include "platform/hbStatus.h"

#include <cstring>

#include "platform/hbRegularFile.h"

namespace platform {

std::string SystemErrorText(int code) {
    if (code == kNotARegularFile)
        return "Not a regular file (a named pipe, a device or a socket)";
    char buffer[256];
    // The GNU strerror_r returns the text, which may or may not lie in the buffer.
    const char* text = strerror_r(code, buffer, sizeof buffer);
    return text ? std::string(text) : std::string("Unknown error ") + std::to_string(code);
}

hbStatus ErrorStatus(int code, const std::string& where) {
    hbStatus status;
    status.code = code;
    status.text = SystemErrorText(code);
    if (!where.empty())
        status.text += " (" + where + ")";
    return status;
}

} // namespace platform
