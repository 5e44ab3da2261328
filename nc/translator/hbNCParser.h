#pragma once
// hbNCParser: the translator as the file interpreter runs it (hbNCFileInterpreter::Parser):
// a syntax error raises hbNCSyntaxErrorException instead of being printed.
//
// The message, each line ended by "\n":
//   "\tUnexpected symbol at: <line>:<column>"
//   " Previous line: '<previous input line>'"
//   " Current line: \"<current input line up to the offending byte>\""
// and, when the debug-symbol file opens and names the states and the byte:
//   "Debug information: <previous state> -> <byte's class> -> <error state>"
// Input bytes in the lines that are not UTF-8 show as U+FFFD.
#include "nc/translator/hbNCBinaryTranslator.h"

namespace CalvexUtil {

class hbNCParser : public hbNCBinaryTranslator {
public:
    using hbNCBinaryTranslator::hbNCBinaryTranslator;

protected:
    void OnSyntaxError(uint16_t from, uint8_t byte, uint16_t to) override;
};

} // namespace CalvexUtil
