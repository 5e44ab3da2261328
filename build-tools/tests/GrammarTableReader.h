#pragma once
// A strict reader of grammar table bytes for the tests, written from the table layout alone
// (independent of the generator): it checks every count, index and length, and refuses data
// that ends early or goes on after the last symbol name. RunTable steps an input through the
// unpacked table as the scanner does and writes down what fires where.
#include <cstdint>
#include <string>
#include <vector>

namespace buildtools::tests {

struct ReadTable {
    uint32_t stateCount = 0, start = 0, end = 0, error = 0;
    std::vector<std::vector<uint8_t>> extraClasses;
    uint32_t transitionCount = 0, outputEntryCount = 0;
    std::vector<uint16_t> next;                 // [state * 256 + byte]
    std::vector<std::vector<uint8_t>> outputs;  // [state * 256 + byte]
    std::vector<std::string> symbols;
    std::vector<bool> transitionTargets;        // states named as the target of a transition
    std::vector<bool> transitionSources;        // states named as the source of a transition
};

// Throws std::runtime_error naming the fault.
ReadTable ReadTableBytes(const std::vector<uint8_t>& bytes);

// "index{Name Name} index{Name} ... error@index": the byte index (from 0) and the symbols
// fired there, braces dropped, in order; the run stops at the first byte that leads into
// the error state (its symbols are shown before the error mark).
std::string RunTable(const ReadTable& table, const std::string& input);

// The packed form's counts, computed as the scanner packs the table.
struct PackedCounts {
    uint32_t distinctOutputLists = 0;
    uint32_t nonUniformBlocks = 0;
};
PackedCounts Pack(const ReadTable& table);

struct DebugSymbols {
    std::vector<std::string> byteNames;
    std::vector<std::string> stateNames;
};
DebugSymbols ReadDebugSymbols(const std::vector<uint8_t>& bytes);

} // namespace buildtools::tests
