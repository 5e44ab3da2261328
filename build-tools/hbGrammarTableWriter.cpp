/*
 * Turns a deterministic automaton into the bytes of the table and of the debug symbols.
 * WriteGrammarTable first groups every row into transitions and output entries, which also numbers
 * the byte classes, then counts what the scanner's packed form will need, and only then writes,
 * because each count precedes its entries. Limits of the format are checked before the first table
 * byte is produced. GenerateGrammarTable runs the whole chain from a description.
 */
#include "build-tools/hbGrammarTableWriter.h"

#include <map>

namespace buildtools {

namespace {

class ByteWriter {
public:
    // Keeps the low 8 bits and drops the rest without notice, as U16 does above 16 bits, so ranges
    // must be checked before writing. U16(0x0102) gives the bytes 02 01.
    void U8(uint32_t v) { m_bytes.push_back(uint8_t(v)); }
    void U16(uint32_t v) {
        U8(v & 0xFF);
        U8(v >> 8);
    }
    void U32(uint32_t v) {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    // The 0 byte is the only terminator, so a name must not contain one; ByteText and QuotedBytes
    // spell such a byte out as text.
    void Name(const std::string& name) {
        m_bytes.insert(m_bytes.end(), name.begin(), name.end());
        U8(0);
    }
    std::vector<uint8_t> Take() { return std::move(m_bytes); }

private:
    std::vector<uint8_t> m_bytes;
};

struct Transition {
    uint32_t from;
    uint32_t byteClass;
    uint32_t to;
};

// The symbols pointer refers into the automaton's action lists, so the automaton must outlive the
// entry.
struct OutputEntry {
    uint32_t from;
    uint32_t byteClass;
    const std::vector<uint8_t>* symbols;
};

// Bytes of one row grouped by a key (next state or action list), groups in order of their
// first byte.
std::vector<std::pair<uint32_t, ByteSet>> GroupRow(const std::array<uint32_t, 256>& keys, uint32_t skipped) {
    std::vector<std::pair<uint32_t, ByteSet>> groups;
    std::map<uint32_t, std::size_t> index;
    for (uint32_t b = 0; b < 256; ++b) {
        if (keys[b] == skipped)
            continue;
        // The map holds positions in groups, not pointers, since groups may move as it grows. If
        // '0' to '9' lead to 4 and 'a' to 7, the result is 4 with ten bytes, then 7 with one.
        auto [it, added] = index.emplace(keys[b], groups.size());
        if (added)
            groups.emplace_back(keys[b], ByteSet());
        groups[it->second].second.set(b);
    }
    return groups;
}

std::string StateName(const std::string& input, const std::string& expects) {
    constexpr std::size_t kShown = 32;
    // Cut before quoting, so that no escape is split: an input of 40 bytes shows "..." and its
    // last 32.
    std::string shown = input.size() > kShown ? input.substr(input.size() - kShown) : input;
    return (input.size() > kShown ? "..." : "") + QuotedBytes(shown) + " in " + expects;
}

} // namespace

GrammarTable WriteGrammarTable(const Dfa& dfa, const std::string& descriptionName) {
    GrammarTable result;
    const auto realStates = uint32_t(dfa.states.size());
    // The two added states count too: 65,534 real ones still fit, with the end state at 65535.
    if (realStates + 2 > 65536)
        ThrowGrammarError(descriptionName + ": the grammar needs " + std::to_string(realStates + 2) +
                          " states; the table numbers states in 16 bits (at most 65,536)");
    result.stateCount = realStates + 2;
    result.startState = dfa.start;
    result.errorState = realStates;
    result.endState = realStates + 1;
    result.symbolCount = uint32_t(dfa.symbolNames.size());

    std::vector<ByteSet> extraClasses;
    std::map<std::string, uint32_t> classNumbers;
    auto classOf = [&](const ByteSet& bytes) -> uint32_t {
        // A single byte is its own class, so {'a'} gives 97 and takes no extra entry; the first
        // larger set gets 256.
        if (bytes.count() == 1)
            for (uint32_t b = 0; b < 256; ++b)
                if (bytes.test(b))
                    return b;
        // The bit string serves as a key the map can order, so a set seen before returns its
        // earlier number.
        auto [it, added] = classNumbers.emplace(bytes.to_string(), uint32_t(256 + extraClasses.size()));
        if (added) {
            if (it->second > 0xFFFF)
                ThrowGrammarError(descriptionName + ": the grammar needs more than 65,280 byte classes; the "
                                                    "table numbers classes in 16 bits");
            extraClasses.push_back(bytes);
        }
        return it->second;
    };

    std::vector<Transition> transitions;
    std::vector<OutputEntry> outputs;
    for (uint32_t s = 0; s < realStates; ++s) {
        const DfaState& state = dfa.states[s];
        // Targets and lists are grouped separately: bytes that share a target but fire different
        // lists form one transition and several output entries. The order of these two loops also
        // fixes the class numbers.
        for (const auto& [to, bytes] : GroupRow(state.next, kErrorTarget))
            transitions.push_back(Transition{s, classOf(bytes), to});
        for (const auto& [list, bytes] : GroupRow(state.actions, 0))
            outputs.push_back(OutputEntry{s, classOf(bytes), &dfa.actionLists.Get(list)});
    }
    result.extraClassCount = uint32_t(extraClasses.size());
    result.transitionCount = uint32_t(transitions.size());
    result.outputEntryCount = uint32_t(outputs.size());

    // The packed form, entry by entry as the scanner's loader builds it.
    std::map<uint32_t, uint32_t> packedIds{{0, 0}};  // action list -> id in order of first appearance
    // The error and end states are counted as well; all their bytes lead to the error state and
    // fire nothing, so their blocks are uniform.
    for (uint32_t s = 0; s < result.stateCount; ++s)
        for (uint32_t block = 0; block < 16; ++block) {
            bool uniform = true;
            for (uint32_t i = 0; i < 16; ++i) {
                const uint32_t b = block * 16 + i;
                const bool real = s < realStates;
                const uint32_t next = real && dfa.states[s].next[b] != kErrorTarget ? dfa.states[s].next[b]
                                                                                      : result.errorState;
                const uint32_t list = real ? dfa.states[s].actions[b] : 0;
                packedIds.emplace(list, uint32_t(packedIds.size()));
                // Each entry is compared with the first of its block. If '0' to '9' go on and ':'
                // is an error, block 3 (0x30 to 0x3F) is not uniform.
                const uint32_t b0 = block * 16;
                const uint32_t next0 = real && dfa.states[s].next[b0] != kErrorTarget ? dfa.states[s].next[b0]
                                                                                        : result.errorState;
                const uint32_t list0 = real ? dfa.states[s].actions[b0] : 0;
                uniform = uniform && next == next0 && list == list0;
            }
            result.nonUniformBlocks += uniform ? 0 : 1;
        }
    result.distinctOutputLists = uint32_t(packedIds.size());
    // The empty list is in the map from the start, so 255 others still pass and the message
    // subtracts it.
    if (result.distinctOutputLists > 256)
        ThrowGrammarError(descriptionName + ": the grammar fires " + std::to_string(result.distinctOutputLists - 1) +
                          " different action lists; the scanner numbers them in one byte, so at most 255 "
                          "besides the empty list");

    ByteWriter table;
    table.U32(result.stateCount);
    table.U16(result.startState);
    // The end state is written before the error state, although its number is the higher one.
    table.U16(result.endState);
    table.U16(result.errorState);
    table.U32(result.extraClassCount);
    for (const ByteSet& bytes : extraClasses) {
        table.U32(uint32_t(bytes.count()));
        for (uint32_t b = 0; b < 256; ++b)
            if (bytes.test(b))
                table.U8(b);
    }
    table.U32(result.transitionCount);
    for (const Transition& t : transitions) {
        table.U16(t.from);
        table.U16(t.byteClass);
        table.U16(t.to);
    }
    table.U32(result.outputEntryCount);
    for (const OutputEntry& o : outputs) {
        table.U16(o.from);
        table.U16(o.byteClass);
        // The length fits in one byte because BuildActions refuses lists of more than 255 actions.
        table.U8(uint32_t(o.symbols->size()));
        for (uint8_t symbol : *o.symbols)
            table.U8(symbol);
    }
    table.U32(result.symbolCount);
    for (const std::string& name : dfa.symbolNames)
        table.Name(name);
    result.table = table.Take();

    ByteWriter debug;
    for (uint32_t b = 0; b < 256; ++b)
        debug.Name(ByteText(uint8_t(b)));
    debug.U32(result.stateCount);
    const std::vector<std::string> inputs = ShortestInputs(dfa);
    // Names carry no numbers; a reader matches them by position, so they must follow the state
    // numbering.
    for (uint32_t s = 0; s < realStates; ++s)
        debug.Name(s == dfa.start ? "start in " + dfa.states[s].expects : StateName(inputs[s], dfa.states[s].expects));
    // These two come last, in this order, to match the numbers realStates and realStates + 1.
    debug.Name("error");
    debug.Name("end");
    result.debugSymbols = debug.Take();
    return result;
}

GrammarTable GenerateGrammarTable(const GrammarDescription& description) {
    // A fault in any step leaves as an exception, so no partial table is returned. The file name
    // goes along only to start the messages about format limits.
    return WriteGrammarTable(Minimise(Determinise(BuildNfa(description))), description.fileName);
}

} // namespace buildtools
