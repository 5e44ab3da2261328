#include "foundation/files/hbDynamicLibrary.h"

#include <cerrno>
#include <cstring>
#include <dlfcn.h>

#include "foundation/files/hbFileAccess.h"
#include "foundation/hbException.h"
#include "foundation/hbTextConversion.h"
#include "foundation/hbThrow.h"

namespace misc {

hbModuleHandle LoadDynamicLibrary(const hbString& path) {
    const std::string narrowPath = path.ToNarrow();
    // The loader opens the file it is given without asking its kind, and a named pipe there
    // would hold the program until something writes to it. A bare name is searched for by
    // the loader and left to it.
    if (narrowPath.find('/') != std::string::npos) {
        const int kind = detail::RegularFileKind(narrowPath);
        if (kind == detail::kNotARegularFile)
            throw hbException(0, L"The library \"" + path + L"\" could not be loaded!\nLast error message: " +
                                     hbString(detail::OpenErrorText(kind)));
    }
    hbModuleHandle module = ::dlopen(narrowPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        throw hbException(0, L"The library \"" + path + L"\" could not be loaded!\nLast error message: " +
                                 GetLastErrorMessage());
    }
    return module;
}

void* GetLibrarySymbol(hbModuleHandle module, const std::string& symbolName) {
    if (!module)
        ThrowNullPointerAccess();
    ::dlerror();  // clears an older failure so that the text below is this lookup's
    void* address = ::dlsym(module, symbolName.c_str());
    if (!address) {
        const hbString name(NarrowToWide(symbolName.c_str(), static_cast<int>(symbolName.size())));
        throw hbException(0, L"Symbol \"" + name + L"\" could not be loaded from the library!\nLast error message: " +
                                 GetLastErrorMessage());
    }
    return address;
}

bool FreeDynamicLibrary(hbModuleHandle module) { return module && ::dlclose(module) == 0; }

hbString GetLastErrorMessage() {
    const int error = errno;
    if (const char* text = ::dlerror())
        return hbString(std::string(text));
    if (error == 0)
        return hbString();
    char buffer[256];
    return hbString(std::string(::strerror_r(error, buffer, sizeof buffer)));
}

} // namespace misc
