#pragma once
// Helpers of the file and stream tests on top of the shared test folder: wide paths of
// files in the folder, and byte strings written as lists of values.
#include <initializer_list>
#include <string>

#include "platform/tests/TestFolder.h"

using testsupport::ReadFile;
using testsupport::TestFolder;
using testsupport::WriteFile;

inline std::wstring WidePath(const TestFolder& folder, const std::string& name) {
    return (folder.Path() / name).wstring();
}

inline std::string Bytes(std::initializer_list<unsigned> values) {
    std::string s;
    for (unsigned v : values)
        s += static_cast<char>(v);
    return s;
}
