#pragma once
// Which loader a file goes to, by its extension: the text after the last dot of the file name
// (a dot inside a folder name does not count), lower-cased character by character
// (Unicode-aware), compared whole:
//
//   "ini"                                     IniScript          LoadIniScript
//   "zps", "bin", "sim", "wp"                 Simulation         LoadSimulation
//   "stl"                                     StlStock           LoadStlFile
//   "csb"                                     EngineRecord       OpenPlayer
//   "nc", "txt", "ostr", "cl", "cldata", "ncl" ProcessDefinition LoadProcessDefinition
//   anything else, or no extension            Unknown            (the open fails)
#include <string>

#include "foundation/hbString.h"

enum class hbOpenKind { IniScript, Simulation, StlStock, EngineRecord, ProcessDefinition, Unknown };

std::wstring LowerCaseExtension(const misc::hbString& path);
hbOpenKind OpenKindOf(const misc::hbString& path);
// The extensions that open, for messages: ".nc, .txt, ... , .csb".
std::wstring KnownExtensionsText();
