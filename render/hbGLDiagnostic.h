#pragma once
// Diagnostic lines of the OpenGL layer on standard error, one per message:
// "HBKUtil: <source file> (<line>):\t <message>".
#include "foundation/hbString.h"

namespace CalvexUtil {

void WriteGLDiagnosticLine(const char* sourceFile, int line, const misc::hbString& message);

} // namespace CalvexUtil
