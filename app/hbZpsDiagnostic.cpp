/*
 * Prints one line on standard error; the text is an argument, not the format, so percent signs in
 * it are harmless.
 */
#include "app/hbZpsDiagnostic.h"

#include <cstdio>

#include "foundation/hbTextConversion.h"

void WriteZpsDiagnostic(const std::wstring& text) {
    std::fprintf(stderr, "ZPS: %s\n", misc::WideToNarrow(text).c_str());
}
