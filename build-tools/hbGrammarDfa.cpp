/*
 * Builds a deterministic automaton from a nondeterministic one, shrinks it and finds an input that
 * leads to each state. Determinise turns sets of reading states into single states and refuses a
 * grammar in which one byte could fire different action lists. Minimise expects such an automaton,
 * merges states that behave alike and renumbers them from the start state. In each of them a
 * state's number is its index in the states vector, and kErrorTarget stands for a byte that has no
 * next state.
 */
#include "build-tools/hbGrammarDfa.h"

#include <algorithm>
#include <map>

namespace buildtools {

namespace {

// The states that can read a byte: they alone decide what the automaton does next.
std::vector<uint32_t> ReadingStates(const Nfa& nfa, const std::vector<uint32_t>& closure) {
    // Keeps the order of the closure. Determinise uses the result as a map key, so the same states
    // listed in another order would count as a different set.
    std::vector<uint32_t> reading;
    for (uint32_t s : closure)
        if (!nfa.states[s].edges.empty())
            reading.push_back(s);
    return reading;
}

std::string DescribeActions(const Dfa& dfa, uint32_t id) {
    const std::vector<uint8_t>& list = dfa.actionLists.Get(id);
    if (list.empty())
        return "no action";
    std::string text;
    for (uint8_t a : list)
        text += (text.empty() ? "" : " ") + dfa.symbolNames[a];
    return text;
}

std::string ExpectsText(const Nfa& nfa, const std::vector<uint32_t>& reading) {
    std::vector<std::string> places;
    for (uint32_t s : reading) {
        // The first edge speaks for the whole state, and states that share a rule and place are
        // listed once. The order of first appearance is kept, and the text names at most three
        // places.
        const NfaOrigin& origin = nfa.origins[nfa.states[s].edges.front().origin];
        const std::string place = nfa.contexts[origin.context].rule + " " + std::to_string(origin.atom.line) + ":" +
                                  std::to_string(origin.atom.column);
        if (std::find(places.begin(), places.end(), place) == places.end())
            places.push_back(place);
    }
    // No state here can read a byte, so every byte leads to the error target.
    if (places.empty())
        return "end of the grammar";
    std::string text;
    for (std::size_t i = 0; i < places.size() && i < 3; ++i)
        text += (i ? ", " : "") + places[i];
    if (places.size() > 3)
        text += ", ...";
    return text;
}

} // namespace

Dfa Determinise(const Nfa& nfa) {
    Dfa dfa;
    dfa.actionLists = nfa.actionLists;
    dfa.symbolNames = nfa.symbolNames;
    EpsilonClosure closure(nfa);

    std::map<std::vector<uint32_t>, uint32_t> ids;
    std::vector<std::vector<uint32_t>> sets;
    std::vector<std::pair<uint32_t, uint8_t>> reachedFrom;  // for the shortest input in messages
    // Returns the number of a set, adding it if it is new. The map, sets and reachedFrom grow
    // together, so one number indexes both vectors, and reachedFrom keeps the state and byte that
    // led to the set first.
    auto idOf = [&](std::vector<uint32_t> reading, uint32_t from, uint8_t byte) {
        auto [it, added] = ids.emplace(reading, uint32_t(sets.size()));
        if (added) {
            sets.push_back(std::move(reading));
            reachedFrom.emplace_back(from, byte);
        }
        return it->second;
    };
    // The start set gets number 0. Having no predecessor, it is marked with kErrorTarget, which
    // ends the walk back when an input is rebuilt.
    idOf(ReadingStates(nfa, closure({nfa.start})), kErrorTarget, 0);

    // Goes by index because idOf appends to sets inside the loop, which would invalidate
    // iterators. Sets are handled in the order found, so this is a breadth-first search and the
    // first way into a state is a shortest one.
    for (uint32_t current = 0; current < sets.size(); ++current) {
        // Per byte, the edges (state, edge index) that read it.
        std::array<std::vector<std::pair<uint32_t, uint32_t>>, 256> reading;
        for (uint32_t s : sets[current]) {
            const std::vector<NfaEdge>& edges = nfa.states[s].edges;
            for (uint32_t e = 0; e < edges.size(); ++e)
                for (uint32_t b = 0; b < 256; ++b)
                    if (edges[e].bytes.test(b))
                        reading[b].emplace_back(s, e);
        }
        DfaState state;
        state.expects = ExpectsText(nfa, sets[current]);
        // Bytes read by the same edges share a target, so the closure is computed once per group:
        // a lone edge for 'a'..'z' costs one closure instead of 26.
        std::map<std::vector<std::pair<uint32_t, uint32_t>>, uint32_t> targetOf;  // same edges, same target
        for (uint32_t b = 0; b < 256; ++b) {
            const auto& edges = reading[b];
            state.next[b] = kErrorTarget;
            state.actions[b] = 0;
            if (edges.empty())
                continue;
            // All edges that read this byte must carry the same action list id as the first, even
            // if they lead to the same target, because the table has one list per state and byte.
            const NfaEdge& first = nfa.states[edges[0].first].edges[edges[0].second];
            for (const auto& [s, e] : edges) {
                const NfaEdge& other = nfa.states[s].edges[e];
                if (other.actions == first.actions)
                    continue;
                std::string input;
                // Walks back to the start and puts each byte in front. If the start reaches state
                // 1 by 'a' and state 1 reaches state 2 by 'b', state 2 yields first "b" and then
                // "ab".
                for (uint32_t at = current; reachedFrom[at].first != kErrorTarget; at = reachedFrom[at].first)
                    input.insert(input.begin(), char(reachedFrom[at].second));
                ThrowGrammarError(
                    nfa.origins[first.origin].atom,
                    "ambiguous actions: after the input " + QuotedBytes(input) + " the byte " +
                        ByteText(uint8_t(b)) + " would fire " + DescribeActions(dfa, first.actions) + " (" +
                        DescribeOrigin(nfa, first.origin) + ") and " + DescribeActions(dfa, other.actions) + " (" +
                        DescribeOrigin(nfa, other.origin) +
                        "); which ones fire must be known at the byte itself, without looking further");
            }
            state.actions[b] = first.actions;
            auto found = targetOf.find(edges);
            if (found == targetOf.end()) {
                std::vector<uint32_t> targets;
                for (const auto& [s, e] : edges)
                    targets.push_back(nfa.states[s].edges[e].target);
                const uint32_t target = idOf(ReadingStates(nfa, closure(targets)), current, uint8_t(b));
                found = targetOf.emplace(edges, target).first;
            }
            state.next[b] = found->second;
        }
        // Appended once per set in number order, which keeps the index in states equal to the
        // number that next refers to.
        dfa.states.push_back(std::move(state));
    }
    return dfa;
}

Dfa Minimise(const Dfa& dfa) {
    const auto count = uint32_t(dfa.states.size());
    // Moore's refinement: start with one block, split by what each state does with every
    // byte (actions, and the block of the next state) until nothing splits any more.
    std::vector<uint32_t> block(count, 0);
    uint32_t blocks = 1;
    for (;;) {
        std::map<std::vector<uint32_t>, uint32_t> signatures;
        std::vector<uint32_t> refined(count);
        for (uint32_t s = 0; s < count; ++s) {
            std::vector<uint32_t> signature;
            signature.reserve(1 + 2 * 256);
            // Including the current block means that a round can split blocks but never join them.
            // An unchanged block count therefore proves that nothing was split, which is the test
            // that ends the loop.
            signature.push_back(block[s]);
            for (uint32_t b = 0; b < 256; ++b) {
                const uint32_t next = dfa.states[s].next[b];
                // An error keeps its own mark, so a state that rejects a byte is not merged with
                // one that accepts it.
                signature.push_back(next == kErrorTarget ? kErrorTarget : block[next]);
                signature.push_back(dfa.states[s].actions[b]);
            }
            // The size is read before the insertion, so a new signature gets the next free number,
            // while a known one returns the number it already has.
            refined[s] = signatures.emplace(std::move(signature), uint32_t(signatures.size())).first->second;
        }
        block = std::move(refined);
        const auto refinedCount = uint32_t(signatures.size());
        if (refinedCount == blocks)
            break;
        blocks = refinedCount;
    }

    // Number the blocks breadth-first from the start state's block, bytes ascending.
    std::vector<uint32_t> representative(blocks, kErrorTarget);
    // The lowest-numbered state speaks for its block. Its expects text survives for all merged
    // states, as that text plays no part in the comparison.
    for (uint32_t s = 0; s < count; ++s)
        if (representative[block[s]] == kErrorTarget)
            representative[block[s]] = s;
    std::vector<uint32_t> number(blocks, kErrorTarget);
    std::vector<uint32_t> order{block[dfa.start]};
    number[block[dfa.start]] = 0;
    // The order list grows while it is read and serves as the queue. A block that is not reached
    // gets no number and is left out of the result.
    for (std::size_t i = 0; i < order.size(); ++i) {
        const DfaState& state = dfa.states[representative[order[i]]];
        for (uint32_t b = 0; b < 256; ++b)
            if (state.next[b] != kErrorTarget && number[block[state.next[b]]] == kErrorTarget) {
                number[block[state.next[b]]] = uint32_t(order.size());
                order.push_back(block[state.next[b]]);
            }
    }

    Dfa minimal;
    minimal.actionLists = dfa.actionLists;
    minimal.symbolNames = dfa.symbolNames;
    minimal.start = 0;
    for (uint32_t b : order) {
        DfaState state = dfa.states[representative[b]];
        // Changes a copy of the state, turning an old state number into its block and that into
        // the new number. Each target has one, since the walk above followed these same
        // transitions.
        for (uint32_t& next : state.next)
            if (next != kErrorTarget)
                next = number[block[next]];
        minimal.states.push_back(std::move(state));
    }
    return minimal;
}

// Breadth-first search from the start state. Bytes are tried in ascending order, so among inputs
// of equal length the one with the lower bytes first wins. The start state has the empty input,
// and so does a state that cannot be reached.
std::vector<std::string> ShortestInputs(const Dfa& dfa) {
    std::vector<std::string> inputs(dfa.states.size());
    std::vector<bool> seen(dfa.states.size(), false);
    std::vector<uint32_t> queue{dfa.start};
    seen[dfa.start] = true;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const uint32_t s = queue[i];
        for (uint32_t b = 0; b < 256; ++b) {
            const uint32_t next = dfa.states[s].next[b];
            if (next != kErrorTarget && !seen[next]) {
                // Marked when queued rather than when taken out, so a later path cannot replace
                // the shorter input or queue the state twice.
                seen[next] = true;
                inputs[next] = inputs[s] + char(b);
                queue.push_back(next);
            }
        }
    }
    return inputs;
}

} // namespace buildtools
