#include "app/hbCommandLine.h"

#include <cstdio>

#include "foundation/files/hbFileSystem.h"
#include "foundation/hbTextConversion.h"

void CZPSCommandLineInfo::Parse(const std::vector<std::wstring>& arguments) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::wstring& argument = arguments[i];
        const bool isFlag = argument.size() > 1 && argument[0] == L'-';
        ParseParam(isFlag ? argument.substr(1) : argument, isFlag, i + 1 == arguments.size());
    }
}

void CZPSCommandLineInfo::ParseParam(const std::wstring& param, bool isFlag, bool isLast) {
    const bool takeAsFile = m_takeNextAsFile;
    m_takeNextAsFile = false;
    if (takeAsFile) {
        fileToOpen = misc::hbString(param);
        std::wstring line = L"ZPS: -file " + param;
        diagnostics.push_back(line);
        std::fprintf(stderr, "%s\n", misc::WideToNarrow(line).c_str());
    }
    if (param == L"play") {
        play = true;
        return;
    }
    if (isFlag) {
        if (param == L"file" && !isLast)
            m_takeNextAsFile = true;
        return;
    }
    if (takeAsFile)
        return;
    if (misc::FileExists(misc::hbString(param)))
        fileToOpen = misc::hbString(param);
    else
        frameworkFile = misc::hbString(param);
}
