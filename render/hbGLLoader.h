#pragma once
// The entry-point loader underneath the function tables, and the small context queries they
// need.
//
// LoadGLFunctionAddress resolves only names of HB_GL_ENTRY_POINTS, and only where a driver
// can be trusted to have them:
//   - glu* names by dlsym in libGLU.so.1;
//   - OpenGL 1.1 names by dlsym in libGL.so.1, which exports every OpenGL 1.1 function;
//   - newer names only when the context's version (or, for an ARB-suffixed name, its
//     GL_EXTENSIONS) promises them, then through eglGetProcAddress or glXGetProcAddressARB,
//     whichever API is current.
// libGL.so.1 and both window-system queries answer with a dispatch stub for any name, so a
// non-null pointer alone cannot tell that the driver has an entry point; the promise can.
// The libraries are opened on first use and stay loaded.
#include <cstdint>
#include <functional>

#include "render/hbGLWindowSystem.h"

namespace CalvexUtil {

// The entry point, or null when it is missing, not promised or unknown. With no context
// current, reports "Cannot load address of the <name> without valid OpenGL context" to the
// global GL error handler and returns null. Makes no report for a missing entry point.
hbGLProc LoadGLFunctionAddress(const char* name);

// The major and minor digit of the current context's GL_VERSION string (the first and third
// character; a character that is not a digit reads as 0, a string shorter than three
// characters gives minor 0). False when glGetString cannot be loaded or the string is null or
// empty. glGetString is loaded once and kept.
bool GetGLVersion(int32_t& major, int32_t& minor);

// True when the calling thread has a current rendering context (EGL or GLX).
bool HasCurrentGLContext();

// How a name that passed the checks above is turned into an address. The default looks in
// the library or window system the name belongs to; tests replace it to hide entry points or
// to answer for the driver.
using hbGLSymbolLookup = std::function<hbGLProc(const char* name)>;

hbGLProc DefaultGLSymbolLookup(const char* name);

// Replaces the lookup (an empty function restores the default) and forgets the loaded
// glGetString; returns the lookup it replaced. Not for use while GL work runs on another
// thread.
hbGLSymbolLookup SetGLSymbolLookup(hbGLSymbolLookup lookup);

} // namespace CalvexUtil
