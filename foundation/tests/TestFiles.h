#pragma once
// Writing byte fixtures into a test folder.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/tests/TestFolder.h"

// Writes the bytes to a file of the folder and returns its full path.
inline std::filesystem::path WriteBytes(const testsupport::TestFolder& folder, const std::string& name,
                                        const std::vector<uint8_t>& bytes) {
    const std::filesystem::path file = folder.Path() / name;
    testsupport::WriteFile(file.string(), std::string(bytes.begin(), bytes.end()));
    return file;
}
