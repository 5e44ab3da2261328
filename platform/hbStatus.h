#pragma once
// platform::hbStatus: the outcome of an operating-system call of this layer.
// code is an errno value (0 for success) or kNotARegularFile; text says what failed and why, in English, with the
// file or folder concerned, e.g. "Permission denied (/home/u/.config/Tessaron)".
#include <string>

namespace platform {

struct hbStatus {
    int code = 0;
    std::string text;

    bool Ok() const { return code == 0; }
};

// The system's text for an errno value; "Success" for 0; for kNotARegularFile
// (platform/hbRegularFile.h) "Not a regular file (a named pipe, a device or a socket)".
std::string SystemErrorText(int code);

// A failed status: code and "<system text> (<where>)", or the system text alone when where
// is empty.
hbStatus ErrorStatus(int code, const std::string& where);

} // namespace platform
