#pragma once
// misc::hbFSMSpecification: the transition layer of a scanner table, and the reading of
// names ended by a 0 byte.
//
// Table format (little-endian, no magic, no version, no padding; every count is directly
// followed by its records):
//   u32 state count N (1 to 65,536); u16 start state, u16 end state, u16 error state (each
//   below N); u32 extra class count E (at most 65,280), then E times {u32 length L, L bytes};
//   u32 transition count T (N is at most 3 + 2 T, the states that the header and the
//   transitions can name, and at most kMaxTableStates), then T times {u16 from state,
//   u16 class, u16 to state};
//   u32 output entry count O, then O times {u16 from, u16 class, u8 count K, K symbol numbers};
//   u32 symbol count S, then S names each ended by a 0 byte (names keep their braces).
// Class numbers 0 to 255 are the single bytes; class 256 + j is the j-th extra class. Every
// (state, byte) pair that no transition names leads to the error state; a later transition or
// output entry replaces an earlier one for the same pair. Bytes after the last name are not
// read.
//
// Debug-symbol file format: 256 names ended by a 0 byte (byte values 0 to 255), u32 count M,
// then M names ended by a 0 byte (states 0 to M-1).
//
// Every reader checks each count, index and length against the data and the table sizes and
// stops at the end of the data; malformed data raises misc::hbException (code 0) whose message
// names the source, the byte offset and what is wrong, and leaves the object unchanged.
#include <cstdint>
#include <cstdio>
#include <istream>
#include <string>
#include <type_traits>
#include <vector>

namespace misc {

namespace detail {
class hbTableSource;
}

// The bytes up to the next 0 byte, which is consumed and not kept. Data that ends before the
// 0 byte raises misc::hbException (code 0).
std::string ReadNulTerminatedString(std::FILE* file);
std::string ReadNulTerminatedString(std::istream& stream);

// The byte lists of all classes: 256 single bytes, then the extra classes in file order.
using hbCharacterClasses = std::vector<std::vector<uint8_t>>;

template <class InputSymbol, class State>
struct hbFSMSpecification {
    static_assert(std::is_same_v<InputSymbol, unsigned char> && std::is_same_v<State, unsigned short>,
                  "scanner tables step bytes through 16-bit states");

    static constexpr uint32_t kMaxStates = 65536;
    // The most states a table may declare: an unpacked state costs about 6.6 KB (a transition
    // and an output list per byte), so 4,096 states cost about 27 MB before packing.
    static constexpr uint32_t kMaxTableStates = 4096;
    static constexpr uint32_t kMaxExtraClasses = 65536 - 256;

    uint32_t stateCount = 0;
    State startState = 0;
    State endState = 0;    // kept; nothing uses it
    State errorState = 0;
    // The (state, byte) entries whose target is not the error state, counted per transition
    // (a pair named twice counts twice).
    uint32_t transitionEntryCount = 0;
    // Entry [state * 256 + byte] is the next state.
    std::vector<State> transitions;
    // Empty unless a debug-symbol file was read; index = state, resp. byte value.
    std::vector<std::string> stateNames;
    std::vector<std::string> byteNames;

    // Reads the header, the extra classes and the transitions, fills the transition table and
    // leaves the full class list in classes.
    void ReadTransitions(std::FILE* file, hbCharacterClasses& classes);
    void ReadTransitions(std::istream& stream, hbCharacterClasses& classes);
    void ReadTransitions(detail::hbTableSource& source, hbCharacterClasses& classes);

    // Reads the debug-symbol file when it opens; a file that does not open changes nothing.
    void LoadDebugSymbols(const std::wstring& fileName);
    // Replaces the byte names (256) and the state names (the file's count of them).
    void ReadDebugSymbols(std::FILE* file);
    void ReadDebugSymbols(std::istream& stream);
    void ReadDebugSymbols(detail::hbTableSource& source);
};

extern template struct hbFSMSpecification<unsigned char, unsigned short>;

} // namespace misc
