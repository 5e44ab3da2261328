/*
 * Loads a packed table and then puts the scanner in its start state; the load must come first
 * because Start reads startState.
 */
#include "foundation/scanner/hbAsciiFSM.h"

#include "foundation/hbException.h"
#include "foundation/hbString.h"
#include "foundation/hbTextConversion.h"

namespace misc {

hbAsciiFSM::hbAsciiFSM(std::istream& table) {
    LoadOptimized(table);
    Start();
}

hbAsciiFSM::hbAsciiFSM(const std::wstring& tableFileName) {
    LoadOptimized(tableFileName);
    // A table that loads has at least one state, so 0 means the file did not open.
    if (stateCount == 0)
        throw hbException(0, hbString("Scanner table file '" + WideToNarrow(tableFileName) +
                                      "' does not exist or cannot be opened"));
    Start();
}

void hbAsciiFSM::Start() {
    m_currentState = startState;
    m_previousState = startState;
    // Each state owns 16 consecutive blocks: state 3 begins at block 48.
    m_blockBase = uint32_t{startState} * 16;
    m_currentOutputListId = 0;
    m_currentSymbol = 0;
}

} // namespace misc
