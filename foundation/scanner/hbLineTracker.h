#pragma once
// misc::hbLineTracker: the line and column of a byte stream, with the current and the
// previous line. Lines are numbered from 0 by the line feeds seen; the column counts the
// bytes since the last line feed. A line holds its bytes without the line feed; a carriage
// return stays in it and counts as a column. The two line buffers take turns, so they keep
// their capacity.
#include <cstdint>
#include <string>

namespace misc {

class hbLineTracker {
public:
    void Track(uint8_t byte) {
        if (byte == '\n') {
            m_current ^= 1;
            m_lines[m_current].clear();
            ++m_lineNumber;
            m_column = 0;
        } else {
            m_lines[m_current].push_back(static_cast<char>(byte));
            ++m_column;
        }
    }

    uint64_t GetLineNumber() const { return m_lineNumber; }
    uint64_t GetColumn() const { return m_column; }
    const std::string& GetCurrentLine() const { return m_lines[m_current]; }
    const std::string& GetPreviousLine() const { return m_lines[m_current ^ 1]; }

private:
    std::string m_lines[2];
    int m_current = 0;
    uint64_t m_lineNumber = 0;
    uint64_t m_column = 0;
};

} // namespace misc
