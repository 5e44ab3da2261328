#include "GrammarTestSupport.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "foundation/hbException.h"

namespace buildtools::tests {

GrammarTable GenerateFromText(const std::string& description) {
    return GenerateGrammarTable(ParseGrammarDescription(description, "test.grammar"));
}

std::string GenerationError(const std::string& description) {
    try {
        GenerateFromText(description);
    } catch (const misc::hbException& e) {
        return e.GetMessage().ToNarrow();
    }
    return "(no error)";
}

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + path);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string TestDataPath(const std::string& name) {
    const char* folder = std::getenv("HB_TEST_DATA");
    return std::string(folder ? folder : ".") + "/data/" + name;
}

} // namespace buildtools::tests
