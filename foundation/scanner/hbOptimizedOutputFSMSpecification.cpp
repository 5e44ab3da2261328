/*
 * Packs an unpacked scanner table into blocks of neighbouring bytes, so that a run of bytes with
 * the same next state and output takes one record instead of one per byte. Optimize cuts the row
 * of each state into blocks, stores differing entries in sub-blocks and gives equal output lists
 * one shared id. The LoadOptimized overloads read an unpacked table and pass it to Optimize.
 * Results are built in local variables and moved into the object last, after the checks.
 */
#include "foundation/scanner/hbOptimizedOutputFSMSpecification.h"

#include <map>

#include "foundation/hbException.h"
#include "foundation/hbString.h"

namespace misc {

namespace {

std::string Number(uint64_t value) { return std::to_string(value); }

[[noreturn]] void Fail(const std::string& text) { throw hbException(0, hbString("Scanner table: " + text)); }

} // namespace

template <class InputSymbol, class OutputSymbol, class State, class OutputListId, int BlockWidth>
void hbOptimizedOutputFSMSpecification<InputSymbol, OutputSymbol, State, OutputListId, BlockWidth>::Optimize(
    const Unpacked& source) {
    const uint32_t n = source.stateCount;
    const std::size_t entries = std::size_t{n} * 256;
    // The loop below indexes both arrays without bounds checks and relies on these sizes.
    if (source.transitions.size() != entries || source.outputLists.size() != entries)
        Fail("the unpacked table holds " + Number(source.transitions.size()) + " transition entries and " +
             Number(source.outputLists.size()) + " output lists; " + Number(n) + " states need " +
             Number(entries) + " of each");
    if (n > 0 && (source.startState >= n || source.endState >= n || source.errorState >= n))
        Fail("the start, end or error state is not below the state count " + Number(n));
    if (source.symbolNames.size() != source.symbolCount)
        Fail("the symbol count " + Number(source.symbolCount) + " differs from the " +
             Number(source.symbolNames.size()) + " symbol names");

    std::vector<Block> packedBlocks;
    std::vector<SubBlock> packedSubBlocks;
    std::vector<std::vector<OutputSymbol>> lists(1);  // id 0: the empty list
    // Maps the content of a list to its id, so that equal lists are stored once. The empty list
    // never enters the map; it has id 0 from the start, and the first other list gets id 1.
    std::map<std::vector<OutputSymbol>, OutputListId> ids;
    packedBlocks.reserve(std::size_t{n} * 16);

    // Blocks are appended by state and then by byte range, an order Step relies on when it finds a
    // block at state * 16 + byte / 16. For state 2 and byte 65, k is 4 and i is 1: the source
    // index is 577, the block is number 36 and the entry is 1.
    for (uint32_t s = 0; s < n; ++s) {
        for (uint32_t k = 0; k < 256 / BlockWidth; ++k) {
            SubBlock block{};
            bool uniform = true;
            for (uint32_t i = 0; i < static_cast<uint32_t>(BlockWidth); ++i) {
                const uint32_t c = k * BlockWidth + i;
                const std::size_t index = std::size_t{s} * 256 + c;
                const State next = source.transitions[index];
                const std::vector<OutputSymbol>& list = source.outputLists[index];
                auto position = [&] { return "state " + Number(s) + ", byte " + Number(c); };
                auto where = [&] { return position() + ": "; };
                if (next >= n)
                    Fail(where() + "the next state " + Number(next) + " is not below the state count " + Number(n));
                OutputListId id = 0;
                if (!list.empty()) {
                    auto found = ids.find(list);
                    if (found != ids.end()) {
                        id = found->second;
                    } else {
                        // Symbols are checked only when a list is new; a list found in the map
                        // passed this check at its first appearance.
                        for (OutputSymbol symbol : list)
                            if (symbol >= source.symbolCount)
                                Fail(where() + "the symbol number " + Number(symbol) +
                                     " is not below the symbol count " + Number(source.symbolCount));
                        // Tested before the list is added, so that the id taken from the size
                        // still fits its type. Without it the cast could wrap and point to another
                        // list.
                        if (lists.size() == kMaxOutputLists)
                            Fail("it has more than " + Number(kMaxOutputLists) +
                                 " distinct output lists (the empty one included), which one-byte ids cannot "
                                 "number; list " + Number(kMaxOutputLists + 1) + " first appears at " +
                                 position());
                        id = static_cast<OutputListId>(lists.size());
                        lists.push_back(list);
                        ids.emplace(list, id);
                    }
                }
                block.entries[i] = {next, id};
                // Comparing with the first entry is enough to show that all are equal. Next state
                // and list id must both match: sixteen bytes leading to the same state still need
                // a sub-block if one of them emits something.
                if (block.entries[i].nextState != block.entries[0].nextState ||
                    block.entries[i].outputListId != block.entries[0].outputListId)
                    uniform = false;
            }
            if (uniform) {
                // A uniform block holds the answer itself, so Step needs no second lookup.
                packedBlocks.push_back({kUniform, block.entries[0].nextState, block.entries[0].outputListId});
            } else {
                // The size before the push is the index that the new sub-block will get. Step
                // takes state and list id from the sub-block here, not from the two values stored
                // beside the index.
                packedBlocks.push_back({static_cast<uint32_t>(packedSubBlocks.size()), block.entries[0].nextState,
                                        block.entries[0].outputListId});
                packedSubBlocks.push_back(block);
            }
        }
    }

    // The source has passed its checks by now, so a malformed table leaves the object as it was.
    this->stateCount = source.stateCount;
    this->startState = source.startState;
    this->endState = source.endState;
    this->errorState = source.errorState;
    this->transitionEntryCount = source.transitionEntryCount;
    this->stateNames = source.stateNames;
    this->byteNames = source.byteNames;
    this->symbolCount = source.symbolCount;
    this->outputEntryCount = source.outputEntryCount;
    this->symbolNames = source.symbolNames;
    // The packed form replaces these arrays, so their memory is given up.
    this->transitions.clear();
    this->transitions.shrink_to_fit();
    this->outputLists.clear();
    this->outputLists.shrink_to_fit();
    blocks = std::move(packedBlocks);
    subBlocks = std::move(packedSubBlocks);
    distinctOutputLists = std::move(lists);
    // These point into the vectors' storage and must be taken after the moves; code that changes
    // the vectors later has to set them again.
    blockData = blocks.empty() ? nullptr : blocks.data();
    subBlockData = subBlocks.empty() ? nullptr : subBlocks.data();
    outputListData = distinctOutputLists.empty() ? nullptr : distinctOutputLists.data();
}

template <class InputSymbol, class OutputSymbol, class State, class OutputListId, int BlockWidth>
void hbOptimizedOutputFSMSpecification<InputSymbol, OutputSymbol, State, OutputListId, BlockWidth>::LoadOptimized(
    const std::wstring& fileName) {
    // The unpacked table lives only during this call, so its memory and the packed form's are both
    // in use while packing.
    Unpacked unpacked;
    unpacked.Load(fileName);
    // The object stays unchanged, so a new one keeps a state count of 0, which hbAsciiFSM tests to
    // report the file.
    if (unpacked.stateCount == 0)
        return;  // the file did not open
    Optimize(unpacked);
}

template <class InputSymbol, class OutputSymbol, class State, class OutputListId, int BlockWidth>
void hbOptimizedOutputFSMSpecification<InputSymbol, OutputSymbol, State, OutputListId, BlockWidth>::LoadOptimized(
    std::istream& stream) {
    Unpacked unpacked;
    unpacked.Load(stream);
    Optimize(unpacked);
}

// Block width 16 matches the divisions by 16 in hbAsciiFSM::Step; the two must change together.
template struct hbOptimizedOutputFSMSpecification<unsigned char, unsigned char, unsigned short, unsigned char, 16>;

} // namespace misc
