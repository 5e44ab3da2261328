#pragma once
// The text of the engine's own configuration file "CalvexEngine.ini" as its editor window
// ("Calvex Engine Dlg") shows it. The engine reads the file itself; the program neither parses
// nor checks the text.
//
// - EngineIniPath: "CalvexEngine.ini" in the program's folder (never the executable itself);
//   an unknown program folder raises misc::hbException.
// - CreateEngineIniFileIfMissing: a path where nothing exists gets kEngineIniDefaultText
//   (UTF-16LE after the byte-order mark FF FE); true when it was created. Anything already
//   there (even a file that cannot be read) is left alone; a failed write raises
//   misc::hbException naming the path.
// - ReloadEngineIniText: a missing file is created as above and the default text is returned. An existing file is read in the
//   encoding its first bytes announce (hbIFStream: UTF-16LE after FF FE, else 8-bit; CR LF read
//   as LF) and each of its lines comes back followed by "\r\n": the text between line feeds, and
//   after the last line feed one more, empty line (so a file that ends in a line feed shows an
//   empty last line, and an empty file one empty line). A file that exists but cannot be read,
//   or a default that cannot be written, raises misc::hbException.
// - SaveEngineIniText: replaces the file with FF FE and the UTF-16LE units of text followed by
//   one "\n", byte for byte (no line-end translation); an empty text writes FF FE 0A 00. A
//   failure to write raises misc::hbException.
#include <string>

extern const wchar_t kEngineIniDefaultText[];

std::wstring EngineIniPath();
bool CreateEngineIniFileIfMissing(const std::wstring& path);
std::wstring ReloadEngineIniText(const std::wstring& path);
void SaveEngineIniText(const std::wstring& path, const std::wstring& text);
