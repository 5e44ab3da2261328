#pragma once
// hbNCSyntaxErrorException: a byte of a process definition that the language does not allow at
// its place (or input that cannot be decoded). Line and column are counted as the scanner
// counts them: line = line feeds before the error (the first line is 0), column = bytes since
// the last line feed, the offending byte included (0 when it is a line feed). The file
// interpreter knows it as hbNCFileInterpreter::SyntaxErrorException.
#include <cstdint>

#include "foundation/hbException.h"

namespace CalvexUtil {

class hbNCSyntaxErrorException : public misc::hbException {
public:
    hbNCSyntaxErrorException(const misc::hbString& message, uint64_t line, uint64_t column)
        : hbException(0, message), m_line(line), m_column(column) {}

    uint64_t GetLine() const { return m_line; }
    uint64_t GetColumn() const { return m_column; }

    HB_EXCEPTION_CLASS(hbNCSyntaxErrorException)

private:
    uint64_t m_line;
    uint64_t m_column;
};

} // namespace CalvexUtil
