#pragma once
// ModuleDirectory: the folder of the running program without a trailing separator, where the
// interpreter looks for parserSpec.bin and parserDebugSymbols.bin. Found at the first call
// (reading /proc/self/exe), never during static initialisation.
#include "foundation/hbString.h"

const misc::hbString& ModuleDirectory();

// The folder of a program path without the trailing separator: "/tools/app" gives "/tools",
// "/app" gives "/", a name without folder gives "".
misc::hbString ModuleDirectoryOf(const misc::hbString& programPath);
