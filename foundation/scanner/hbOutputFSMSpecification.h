#pragma once
// misc::hbOutputFSMSpecification: a scanner table with its output lists and symbol names,
// unpacked (one output list per (state, byte) entry). The table format is described in
// hbFSMSpecification.h.
#include <cstdint>
#include <cstdio>
#include <istream>
#include <string>
#include <vector>

#include "foundation/scanner/hbFSMSpecification.h"

namespace misc {

template <class InputSymbol, class OutputSymbol, class State>
struct hbOutputFSMSpecification : hbFSMSpecification<InputSymbol, State> {
    static_assert(std::is_same_v<OutputSymbol, unsigned char>, "output symbols are bytes");

    uint32_t symbolCount = 0;
    // The (state, byte) entries given an output list, counted per output entry.
    uint32_t outputEntryCount = 0;
    // Entry [state * 256 + byte] is the ordered list of symbols emitted on that step.
    std::vector<std::vector<OutputSymbol>> outputLists;
    // One per symbol, in file order, braces kept; index = symbol number.
    std::vector<std::string> symbolNames;

    // Reads a whole table. On malformed data raises misc::hbException (code 0) and leaves the
    // table fields unchanged.
    void Read(std::FILE* file);
    void Read(std::istream& stream);
    void Read(detail::hbTableSource& source);

    // Reads the file when it opens ("rb"); a file that does not open leaves everything as it
    // was (a new object stays empty, state count 0).
    void Load(const std::wstring& fileName);
    void Load(std::istream& stream) { Read(stream); }
};

extern template struct hbOutputFSMSpecification<unsigned char, unsigned char, unsigned short>;

} // namespace misc
