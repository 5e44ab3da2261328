#pragma once
// misc::hbAsciiFSM: the table-driven scanner. It steps bytes through a packed scanner table
// (hbOptimizedOutputFSMSpecification.h) and calls its hooks on every step, in this order:
// the state is updated, then OnCharacter(byte), then OnOutput for each symbol of the step's
// output list in list order, then OnTransition(previous state, byte, new state). If a hook
// throws, the exception leaves Step with the state already advanced and the remaining hooks
// of that step skipped.
#include <cstdint>
#include <istream>
#include <string>

#include "foundation/scanner/hbOptimizedOutputFSMSpecification.h"

namespace misc {

class hbAsciiFSM : public hbScannerTable {
public:
    // Loads the table from the stream, resp. the file, and starts in its start state.
    // Malformed data raises misc::hbException (code 0) naming what is wrong; a file that does
    // not open raises misc::hbException (code 0) too.
    explicit hbAsciiFSM(std::istream& table);
    explicit hbAsciiFSM(const std::wstring& tableFileName);
    virtual ~hbAsciiFSM() = default;

    // Processes one byte; returns the new current state. Allocates nothing.
    uint16_t Step(uint8_t byte) {
        m_previousState = m_currentState;
        m_currentSymbol = byte;
        const Block& block = blockData[m_blockBase + byte / 16];
        uint16_t next;
        uint8_t listId;
        if (block.subBlockIndex == kUniform) {
            next = block.nextState;
            listId = block.outputListId;
        } else {
            const Entry& entry = subBlockData[block.subBlockIndex].entries[byte % 16];
            next = entry.nextState;
            listId = entry.outputListId;
        }
        m_currentOutputListId = listId;
        m_currentState = next;
        m_blockBase = uint32_t{next} * 16;
        OnCharacter(byte);
        for (uint8_t symbol : outputListData[listId])
            OnOutput(symbol);
        OnTransition(m_previousState, byte, m_currentState);
        return m_currentState;
    }

    // The byte of the latest step (0 before the first); actions read it to collect tokens.
    uint8_t GetCurrentSymbol() const { return m_currentSymbol; }

protected:
    virtual void OnCharacter(uint8_t /*byte*/) {}
    virtual void OnOutput(uint8_t /*symbol*/) {}
    virtual void OnTransition(uint16_t /*from*/, uint8_t /*byte*/, uint16_t /*to*/) {}

private:
    void Start();

    uint32_t m_blockBase = 0;            // current state * 16
    uint32_t m_currentOutputListId = 0;  // of the latest step
    uint16_t m_previousState = 0;
    uint16_t m_currentState = 0;
    uint8_t m_currentSymbol = 0;
};

} // namespace misc
