/*
 * Prints the line through "%s", so percent signs in it stay literal.
 */
#include "engine/calvex/hbkCalvexLog.h"

#include <cstdio>

namespace calvex {

void WriteEngineLog(const std::string& line) {
    std::fprintf(stderr, "hbCalvex: %s\n", line.c_str());
    std::fflush(stderr);
}

} // namespace calvex
