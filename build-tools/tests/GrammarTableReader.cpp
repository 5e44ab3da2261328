/*
 * Unpacks serialized grammar tables and debug symbols into plain arrays, then steps inputs through
 * a table or counts what its packed form would hold. Both readers pull their data through one
 * bounds-checked cursor, strictly in file order, and throw std::runtime_error on data that ends
 * early or runs on. ReadTableBytes spreads byte classes out to one entry per state and byte, which
 * lets RunTable and Pack index by state * 256 + byte without knowing about classes. Those two rely
 * on the range checks made while reading and do none of their own.
 */
#include "GrammarTableReader.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace buildtools::tests {

namespace {

// A forward cursor over the data. It keeps a reference, so the vector must outlive it.
class Bytes {
public:
    explicit Bytes(const std::vector<uint8_t>& bytes) : m_bytes(bytes) {}
    // The end check sits here alone; the wider reads and Name all come through this method. The
    // text passed in ends up in the error message.
    uint32_t U8(const char* what) {
        if (m_pos >= m_bytes.size())
            throw std::runtime_error(std::string("data ends in ") + what);
        return m_bytes[m_pos++];
    }
    // Low byte first: 0x34 0x12 gives 0x1234. The low part is read in a statement of its own
    // because C++ doesn't fix the order in which the operands of | are evaluated.
    uint32_t U16(const char* what) {
        const uint32_t low = U8(what);
        return low | (U8(what) << 8);
    }
    uint32_t U32(const char* what) {
        const uint32_t low = U16(what);
        return low | (U16(what) << 16);
    }
    // Reads up to a zero byte and consumes it without storing it. A name whose zero is missing
    // runs into the end check in U8.
    std::string Name(const char* what) {
        std::string name;
        for (uint32_t b; (b = U8(what)) != 0;)
            name += char(b);
        return name;
    }
    bool AtEnd() const { return m_pos == m_bytes.size(); }

private:
    const std::vector<uint8_t>& m_bytes;
    std::size_t m_pos = 0;
};

} // namespace

ReadTable ReadTableBytes(const std::vector<uint8_t>& data) {
    Bytes in(data);
    ReadTable t;
    t.stateCount = in.U32("the state count");
    t.start = in.U16("the start state");
    t.end = in.U16("the end state");
    t.error = in.U16("the error state");
    // State numbers are stored in 16 bits, hence at most 65536 states. The three special states
    // are used as indices later and so must exist.
    if (t.stateCount == 0 || t.stateCount > 65536 || t.start >= t.stateCount || t.end >= t.stateCount ||
        t.error >= t.stateCount)
        throw std::runtime_error("header out of range");
    // Class numbers 0 to 255 stand for the single byte of that value, and the classes listed in
    // the data follow from 256 on. Class 65 is just 'A'; the first listed class is 256.
    std::vector<std::vector<uint8_t>> classes;
    for (uint32_t b = 0; b < 256; ++b)
        classes.push_back({uint8_t(b)});
    const uint32_t extra = in.U32("the class count");
    for (uint32_t j = 0; j < extra; ++j) {
        const uint32_t length = in.U32("a class length");
        std::vector<uint8_t> bytes;
        for (uint32_t i = 0; i < length; ++i)
            bytes.push_back(uint8_t(in.U8("a class")));
        t.extraClasses.push_back(bytes);
        classes.push_back(bytes);
    }
    // Pairs of state and byte that no transition covers keep the error state as their target.
    t.next.assign(std::size_t(t.stateCount) * 256, uint16_t(t.error));
    t.outputs.assign(std::size_t(t.stateCount) * 256, {});
    t.transitionTargets.assign(t.stateCount, false);
    t.transitionSources.assign(t.stateCount, false);
    t.transitionCount = in.U32("the transition count");
    for (uint32_t i = 0; i < t.transitionCount; ++i) {
        const uint32_t from = in.U16("a transition"), cls = in.U16("a transition"), to = in.U16("a transition");
        // Must come before the writes below, which use these numbers as indices unchecked.
        if (from >= t.stateCount || to >= t.stateCount || cls >= classes.size())
            throw std::runtime_error("transition " + std::to_string(i) + " out of range");
        t.transitionSources[from] = true;
        t.transitionTargets[to] = true;
        // For state 2 and byte 'A' the entry is 2 * 256 + 65 = 577. Where two transitions cover
        // the same pair, the later one wins.
        for (uint8_t b : classes[cls])
            t.next[from * 256 + b] = uint16_t(to);
    }
    t.outputEntryCount = in.U32("the output entry count");
    std::vector<std::pair<uint32_t, uint32_t>> pending;
    for (uint32_t i = 0; i < t.outputEntryCount; ++i) {
        const uint32_t from = in.U16("an output entry"), cls = in.U16("an output entry");
        const uint32_t count = in.U8("an output entry");
        std::vector<uint8_t> list;
        for (uint32_t k = 0; k < count; ++k)
            list.push_back(uint8_t(in.U8("an output list")));
        if (from >= t.stateCount || cls >= classes.size())
            throw std::runtime_error("output entry " + std::to_string(i) + " out of range");
        // Replaces the list for the pair and doesn't append, so the order inside a list is that of
        // a single entry.
        for (uint8_t b : classes[cls])
            t.outputs[from * 256 + b] = list;
    }
    const uint32_t symbolCount = in.U32("the symbol count");
    for (uint32_t i = 0; i < symbolCount; ++i)
        t.symbols.push_back(in.Name("a symbol name"));
    if (!in.AtEnd())
        throw std::runtime_error("bytes after the last symbol name");
    // Symbol numbers can be checked only now, because the symbol count comes after the output
    // entries in the data. RunTable indexes the names with them.
    for (const auto& list : t.outputs)
        for (uint8_t s : list)
            if (s >= symbolCount)
                throw std::runtime_error("symbol number out of range");
    return t;
}

// The end state isn't consulted, so an input that stops halfway yields its trace without an error
// mark, and an empty input yields an empty trace.
std::string RunTable(const ReadTable& table, const std::string& input) {
    std::string trace;
    uint32_t state = table.start;
    for (std::size_t i = 0; i < input.size(); ++i) {
        // Without the cast, bytes from 0x80 up could turn negative where char is signed and index
        // outside the state's row.
        const auto b = static_cast<uint8_t>(input[i]);
        // Outputs belong to the state in which the byte is read, so they are fetched before the
        // state moves on.
        const std::vector<uint8_t>& fired = table.outputs[state * 256 + b];
        state = table.next[state * 256 + b];
        if (!fired.empty()) {
            trace += (trace.empty() ? "" : " ") + std::to_string(i) + "{";
            for (std::size_t k = 0; k < fired.size(); ++k) {
                const std::string& name = table.symbols[fired[k]];
                trace += (k ? " " : "") + name.substr(1, name.size() - 2);
            }
            trace += "}";
        }
        if (state == table.error)
            return trace + (trace.empty() ? "" : " ") + "error@" + std::to_string(i);
    }
    return trace;
}

PackedCounts Pack(const ReadTable& table) {
    PackedCounts counts;
    // Starts with the empty list, which is therefore counted even if every pair fires something.
    // emplace leaves a known list as it is, so the map's size is the number of different lists.
    std::map<std::vector<uint8_t>, uint32_t> ids{{{}, 0}};
    for (uint32_t s = 0; s < table.stateCount; ++s)
        for (uint32_t block = 0; block < 16; ++block) {
            // A state's 256 bytes split into 16 blocks of 16. Block 4 of state 2 starts at 2 * 256
            // + 64 = 576 and covers bytes 0x40 to 0x4F.
            const uint32_t first = s * 256 + block * 16;
            bool uniform = true;
            // Runs through the whole block even once it is known to be mixed, since each list
            // still has to be entered in the map.
            for (uint32_t i = 0; i < 16; ++i) {
                ids.emplace(table.outputs[first + i], uint32_t(ids.size()));
                uniform = uniform && table.next[first + i] == table.next[first] &&
                          table.outputs[first + i] == table.outputs[first];
            }
            counts.nonUniformBlocks += uniform ? 0 : 1;
        }
    counts.distinctOutputLists = uint32_t(ids.size());
    return counts;
}

// The 256 byte names come without a count, the state names with one. That count isn't compared
// with any table's state count here.
DebugSymbols ReadDebugSymbols(const std::vector<uint8_t>& data) {
    Bytes in(data);
    DebugSymbols symbols;
    for (int b = 0; b < 256; ++b)
        symbols.byteNames.push_back(in.Name("a byte name"));
    const uint32_t count = in.U32("the state name count");
    for (uint32_t s = 0; s < count; ++s)
        symbols.stateNames.push_back(in.Name("a state name"));
    if (!in.AtEnd())
        throw std::runtime_error("bytes after the last state name");
    return symbols;
}

} // namespace buildtools::tests
