/*
 * Builds the whole line in memory before one write to stderr; a null source file becomes an empty
 * name.
 */
#include "render/hbGLDiagnostic.h"

#include <cstdio>
#include <string>

namespace CalvexUtil {

void WriteGLDiagnosticLine(const char* sourceFile, int line, const misc::hbString& message) {
    std::string text = std::string("HBKUtil: ") + (sourceFile ? sourceFile : "") + " (" + std::to_string(line) + "):\t " +
                       message.ToNarrow() + "\n";
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
}

} // namespace CalvexUtil
