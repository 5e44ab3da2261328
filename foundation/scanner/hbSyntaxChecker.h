#pragma once
// misc::hbSyntaxChecker: the scanner that readers of text formats derive from. It tracks the
// line and column of the bytes stepped and reports a syntax error when a step enters the
// table's error state.
//
// The line tracking runs before the outputs and the error check, so the byte that causes an
// error is already counted: the column is its 1-based position in its line, and a line feed
// that causes the error is reported at column 0 of the next line number.
//
// Every step whose target is the error state reports (OnSyntaxError): the step that enters it
// and, since the error state leads only to itself, every later one; a table whose start state
// is the error state reports at the first byte. The default report goes to the standard
// output and the scanner goes on; readers override it to raise an exception instead.
#include <cstdint>
#include <istream>
#include <string>

#include "foundation/hbString.h"
#include "foundation/scanner/hbFunctionalAsciiFSM.h"
#include "foundation/scanner/hbLineTracker.h"

namespace misc {

class hbSyntaxChecker : public hbFunctionalAsciiFSM {
public:
    // The table from a stream, resp. a file, and the name of the debug-symbol file that
    // names states and bytes in error reports (may be empty).
    hbSyntaxChecker(std::istream& table, const std::wstring& debugSymbolFileName);
    hbSyntaxChecker(const std::wstring& tableFileName, const std::wstring& debugSymbolFileName);

    uint64_t GetLineNumber() const { return m_lines.GetLineNumber(); }
    uint64_t GetColumn() const { return m_lines.GetColumn(); }
    std::string GetCurrentLine() const { return m_lines.GetCurrentLine(); }
    std::string GetPreviousLine() const { return m_lines.GetPreviousLine(); }

    // Reads the debug-symbol file, on the first call only; a file that does not open leaves
    // the names empty. Malformed data raises misc::hbException (code 0).
    void LoadDebugSymbols();

protected:
    void OnCharacter(uint8_t byte) override;
    void OnTransition(uint16_t from, uint8_t byte, uint16_t to) override;

    // Called when a step enters the error state. The default writes, each line flushed:
    //   "\tUnexpected symbol at: <line>:<column>"
    //   " Previous line: '<previous line>'"
    //   " Current line: \"<current line>\""
    // and, when the debug-symbol file names both states, "<from> -> <byte> -> <to>".
    virtual void OnSyntaxError(uint16_t from, uint8_t byte, uint16_t to);

private:
    hbLineTracker m_lines;
    hbString m_debugSymbolFileName;
    bool m_debugSymbolsRead = false;
};

} // namespace misc
