/*
 * Turns steps into the table's error state into reports with line, column and source text. Each
 * byte first goes to the line tracker, and the transition hook then compares the target with the
 * error state. State and byte names are loaded only when the first report needs them.
 */
#include "foundation/scanner/hbSyntaxChecker.h"

#include <iostream>

#include "foundation/hbException.h"

namespace misc {

hbSyntaxChecker::hbSyntaxChecker(std::istream& table, const std::wstring& debugSymbolFileName)
    : hbFunctionalAsciiFSM(table), m_debugSymbolFileName(debugSymbolFileName) {}

hbSyntaxChecker::hbSyntaxChecker(const std::wstring& tableFileName, const std::wstring& debugSymbolFileName)
    : hbFunctionalAsciiFSM(tableFileName), m_debugSymbolFileName(debugSymbolFileName) {}

void hbSyntaxChecker::LoadDebugSymbols() {
    if (m_debugSymbolsRead)
        return;
    // Set before loading, so a file that fails with an exception is not read again: the first
    // report says why the names are missing, later ones do not.
    m_debugSymbolsRead = true;
    // The qualification is needed because this class's method of the same name hides the base one.
    if (!m_debugSymbolFileName.IsEmpty())
        hbFSMSpecification<unsigned char, unsigned short>::LoadDebugSymbols(m_debugSymbolFileName.GetText());
}

void hbSyntaxChecker::OnCharacter(uint8_t byte) { m_lines.Track(byte); }

void hbSyntaxChecker::OnTransition(uint16_t from, uint8_t byte, uint16_t to) {
    // Also a step from the error state reports: testing only the step that enters it would
    // never report for a table that starts in the error state.
    if (to == errorState)
        OnSyntaxError(from, byte, to);
}

void hbSyntaxChecker::OnSyntaxError(uint16_t from, uint8_t byte, uint16_t to) {
    std::cout << "\tUnexpected symbol at: " << GetLineNumber() << ":" << GetColumn() << std::endl;
    std::cout << " Previous line: '" << m_lines.GetPreviousLine() << "'" << std::endl;
    std::cout << " Current line: \"" << m_lines.GetCurrentLine() << "\"" << std::endl;
    try {
        LoadDebugSymbols();
    } catch (const hbException& e) {
        std::cout << "\tDebug symbols not shown: " << e.GetMessage().ToNarrow() << std::endl;
        return;
    }
    if (byteNames.size() == 256 && from < stateNames.size() && to < stateNames.size())
        std::cout << stateNames[from] << " -> " << byteNames[byte] << " -> " << stateNames[to] << std::endl;
}

} // namespace misc
