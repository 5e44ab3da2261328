/*
 * Parses a binary scanner table into one output list per (state, byte) pair plus the symbol names.
 * The file, stream and file-name entry points wrap their input in a table source and end in the
 * one Read that does the parsing. That Read takes the transitions, the output entries and the
 * symbol names in data order and keeps them in locals. The fields are replaced only after the last
 * check, so malformed data leaves the previous table in place.
 */
#include "foundation/scanner/hbOutputFSMSpecification.h"

#include "foundation/files/hbFileAccess.h"
#include "foundation/hbTextConversion.h"
#include "foundation/scanner/hbTableSource.h"

namespace misc {

namespace {

std::string Number(uint64_t value) { return std::to_string(value); }

} // namespace

template <class InputSymbol, class OutputSymbol, class State>
void hbOutputFSMSpecification<InputSymbol, OutputSymbol, State>::Read(std::FILE* file) {
    detail::hbFileTableSource source(file, "Scanner table file");
    Read(source);
}

template <class InputSymbol, class OutputSymbol, class State>
void hbOutputFSMSpecification<InputSymbol, OutputSymbol, State>::Read(std::istream& stream) {
    detail::hbStreamTableSource source(stream, "Scanner table");
    Read(source);
}

template <class InputSymbol, class OutputSymbol, class State>
void hbOutputFSMSpecification<InputSymbol, OutputSymbol, State>::Read(detail::hbTableSource& source) {
    hbFSMSpecification<InputSymbol, State> header;
    hbCharacterClasses classes;
    header.ReadTransitions(source, classes);
    const uint32_t n = header.stateCount;

    const uint32_t entryTotal = source.ReadU32("the output entry count");
    // The count is widened before the multiplication, so the product is computed in std::size_t.
    // Entries that no output entry names keep an empty list.
    std::vector<std::vector<OutputSymbol>> lists(std::size_t{n} * 256);
    uint32_t entryCount = 0;
    // Each entry whose largest symbol number beats all before it; once the symbol count is
    // known, the first of them at or above it is the first entry that names a missing symbol.
    struct Record {
        uint8_t symbol;
        std::string where;
    };
    // Holds running maxima: symbols 3, 1, 7, 5 leave records for 3 and 7, and a symbol count of 4
    // then blames the entry with the 7. Since the byte values strictly rise, there are at most 256
    // records.
    std::vector<Record> records;
    for (uint32_t i = 0; i < entryTotal; ++i) {
        const uint64_t offset = source.GetOffset();
        const std::string what = "output entry " + Number(i) + " of " + Number(entryTotal);
        const uint32_t from = source.ReadU16(what);
        const uint32_t cls = source.ReadU16(what);
        const uint8_t count = source.ReadU8(what);
        std::vector<uint8_t> symbols = source.ReadByteList(count, what);
        auto where = [&] { return "output entry " + Number(i) + " (at byte " + Number(offset) + "): "; };
        // Both range checks must come before the loops below, which index the classes and the
        // lists unchecked.
        if (from >= n)
            source.Fail(where() + "the from state " + Number(from) + " is not below the state count " + Number(n));
        if (cls >= classes.size())
            source.Fail(where() + "the class " + Number(cls) + " is not below the class count " +
                        Number(classes.size()));
        for (uint8_t symbol : symbols)
            if (records.empty() || symbol > records.back().symbol)
                records.push_back({symbol, where()});
        // A later entry for the same state and byte replaces the earlier list. A class of 3 bytes
        // fills 3 lists and adds 3 to entryCount, replaced lists included.
        for (uint8_t b : classes[cls])
            lists[std::size_t{from} * 256 + b].assign(symbols.begin(), symbols.end());
        entryCount += static_cast<uint32_t>(classes[cls].size());
    }

    const uint32_t symbolTotal = source.ReadU32("the symbol count");
    std::vector<std::string> names;
    for (uint32_t s = 0; s < symbolTotal; ++s)
        names.push_back(source.ReadName("symbol name " + Number(s) + " of " + Number(symbolTotal)));
    for (const Record& record : records)
        if (record.symbol >= symbolTotal)
            source.Fail(record.where + "the symbol number " + Number(record.symbol) +
                        " is not below the symbol count " + Number(symbolTotal));

    // Keep every step that can reject the data above this point. The base fields need this->
    // because the base class depends on the template parameters.
    this->stateCount = header.stateCount;
    this->startState = header.startState;
    this->endState = header.endState;
    this->errorState = header.errorState;
    this->transitionEntryCount = header.transitionEntryCount;
    this->transitions = std::move(header.transitions);
    symbolCount = symbolTotal;
    outputEntryCount = entryCount;
    outputLists = std::move(lists);
    symbolNames = std::move(names);
}

template <class InputSymbol, class OutputSymbol, class State>
void hbOutputFSMSpecification<InputSymbol, OutputSymbol, State>::Load(const std::wstring& fileName) {
    detail::UniqueFile file = detail::OpenFileForReading(fileName, "rb");
    if (!file)
        return;
    detail::hbFileTableSource source(file.get(), "Scanner table file '" + WideToNarrow(fileName) + "'");
    Read(source);
}

// The member definitions are in this source file, so another set of type arguments needs its own
// instantiation here to link.
template struct hbOutputFSMSpecification<unsigned char, unsigned char, unsigned short>;

} // namespace misc
