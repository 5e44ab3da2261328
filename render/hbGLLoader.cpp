/*
 * Decides whether the current context promises an entry point and, if so, looks up its address.
 * LoadGLFunctionAddress checks context, name, version and extension in that order before it asks
 * the replaceable lookup or the default one. The version and extension checks read GL strings
 * through GetString, which itself loads glGetString by way of LoadGLFunctionAddress. The lookup
 * and the cached glGetString are shared by the whole process.
 */
#include "render/hbGLLoader.h"

#include <dlfcn.h>

#include <atomic>
#include <cstring>
#include <string_view>

#include "foundation/hbString.h"
#include "render/hbErrorHandler.h"
#include "render/hbGLEntryPointTable.h"

namespace CalvexUtil {
namespace {

constexpr unsigned int kGLVersion = 0x1F02;
constexpr unsigned int kGLExtensions = 0x1F03;

using GetStringFunction = const unsigned char* (*)(unsigned int);

// A function-local static is built at its first use, so the lookup can be used or replaced during
// static initialisation elsewhere. While it is empty, DefaultGLSymbolLookup answers.
hbGLSymbolLookup& Lookup() {
    static hbGLSymbolLookup lookup;
    return lookup;
}

std::atomic<hbGLProc>& GetStringCache() {
    static std::atomic<hbGLProc> cache{nullptr};
    return cache;
}

void* Library(const char* soname) {
    void* library = ::dlopen(soname, RTLD_LAZY | RTLD_LOCAL);
    return library;
}

void* GLLibrary() {
    // The result is kept even when it is null: a library that could not be opened is not tried
    // again.
    static void* library = Library("libGL.so.1");
    return library;
}

void* GLULibrary() {
    static void* library = Library("libGLU.so.1");
    return library;
}

hbGLProc Symbol(void* library, const char* name) {
    // The null test is needed because dlsym with a null handle is RTLD_DEFAULT on Linux and would
    // search the global scope instead of failing.
    return library ? reinterpret_cast<hbGLProc>(::dlsym(library, name)) : nullptr;
}

// glGetString of the current context, loaded once.
const char* GetString(unsigned int name) {
    hbGLProc getString = GetStringCache().load();
    if (getString == nullptr) {
        // This calls back into the function that uses GetString for its version and extension
        // checks. The recursion ends only as long as the glGetString entry is neither Newer nor
        // NewerArb. A null result is not cached, so the next call tries again.
        getString = LoadGLFunctionAddress("glGetString");
        if (getString == nullptr)
            return nullptr;
        GetStringCache().store(getString);
    }
    return reinterpret_cast<const char*>(reinterpret_cast<GetStringFunction>(getString)(name));
}

bool VersionAtLeast(int32_t major, int32_t minor) {
    int32_t haveMajor = 0;
    int32_t haveMinor = 0;
    if (!GetGLVersion(haveMajor, haveMinor))
        return false;
    // The minor digit counts only when the majors are equal: 2.0 satisfies a demand for 1.5, while
    // 1.4 does not, as 4 < 5.
    return haveMajor != major ? haveMajor > major : haveMinor >= minor;
}

bool ExtensionOffered(const char* extension) {
    const char* list = GetString(kGLExtensions);
    if (list == nullptr || extension == nullptr)
        return false;
    std::string_view all(list);
    std::string_view wanted(extension);
    for (std::size_t start = 0; start < all.size();) {
        std::size_t end = all.find(' ', start);
        if (end == std::string_view::npos)
            end = all.size();
        // Whole words are compared, since a plain substring search would find GL_ARB_shadow inside
        // GL_ARB_shadow_ambient.
        if (all.substr(start, end - start) == wanted)
            return true;
        // After the last word end is all.size(), so start moves past the end and the loop stops.
        start = end + 1;
    }
    return false;
}

int32_t DigitAt(const char* text, std::size_t index) {
    char c = text[index];
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

} // namespace

hbGLProc DefaultGLSymbolLookup(const char* name) {
    const hbGLEntryPoint* entry = FindGLEntryPoint(name);
    if (entry == nullptr)
        return nullptr;
    switch (entry->origin) {
    case hbGLEntryOrigin::Glu:
        return Symbol(GLULibrary(), name);
    case hbGLEntryOrigin::Core:
        return Symbol(GLLibrary(), name);
    case hbGLEntryOrigin::Newer:
    case hbGLEntryOrigin::NewerArb:
        return GetWindowSystemProcAddress(GetCurrentGLHandles().api, name);
    }
    return nullptr;
}

hbGLSymbolLookup SetGLSymbolLookup(hbGLSymbolLookup lookup) {
    hbGLSymbolLookup previous = std::move(Lookup());
    Lookup() = std::move(lookup);
    // The cached pointer came from the previous lookup; if it were kept, the new lookup would
    // never be asked for glGetString.
    GetStringCache().store(nullptr);
    return previous;
}

hbGLProc LoadGLFunctionAddress(const char* name) {
    if (!HasCurrentGLContext()) {
        misc::hbString text = misc::hbString(L"Cannot load address of the ") + misc::hbString(std::string(name ? name : "")) +
                              L" " + L"without valid OpenGL context";
        GetGLErrorHandler().Report(text, 0);
        return nullptr;
    }
    const hbGLEntryPoint* entry = FindGLEntryPoint(name);
    if (entry == nullptr)
        return nullptr;
    if (entry->origin == hbGLEntryOrigin::Newer && !VersionAtLeast(entry->major, entry->minor))
        return nullptr;
    if (entry->origin == hbGLEntryOrigin::NewerArb && !ExtensionOffered(entry->extension))
        return nullptr;
    // A replaced lookup sees only known names that passed the checks above, so it cannot supply an
    // entry point the context does not promise.
    const hbGLSymbolLookup& lookup = Lookup();
    return lookup ? lookup(name) : DefaultGLSymbolLookup(name);
}

bool GetGLVersion(int32_t& major, int32_t& minor) {
    const char* version = GetString(kGLVersion);
    if (version == nullptr || version[0] == '\0')
        return false;
    major = DigitAt(version, 0);
    // "1.4.2" gives major 1 from character 0 and minor 4 from character 2. The length test keeps
    // the read inside a shorter string such as "2".
    minor = std::strlen(version) >= 3 ? DigitAt(version, 2) : 0;
    return true;
}

bool HasCurrentGLContext() { return GetCurrentGLHandles().api != hbGLApi::None; }

} // namespace CalvexUtil
