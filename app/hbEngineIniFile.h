#pragma once
// "CalvexEngine.ini", the engine's debug switches beside the program. The program creates it
// when it is missing and opens it in the user's editor; the engine-ini dialog edits its text.
//
// On disk: UTF-16LE with the byte-order mark FF FE and CR LF line ends. The default text is
// the three lines "[DebugEngine]", "ShowDebugMessages = 1", "iniwatcher = 1".
#include <string>

#include "foundation/hbString.h"

// The file's path in folder (ending with '/'; empty: the program's folder).
misc::hbString EngineIniPath(const std::wstring& folder = std::wstring());

// Creates the file with the default text when it cannot be opened for reading; true when it
// was created. A file that cannot be written raises misc::hbException (number 0) naming it.
bool CreateEngineIniFileIfMissing(const misc::hbString& path);

// The whole text with "\n" line ends (a UTF-16LE file with its mark, or 8-bit text). A file
// that cannot be opened raises misc::hbException naming it.
std::wstring ReadEngineIniFile(const misc::hbString& path);

// Replaces the file with text ("\n" line ends become CR LF) in UTF-16LE with its mark. The
// text goes to a temporary file beside it first, which is then renamed over the file, so a
// failed write leaves the old file; a failure raises misc::hbException naming the file.
void WriteEngineIniFile(const misc::hbString& path, const std::wstring& text);
