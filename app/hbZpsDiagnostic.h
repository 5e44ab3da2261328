#pragma once
// WriteZpsDiagnostic: one line of the application's debug output, "ZPS: " + text, on standard
// error (UTF-8).
#include <string>

void WriteZpsDiagnostic(const std::wstring& text);
