/*
 * Feeds descriptions given as text through the generator and runs the resulting tables on the
 * system's scanner, for the tests to compare with expected texts. TraceScanner binds a callback to
 * each symbol; the callbacks and the step loop share the current index and two flags, from which
 * the trace is put together byte by byte. The trace is spelled exactly as RunTable spells it, so
 * one expected string serves both ways.
 */
#include "GrammarTestSupport.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "foundation/hbException.h"
#include "foundation/scanner/hbMemoryStream.h"
#include "foundation/scanner/hbSyntaxChecker.h"

namespace buildtools::tests {

GrammarTable GenerateFromText(const std::string& description) {
    return GenerateGrammarTable(ParseGrammarDescription(description, "test.grammar"));
}

// Catches misc::hbException alone; another kind of exception passes through and fails the calling
// test.
std::string GenerationError(const std::string& description) {
    try {
        GenerateFromText(description);
    } catch (const misc::hbException& e) {
        return e.GetMessage().ToNarrow();
    }
    return "(no error)";
}

namespace {

// Writes down the symbols fired per byte and stops at the first syntax error.
class TraceScanner : public misc::hbSyntaxChecker {
public:
    // The base class must have read the table first, as the loop goes over its symbol names. The
    // callbacks hold this, so the object must stay where it was built.
    explicit TraceScanner(std::istream& table) : hbSyntaxChecker(table, L"") {
        for (const std::string& symbol : symbolNames) {
            const std::string name = symbol.substr(1, symbol.size() - 2);
            RegisterFunction(name.c_str(), [this, name](misc::hbFunctionalAsciiFSM&) {
                // The first symbol fired on a byte opens the group with the index; further ones
                // are added after a blank.
                if (!m_firedHere)
                    m_trace += (m_trace.empty() ? "" : " ") + std::to_string(m_index) + "{";
                m_trace += (m_firedHere ? " " : "") + name;
                m_firedHere = true;
            });
        }
    }

    std::string Run(const std::string& input) {
        // The index is a member because the callbacks read it during Step. The failure flag ends
        // the loop after the error mark has been written.
        for (m_index = 0; m_index < input.size() && !m_failed; ++m_index) {
            m_firedHere = false;
            Step(static_cast<uint8_t>(input[m_index]));
            if (m_firedHere)
                m_trace += "}";
            if (m_failed)
                m_trace += (m_trace.empty() ? "" : " ") + std::string("error@") + std::to_string(m_index);
        }
        return m_trace;
    }

protected:
    void OnSyntaxError(uint16_t, uint8_t, uint16_t) override { m_failed = true; }

private:
    std::string m_trace;
    std::size_t m_index = 0;
    bool m_firedHere = false;
    bool m_failed = false;
};

} // namespace

std::string RunScanner(const std::vector<uint8_t>& table, const std::string& input) {
    imemstream stream(table.data(), table.size());
    return TraceScanner(stream).Run(input);
}

// List i pairs A(i / 16) with A(i % 16) and sits on byte i: 35 gives 35{A2 A3}. Beyond 256 lists
// an undeclared A16 would appear, and below 16 some declared actions would be fired nowhere, which
// the generator refuses.
std::string DescriptionWithLists(int lists) {
    std::string text = "actions";
    for (int i = 0; i < 16; ++i)
        text += " A" + std::to_string(i);
    text += ";\nrule r = 'k' (";
    for (int i = 0; i < lists; ++i)
        text += std::string(i ? " | " : "") + std::to_string(i) + "{A" + std::to_string(i / 16) + " A" +
                std::to_string(i % 16) + "}";
    return text + ");\nstart r;";
}

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Without this check an unreadable file would look like an empty one.
    if (!in)
        throw std::runtime_error("cannot open " + path);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string TestDataPath(const std::string& name) {
    const char* folder = std::getenv("HB_TEST_DATA");
    return std::string(folder ? folder : ".") + "/data/" + name;
}

} // namespace buildtools::tests
