/*
 * Runs texts through a scanner on the embedded table and converts between plain text, recorded
 * traces and the annotated form. AnnotatedRun strips the annotations with TextOf, lets RunText
 * step the bytes through a new RecordingScanner, and has Annotate write the recorded actions back
 * by byte offset. It does not expand shorthands, so an expectation that uses them must pass
 * through ExpandShorthands before the comparison.
 */
#include "ActionTrace.h"

#include <map>

#include "foundation/scanner/hbMemoryStream.h"
#include "foundation/scanner/hbSyntaxChecker.h"
#include "nc/grammar/ncParserSpec.h"

namespace CalvexUtil::tests {
namespace {

const char kPush[] = "PushCurrentSymbol";

// The scanner with every output symbol of its table bound to the recorder.
class RecordingScanner : public misc::hbSyntaxChecker {
public:
    explicit RecordingScanner(std::istream& table) : hbSyntaxChecker(table, L"") {
        for (const std::string& symbol : symbolNames) {
            // Cuts off the enclosing braces: {AddArc} has 8 characters, of which the 6 from index
            // 1 remain.
            const std::string name = symbol.substr(1, symbol.size() - 2);
            // The name is captured by copy because the loop's string is gone when the action
            // fires, whereas m_offset is read at that moment and so gives the byte being stepped.
            RegisterFunction(name.c_str(), [this, name](misc::hbFunctionalAsciiFSM&) {
                m_trace.actions.push_back(FiredAction{name, m_offset});
            });
        }
    }

    Trace Run(const std::string& text) {
        // OnSyntaxError sets the failed flag during Step, which ends the loop after the offending
        // byte. Nothing clears m_trace, so one object serves one run.
        for (m_offset = 0; m_offset < text.size() && !m_trace.failed; ++m_offset)
            Step(static_cast<uint8_t>(text[m_offset]));
        return m_trace;
    }

protected:
    void OnSyntaxError(uint16_t, uint8_t, uint16_t) override {
        m_trace.failed = true;
        m_trace.errorOffset = m_offset;
        m_trace.errorLine = GetLineNumber();
        m_trace.errorColumn = GetColumn();
    }

private:
    Trace m_trace;
    std::size_t m_offset = 0;
};

bool NeedsEscape(char c) { return c == '\\' || c == '{' || c == '}' || c == '<' || c == '>'; }

} // namespace

Trace RunText(const std::string& text) {
    // Declared before the scanner so that the stream outlives the object built on it.
    imemstream table(embeddedParserSpec, embeddedParserSpecSize);
    RecordingScanner scanner(table);
    return scanner.Run(text);
}

std::string Annotate(const std::string& text, const Trace& trace) {
    std::map<std::size_t, std::vector<std::string>> fired;
    for (const FiredAction& a : trace.actions)
        fired[a.offset].push_back(a.action);
    // The offending byte was stepped as well and is shown: an error at offset 4 writes bytes 0 to
    // 4 and drops the rest.
    const std::size_t stepped = trace.failed ? trace.errorOffset + 1 : text.size();
    std::string result;
    bool inPushRun = false;
    for (std::size_t i = 0; i < stepped; ++i) {
        const std::vector<std::string>& actions = fired[i];
        const bool pushOnly = actions.size() == 1 && actions[0] == kPush;
        // A bracket is written only where the state changes, so two pushing bytes give <12> and
        // not <1><2>. A byte that fires a push together with another action closes the run and
        // lists both in braces.
        if (pushOnly != inPushRun)
            result += pushOnly ? '<' : '>';
        inPushRun = pushOnly;
        if (NeedsEscape(text[i]))
            result += '\\';
        result += text[i];
        if (!pushOnly && !actions.empty()) {
            result += '{';
            for (std::size_t k = 0; k < actions.size(); ++k)
                result += (k ? " " : "") + actions[k];
            result += '}';
        }
    }
    if (inPushRun)
        result += '>';
    if (trace.failed)
        result += "[syntax error at " + std::to_string(trace.errorLine) + ":" + std::to_string(trace.errorColumn) +
                  "]";
    return result;
}

std::string TextOf(const std::string& annotated) {
    std::string text;
    for (std::size_t i = 0; i < annotated.size(); ++i) {
        const char c = annotated[i];
        // Escapes are resolved first, so that \{ yields a brace of the text instead of opening an
        // annotation.
        if (c == '\\' && i + 1 < annotated.size())
            text += annotated[++i];
        else if (c == '{')
            i = annotated.find('}', i);
        else if (c != '<' && c != '>')
            text += c;
    }
    return text;
}

std::string AnnotatedRun(const std::string& annotated) {
    const std::string text = TextOf(annotated);
    return Annotate(text, RunText(text));
}

std::string ExpandShorthands(const std::string& annotated) {
    static const std::map<std::string, std::string> shorthands = {
        {"F", "GetSingleFP"},      {"D", "GetDoubleFP"},
        {"PX", "SetDoublePointX"}, {"PY", "SetDoublePointY"},
        {"File", "GetFileName SetFilename"}, {"Out", "OutputInstruction"},
    };
    std::string result;
    for (std::size_t i = 0; i < annotated.size(); ++i) {
        const char c = annotated[i];
        if (c == '\\' && i + 1 < annotated.size()) {
            // The escaped pair is copied whole; otherwise its brace would be taken for the start
            // of an annotation.
            result += annotated.substr(i, 2);
            ++i;
            continue;
        }
        if (c != '{') {
            result += c;
            continue;
        }
        const std::size_t close = annotated.find('}', i);
        std::string words = annotated.substr(i + 1, close - i - 1);
        std::string expanded;
        // Only whole words are replaced, and one word may become two actions: "D PY SetEndPoint"
        // turns into "GetDoubleFP SetDoublePointY SetEndPoint".
        for (std::size_t begin = 0; begin < words.size();) {
            std::size_t end = words.find(' ', begin);
            if (end == std::string::npos)
                end = words.size();
            const std::string word = words.substr(begin, end - begin);
            const auto found = shorthands.find(word);
            expanded += (expanded.empty() ? "" : " ") + (found == shorthands.end() ? word : found->second);
            begin = end + 1;
        }
        result += "{" + expanded + "}";
        i = close;
    }
    return result;
}

std::string Escaped(const std::string& text) {
    std::string result;
    for (char c : text) {
        if (NeedsEscape(c))
            result += '\\';
        result += c;
    }
    return result;
}

std::vector<std::string> TableActionNames() {
    imemstream table(embeddedParserSpec, embeddedParserSpecSize);
    misc::hbScannerTable loaded;
    loaded.LoadOptimized(table);
    std::vector<std::string> names;
    // Keeps duplicates, which lets a caller notice a name that the table holds twice.
    for (const std::string& symbol : loaded.symbolNames)
        names.push_back(symbol.substr(1, symbol.size() - 2));
    return names;
}

std::string EmbeddedTable() {
    // The size is passed explicitly, so a zero byte in the table does not end the string.
    return std::string(reinterpret_cast<const char*>(embeddedParserSpec), embeddedParserSpecSize);
}

} // namespace CalvexUtil::tests
