#pragma once
// CZPSCommandLineInfo: the program's command line.
//
// For each argument in turn:
// - "play" or "-play" (exactly, case-sensitive) sets play;
// - "-file" takes the following argument, as written, as fileToOpen (nothing when it is the
//   last one); that argument is not read again as an argument of its own (except that "play"
//   there still plays);
// - any other argument starting with "-" is a flag for the standard handling (ignored here);
// - any other argument is a path (a leading "/" is an absolute path, never a flag) and becomes
//   fileToOpen, whether the file exists or not: start-up opens it once the engine is loaded, so
//   a missing file gets the open's own error, as "-file" gives it.
// Only "-" marks a flag: "/file" and "/play" are paths.
#include <string>
#include <vector>

#include "foundation/hbString.h"

struct CZPSCommandLineInfo {
    misc::hbString fileToOpen;
    bool play = false;
    // The debugger-output lines written while parsing ("ZPS: -file <path>").
    std::vector<std::wstring> diagnostics;

    // Reads the arguments after the program name.
    void Parse(const std::vector<std::wstring>& arguments);
    // One argument other than the one after "-file": param without its leading "-" when isFlag.
    void ParseParam(const std::wstring& param, bool isFlag, bool isLast);

private:
    bool m_takeNextAsFile = false;
};
