#pragma once
// The four C functions that the engine library (libhbCalvex.so beside the program) exports,
// and the version both sides must agree on. The program looks each one up by name; a library
// that lacks one of them is refused, CreateCalvexDebug included.
//
// - GetCalvexVersion(): kCalvexVersion; any other value means the library was built against
//   another hbMotraxCalvex.h and is refused.
// - CreateCalvex(): a new engine object; several may live at once, each independent of the
//   others. Errors while creating it propagate as exceptions.
// - CreateCalvexDebug(flag): the same, for a debug engine (the program always passes 0 and
//   calls CreateCalvex instead).
// - FreeCalvex(engine): destroys an engine made by this library; null does nothing. It must be
//   called before the library is unloaded.
#include <cstdint>

class hbMotraxCalvex;

namespace CalvexUtil {

constexpr int32_t kCalvexVersion = 0x7080001;

constexpr char kGetCalvexVersionSymbol[] = "GetCalvexVersion";
constexpr char kCreateCalvexSymbol[] = "CreateCalvex";
constexpr char kCreateCalvexDebugSymbol[] = "CreateCalvexDebug";
constexpr char kFreeCalvexSymbol[] = "FreeCalvex";

using hbGetCalvexVersionFunction = int32_t (*)();
using hbCreateCalvexFunction = hbMotraxCalvex* (*)();
using hbCreateCalvexDebugFunction = hbMotraxCalvex* (*)(int32_t debugFlag);
using hbFreeCalvexFunction = void (*)(hbMotraxCalvex* engine);

} // namespace CalvexUtil
