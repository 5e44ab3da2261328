#include "foundation/files/hbDynamicLibrary.h"

#include <cerrno>
#include <cstring>
#include <dlfcn.h>

#include "foundation/hbException.h"
#include "foundation/hbTextConversion.h"
#include "foundation/hbThrow.h"

namespace misc {

hbModuleHandle LoadDynamicLibrary(const hbString& path) {
    hbModuleHandle module = ::dlopen(path.ToNarrow().c_str(), RTLD_NOW | RTLD_LOCAL);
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
