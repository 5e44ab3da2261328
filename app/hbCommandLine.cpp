/*
 * Walks the arguments once, with m_takeNextAsFile carrying a "-file" over to the next turn, where
 * Parse uses the argument itself instead of handing it to ParseParam. A later path replaces an
 * earlier one in fileToOpen.
 */
#include "app/hbCommandLine.h"

#include <cstdio>

#include "foundation/hbTextConversion.h"

void CZPSCommandLineInfo::Parse(const std::vector<std::wstring>& arguments) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::wstring& argument = arguments[i];
        if (m_takeNextAsFile) {
            // The argument after "-file" is the file as written, even when it starts with "-".
            m_takeNextAsFile = false;
            fileToOpen = misc::hbString(argument);
            const std::wstring line = L"ZPS: -file " + argument;
            diagnostics.push_back(line);
            std::fprintf(stderr, "%s\n", misc::WideToNarrow(line).c_str());
            if (argument == L"play" || argument == L"-play")
                play = true;
            continue;
        }
        // A lone "-" is too short to be a flag and counts as a path.
        const bool isFlag = argument.size() > 1 && argument[0] == L'-';
        ParseParam(isFlag ? argument.substr(1) : argument, isFlag, i + 1 == arguments.size());
    }
}

void CZPSCommandLineInfo::ParseParam(const std::wstring& param, bool isFlag, bool isLast) {
    if (param == L"play") {
        play = true;
        return;
    }
    if (isFlag) {
        // Not set for the last argument, so no pending "-file" is left over for another Parse.
        if (param == L"file" && !isLast)
            m_takeNextAsFile = true;
        return;
    }
    fileToOpen = misc::hbString(param);
}
