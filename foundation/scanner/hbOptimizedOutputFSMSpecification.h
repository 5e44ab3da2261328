#pragma once
// misc::hbOptimizedOutputFSMSpecification: a scanner table packed for stepping.
//
// The 256 entries of a state are cut into 16 blocks of 16 byte values (block [state * 16 +
// byte / 16]). A uniform block, whose 16 entries share next state and output list, is one
// record {kUniform, next state, output-list id}; any other block points to a sub-block of its
// 16 entries {next state, output-list id}. Output lists are stored once each and named by a
// one-byte id: id 0 is the empty list, the others are numbered in order of first appearance
// (states ascending, bytes ascending). A table with more than 256 distinct lists cannot be
// packed and is refused. A step thus costs at most two table reads.
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "foundation/scanner/hbOutputFSMSpecification.h"

namespace misc {

template <class InputSymbol, class OutputSymbol, class State, class OutputListId, int BlockWidth>
struct hbOptimizedOutputFSMSpecification : hbOutputFSMSpecification<InputSymbol, OutputSymbol, State> {
    static_assert(std::is_same_v<OutputListId, unsigned char> && BlockWidth == 16,
                  "output-list ids are bytes and blocks are 16 bytes wide");

    using Unpacked = hbOutputFSMSpecification<InputSymbol, OutputSymbol, State>;

    static constexpr uint32_t kUniform = 0xFFFFFFFF;
    static constexpr uint32_t kMaxOutputLists = 256;

    struct Block {
        uint32_t subBlockIndex;  // kUniform, or the index of the block's sub-block
        State nextState;         // of the block's first entry
        OutputListId outputListId;
    };
    struct Entry {
        State nextState;
        OutputListId outputListId;
    };
    struct SubBlock {
        Entry entries[BlockWidth];
    };

    std::vector<Block> blocks;
    std::vector<SubBlock> subBlocks;
    std::vector<std::vector<OutputSymbol>> distinctOutputLists;
    // The first elements of the three vectors (null when empty); the step reads through them.
    const Block* blockData = nullptr;
    const SubBlock* subBlockData = nullptr;
    const std::vector<OutputSymbol>* outputListData = nullptr;

    hbOptimizedOutputFSMSpecification() = default;
    // The raw pointers point into this object's own vectors: no copies.
    hbOptimizedOutputFSMSpecification(const hbOptimizedOutputFSMSpecification&) = delete;
    hbOptimizedOutputFSMSpecification& operator=(const hbOptimizedOutputFSMSpecification&) = delete;

    // Packs source into this object, which keeps the header, the counts, the names, the
    // blocks, the sub-blocks and the distinct lists (not the unpacked table and lists).
    // Raises misc::hbException (code 0), leaving this object unchanged, when source has more
    // than 256 distinct output lists or is inconsistent (wrong table sizes, a state or symbol
    // number out of range).
    void Optimize(const Unpacked& source);

    // Load into a temporary unpacked table, then Optimize. A file that does not open changes
    // nothing (a new object stays empty, state count 0).
    void LoadOptimized(const std::wstring& fileName);
    void LoadOptimized(std::istream& stream);
};

extern template struct hbOptimizedOutputFSMSpecification<unsigned char, unsigned char, unsigned short,
                                                         unsigned char, 16>;

// The packed scanner table as the scanner uses it.
using hbScannerTable = hbOptimizedOutputFSMSpecification<unsigned char, unsigned char, unsigned short,
                                                         unsigned char, 16>;

} // namespace misc
