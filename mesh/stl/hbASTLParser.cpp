/*
 * Connects the grammar table's actions to the parser's fields and answers questions about the
 * table without stepping the scanner. While bytes are stepped, a value moves through shared
 * fields: digits gather in symbols, become number, then one coordinate of point, and point is
 * copied to the normal or a corner. The order in which the table fires the actions therefore
 * decides what each copy holds.
 */
#include "mesh/stl/hbASTLParser.h"

#include <string_view>

#include "foundation/hbException.h"
#include "foundation/hbString.h"
#include "foundation/hbTextConversion.h"
#include "mesh/asciiSTLGrammar.h"
#include "mesh/stl/hbSTLNumberText.h"

namespace cadcam {

detail::hbAsciiSTLGrammarStream::hbAsciiSTLGrammarStream()
    : grammar(hbAsciiSTLGrammar, hbAsciiSTLGrammarSize) {}

template <hbCoordinate T>
hbASTLParser<T>::hbASTLParser() : hbSyntaxChecker(grammar, std::wstring()) {
    // The buffer keeps its capacity from number to number.
    symbols.reserve(64);
    // Each action captures this, so the parser must stay at its address; the deleted copy
    // operations ensure that. A name that cannot be registered stops construction.
    auto bind = [this](const char* name, auto action) {
        if (!RegisterFunction(name, [this, action](misc::hbFunctionalAsciiFSM&) { action(*this); }))
            throw misc::hbException(0, misc::hbString("ASCII STL grammar table: no action " + std::string(name)));
    };
    bind("SetNormal", [](hbASTLParser& p) { p.normal = p.point; });
    bind("SetFirstPoint", [](hbASTLParser& p) { p.first = p.point; });
    bind("SetSecondPoint", [](hbASTLParser& p) { p.second = p.point; });
    bind("SetThirdPoint", [](hbASTLParser& p) { p.third = p.point; });
    // Virtual call: a derived reader receives the facet here, in the middle of a byte step.
    bind("OutputTriangle", [](hbASTLParser& p) { p.OutputTriangle(p.normal, p.first, p.second, p.third); });
    bind("SetX", [](hbASTLParser& p) { p.point.x = p.number; });
    bind("SetY", [](hbASTLParser& p) { p.point.y = p.number; });
    bind("SetZ", [](hbASTLParser& p) { p.point.z = p.number; });
    bind("PushCurrentSymbol", [](hbASTLParser& p) { p.symbols.push_back(static_cast<char>(p.GetCurrentSymbol())); });
    // Without the clear, the next number's text would be appended to this one.
    bind("GetFloat", [](hbASTLParser& p) {
        p.number = ParseSTLNumber<T>(std::string_view(p.symbols.data(), p.symbols.size()));
        p.symbols.clear();
    });
}

template <hbCoordinate T>
uint16_t hbASTLParser<T>::PeekNextState(uint16_t state, uint8_t byte) const {
    // Two-level lookup: the high four bits pick one of the state's 16 blocks, the low four an
    // entry in it. State 3 with byte 0x6E reads block 3 * 16 + 6 = 54, then entry 14.
    const Block& block = blockData[uint32_t{state} * 16 + byte / 16];
    // All 16 bytes of such a block share one next state, and kUniform is no index into
    // subBlockData.
    if (block.subBlockIndex == kUniform)
        return block.nextState;
    return subBlockData[block.subBlockIndex].entries[byte % 16].nextState;
}

template <hbCoordinate T>
bool hbASTLParser<T>::CanEndAfter(uint16_t state) const {
    // The file may end where a line end and a new solid could follow.
    for (char byte : std::string_view("\nsolid")) {
        // Peeking fires no action and leaves the line counters alone, so an error report made
        // afterwards still gives the true end.
        state = PeekNextState(state, static_cast<uint8_t>(byte));
        if (state == errorState)
            return false;
    }
    return true;
}

template <hbCoordinate T>
void hbASTLParser<T>::OnSyntaxError(uint16_t /*from*/, uint8_t /*byte*/, uint16_t /*to*/) {
    const std::string message = "\tUnexpected symbol at: " + std::to_string(GetLineNumber()) + ":" +
                                std::to_string(GetColumn()) + "\n Previous line: '" + GetPreviousLine() +
                                "'\n Current line: \"" + GetCurrentLine() + "\"\n";
    // Widened with its length, so that a zero byte in a line does not cut the message short.
    throw misc::hbException(0, misc::hbString(misc::NarrowToWide(message.data(), static_cast<int>(message.size()))));
}

template <hbCoordinate T>
void hbASTLParser<T>::OutputTriangle(const Point&, const Point&, const Point&, const Point&) {}

template class hbASTLParser<float>;
template class hbASTLParser<double>;

} // namespace cadcam
