#pragma once
// Loading shared libraries and their symbols (dlopen/dlsym/dlclose).
#include <string>

#include "foundation/hbString.h"

namespace misc {

// The handle of a loaded library.
using hbModuleHandle = void*;

// Loads the library at the path (a name without '/' is searched as dlopen searches).
// Throws misc::hbException, code 0:
//   The library "<path>" could not be loaded!
//   Last error message: <GetLastErrorMessage()>
// A path that names a named pipe, a device or a socket is refused so before the loader opens
// it, with "Not a regular file (a named pipe, a device or a socket)" as the last error
// message.
hbModuleHandle LoadDynamicLibrary(const hbString& path);

// The address of a symbol. The library stays loaded when the symbol is missing; then it
// throws misc::hbException, code 0:
//   Symbol "<name>" could not be loaded from the library!
//   Last error message: <GetLastErrorMessage()>
// A null handle throws the null-pointer error.
void* GetLibrarySymbol(hbModuleHandle module, const std::string& symbolName);

// Unloads the library; true on success, false for a null handle or a failing dlclose.
bool FreeDynamicLibrary(hbModuleHandle module);

// The system's text for the calling thread's last failure: the pending dlerror() text when
// there is one (reading it clears it), else the strerror text of errno, else "".
hbString GetLastErrorMessage();

} // namespace misc
