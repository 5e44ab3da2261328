#pragma once
// The deterministic automaton of a grammar: one row of 256 entries per state, each entry
// the next state (or kErrorTarget) and the action list fired on that byte.
//
// The error state is not a state of this automaton: it is the implicit target of every
// byte that the grammar does not allow, and it fires nothing. Acceptance does not exist:
// the scanner never asks whether its input may end where it stopped, so two states differ
// only in what they do with further bytes.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "build-tools/hbActionLists.h"
#include "build-tools/hbGrammarNfa.h"

namespace buildtools {

constexpr uint32_t kErrorTarget = 0xFFFFFFFF;

struct DfaState {
    std::array<uint32_t, 256> next{};     // state number, or kErrorTarget
    std::array<uint32_t, 256> actions{};  // id in Dfa::actionLists; 0 (nothing) towards the error state
    std::string expects;  // the description places whose bytes may come next, for debug names
};

struct Dfa {
    std::vector<DfaState> states;  // numbered breadth-first from the start state, bytes ascending
    uint32_t start = 0;
    ActionLists actionLists;
    std::vector<std::string> symbolNames;  // with braces, symbol number = index
};

// Subset construction. Raises misc::hbException when one byte in one state would fire two
// different action lists; the message shows a shortest input that leads there and the
// places of both, in the description.
Dfa Determinise(const Nfa& nfa);

// The automaton with the fewest states that fires the same actions and meets the error state
// on every input: states that fire the same actions on every byte and lead to equivalent
// states are merged. The start state stays state 0.
Dfa Minimise(const Dfa& dfa);

// Shortest input that leads from the start state to the state (bytes ascending break ties).
std::vector<std::string> ShortestInputs(const Dfa& dfa);

} // namespace buildtools
