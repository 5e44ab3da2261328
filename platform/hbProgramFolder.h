#pragma once
// The folder of the running program (of /proc/self/exe), where the files that lie "beside the
// program" are looked for. Ends with '/'. Found once, at the first call; empty when the link
// cannot be read.
#include <string>

namespace platform {

const std::wstring& GetProgramFolder();

} // namespace platform
