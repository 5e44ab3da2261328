/*
 * Turns a scanner syntax error into an exception that carries the full report. The place and the
 * two input lines go into the message first, and the names from the debug symbols are added when
 * they can be had.
 */
#include "nc/translator/hbNCParser.h"

#include <string>

#include "foundation/hbTextConversion.h"
#include "nc/translator/hbNCSyntaxErrorException.h"

namespace CalvexUtil {

void hbNCParser::OnSyntaxError(uint16_t from, uint8_t byte, uint16_t to) {
    std::string message = "\tUnexpected symbol at: " + std::to_string(GetLineNumber()) + ":" +
                          std::to_string(GetColumn()) + "\n";
    message += " Previous line: '" + GetPreviousLine() + "'\n";
    message += " Current line: \"" + GetCurrentLine() + "\"\n";
    try {
        LoadDebugSymbols();
        // The name tables are checked after loading because they may not cover these states; 256
        // names cover each value of a byte.
        if (byteNames.size() == 256 && from < stateNames.size() && to < stateNames.size())
            message += "Debug information: " + stateNames[from] + " -> " + byteNames[byte] + " -> " + stateNames[to] + "\n";
    } catch (const misc::hbException& e) {
        // A broken debug-symbol file must not hide the syntax error itself.
        message += "Debug information not available: " + e.GetMessage().ToNarrow() + "\n";
    }
    const std::wstring wide = misc::NarrowToWide(message.data(), static_cast<int>(message.size()));
    throw hbNCSyntaxErrorException(misc::hbString(wide), GetLineNumber(), GetColumn());
}

} // namespace CalvexUtil
