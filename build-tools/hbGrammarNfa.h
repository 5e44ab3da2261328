#pragma once
// The nondeterministic automaton of a grammar description.
//
// Every rule reference is expanded in place (rules cannot refer to themselves), every atom
// becomes one state with a byte edge, and the other operators are joined with empty edges.
// A state has either byte edges or empty edges, never both. An action list written after
// an expression is fired by the byte edges that complete the expression: they are led to
// a new end of the expression and carry the list; where the same byte could also go on
// inside the expression, a second edge without the list goes on, so that a byte whose
// actions depend on what follows shows up as two edges with different lists (an ambiguity
// that the determinisation refuses).
#include <cstdint>
#include <string>
#include <vector>

#include "build-tools/hbActionLists.h"
#include "build-tools/hbGrammarDescription.h"

namespace buildtools {

// One expansion of a rule: the start rule, or a rule used inside another expansion.
struct NfaContext {
    static constexpr uint32_t kNone = 0xFFFFFFFF;
    uint32_t parent = kNone;
    std::string rule;
    SourcePlace usedAt;
};

// Where a byte edge comes from: its atom, the expansion it belongs to and, when it fires
// actions, the place of the outermost action list that it fires.
struct NfaOrigin {
    SourcePlace atom;
    uint32_t context = 0;
    SourcePlace actions;  // line 0: fires no action list of its own
};

struct NfaEdge {
    ByteSet bytes;
    uint32_t target = 0;
    uint32_t actions = 0;  // id in Nfa::actionLists
    uint32_t origin = 0;   // index in Nfa::origins
};

struct NfaState {
    std::vector<NfaEdge> edges;
    std::vector<uint32_t> epsilon;
};

struct Nfa {
    std::vector<NfaState> states;
    uint32_t start = 0;
    ActionLists actionLists;
    std::vector<NfaOrigin> origins;
    std::vector<NfaContext> contexts;
    std::vector<std::string> symbolNames;  // with braces, symbol number = index
};

// Builds the automaton of the description's start rule. Raises misc::hbException for an
// action list after an expression that can match no byte (it would have nothing to fire on).
Nfa BuildNfa(const GrammarDescription& description);

// "file:line:column in rule R (used at file:line:column in rule S, ...)" for an edge origin,
// followed by " with the actions at file:line:column" when the edge fires an action list.
std::string DescribeOrigin(const Nfa& nfa, uint32_t origin);

// The states reachable from given ones through empty edges, those included, in ascending
// order. Keeps one mark per state of the automaton, so that repeated calls cost only the
// size of their answers.
class EpsilonClosure {
public:
    explicit EpsilonClosure(const Nfa& nfa) : m_nfa(nfa), m_marks(nfa.states.size(), 0) {}
    std::vector<uint32_t> operator()(const std::vector<uint32_t>& from);

private:
    const Nfa& m_nfa;
    std::vector<uint32_t> m_marks;
    uint32_t m_round = 0;
};

} // namespace buildtools
