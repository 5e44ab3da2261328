#pragma once
// The grammar table file and the debug-symbol file of a deterministic automaton.
//
// Table layout (little-endian, no padding): state count N (u32); start, end and error state
// (u16 each); extra class count E (u32) and E classes (u32 length, then the bytes); transition
// count T (u32) and T transitions (u16 from, u16 class, u16 to); output entry count O (u32)
// and O entries (u16 from, u16 class, one byte K, K symbol numbers); symbol count S (u32) and
// S names, each ended by a 0 byte. Class numbers below 256 are single bytes, 256 + j is extra
// class j.
//
// State numbering: the automaton's states keep their numbers (the start state is 0), then
// come the error state (N - 2) and the end state (N - 1). No transition leads to or from the
// error state, which the scanner's loader makes the target of every byte that no transition
// covers; the end state is kept by the loader and used by nothing, and has no transition.
// Per state, bytes that lead to the same state form one transition and bytes that fire the
// same list form one output entry, with a class of their own when they are several; equal
// byte sets share one extra class, numbered in order of first use.
//
// Debug-symbol layout: 256 byte names ended by a 0 byte; a u32 count M = N; N state names
// ended by a 0 byte.
#include <cstdint>
#include <vector>

#include "build-tools/hbGrammarDescription.h"
#include "build-tools/hbGrammarDfa.h"

namespace buildtools {

struct GrammarTable {
    std::vector<uint8_t> table;
    std::vector<uint8_t> debugSymbols;

    uint32_t stateCount = 0;
    uint32_t startState = 0;
    uint32_t endState = 0;
    uint32_t errorState = 0;
    uint32_t extraClassCount = 0;
    uint32_t transitionCount = 0;
    uint32_t outputEntryCount = 0;
    uint32_t symbolCount = 0;
    // As the scanner packs the table: output lists counted once (the empty one included) and
    // 16-byte blocks whose entries differ in next state or list.
    uint32_t distinctOutputLists = 0;
    uint32_t nonUniformBlocks = 0;
};

// Raises misc::hbException when the format cannot hold the automaton: more than 65,536 states,
// more than 65,280 extra classes, or more than 256 distinct output lists (the scanner's packed
// form numbers them in one byte, the empty list included). Messages start with descriptionName.
GrammarTable WriteGrammarTable(const Dfa& dfa, const std::string& descriptionName);

// Description -> automaton -> minimal automaton -> table.
GrammarTable GenerateGrammarTable(const GrammarDescription& description);

} // namespace buildtools
