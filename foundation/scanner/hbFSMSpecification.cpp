/*
 * Reads the transition part of a scanner table, and the optional debug names, from a file or a
 * stream. The public overloads only wrap their input in a table source with a label for error
 * messages; the overloads taking that source do the work. Both readers build their results in
 * local variables, check them as they go and move them into the object at the end, so a throw
 * midway leaves the old contents in place. ReadTransitions stops right after the last transition,
 * leaving the source positioned at the output entries.
 */
#include "foundation/scanner/hbFSMSpecification.h"

#include <algorithm>

#include "foundation/files/hbFileAccess.h"
#include "foundation/hbTextConversion.h"
#include "foundation/scanner/hbTableSource.h"

namespace misc {

namespace {

std::string Number(uint64_t value) { return std::to_string(value); }

} // namespace

std::string ReadNulTerminatedString(std::FILE* file) {
    detail::hbFileTableSource source(file, "Name");
    return source.ReadName("the name");
}

std::string ReadNulTerminatedString(std::istream& stream) {
    detail::hbStreamTableSource source(stream, "Name");
    return source.ReadName("the name");
}

template <class InputSymbol, class State>
void hbFSMSpecification<InputSymbol, State>::ReadTransitions(std::FILE* file, hbCharacterClasses& classes) {
    detail::hbFileTableSource source(file, "Scanner table file");
    ReadTransitions(source, classes);
}

template <class InputSymbol, class State>
void hbFSMSpecification<InputSymbol, State>::ReadTransitions(std::istream& stream, hbCharacterClasses& classes) {
    detail::hbStreamTableSource source(stream, "Scanner table");
    ReadTransitions(source, classes);
}

// Works in four stages: header, class lists, transition records, table. The records are kept as
// raw bytes and checked first, so the large table is allocated only for input that has passed each
// check.
template <class InputSymbol, class State>
void hbFSMSpecification<InputSymbol, State>::ReadTransitions(detail::hbTableSource& source,
                                                              hbCharacterClasses& classes) {
    const uint32_t n = source.ReadU32("the state count");
    // With no states, no header state could be valid, since each must be below the count.
    if (n == 0)
        source.Fail("the state count is 0; a table needs at least one state");
    if (n > kMaxStates)
        source.Fail("the state count " + Number(n) + " is larger than " + Number(kMaxStates) +
                    ", the most that 16-bit state numbers can name");
    const State start = source.ReadU16("the start state");
    const State end = source.ReadU16("the end state");
    const State error = source.ReadU16("the error state");
    const struct {
        const char* name;
        State state;
    } header[] = {{"start", start}, {"end", end}, {"error", error}};
    // These numbers later index tables without a further check, so each must name an existing
    // state. With 5 states the valid numbers are 0 to 4.
    for (const auto& h : header)
        if (h.state >= n)
            source.Fail(std::string("the ") + h.name + " state " + Number(h.state) +
                        " is not below the state count " + Number(n));

    const uint32_t extraCount = source.ReadU32("the extra class count");
    if (extraCount > kMaxExtraClasses)
        source.Fail("the extra class count " + Number(extraCount) + " is larger than " +
                    Number(kMaxExtraClasses) + ", the most that 16-bit class numbers can name");
    // The single bytes fill places 0 to 255, so a class number from a record is directly an index
    // here: class 65 is the list holding byte 65, and class 258 is extra class 2.
    hbCharacterClasses list(256);
    for (unsigned b = 0; b < 256; ++b)
        list[b].push_back(static_cast<uint8_t>(b));
    for (uint32_t j = 0; j < extraCount; ++j) {
        const std::string what = "extra class " + Number(j) + " (class " + Number(256 + j) + ")";
        const uint32_t length = source.ReadU32("the length of " + what);
        list.push_back(source.ReadByteList(length, what));
    }
    const uint64_t classCount = list.size();

    // Computed in 64 bits because doubling a 32-bit count can overflow. With 10 transitions at
    // most 3 + 20 = 23 states can be named.
    const uint32_t transitionCount = source.ReadU32("the transition count");
    // A state that neither the header nor a transition names is a row of error states that no
    // byte can reach; a table is allowed no more states than its bytes name, so that what it
    // allocates (N x 256 entries here, and as many output lists in the next layer) is bounded
    // by its size: a 26-byte table cannot claim 65,536 states.
    const uint64_t namedStates = 3 + 2 * uint64_t{transitionCount};
    if (n > namedStates)
        source.Fail("the state count " + Number(n) + " is larger than the " + Number(namedStates) +
                    " states that the header and the " + Number(transitionCount) + " transitions can name");
    // Transitions are cheap (6 bytes) and each can name two states, so the bound above still
    // lets a table of 200 KB claim 65,535 states, about 430 MiB unpacked. No grammar of the
    // program comes near the cap (the process-definition grammar has under 1,000 states).
    if (n > kMaxTableStates)
        source.Fail("the state count " + Number(n) + " is larger than " + Number(kMaxTableStates) +
                    ", the most states a scanner table may have");
    // The records are read (in pieces, so a count larger than the data allocates no more than
    // the data holds) and checked before the table is made.
    constexpr uint32_t kPiece = 4096;
    std::vector<uint8_t> records;
    for (uint32_t first = 0; first < transitionCount; first += kPiece) {
        const uint32_t count = std::min(kPiece, transitionCount - first);
        // Taken before the read, so that a message can give the place of a record: the third
        // record of a piece that begins at byte 100 is at byte 112.
        const uint64_t pieceOffset = source.GetOffset();
        const std::size_t begin = records.size();
        records.resize(begin + std::size_t{count} * 6);
        // Taken after the resize, which may move the storage.
        uint8_t* buffer = records.data() + begin;
        const std::size_t got = source.ReadAvailable(buffer, std::size_t{count} * 6);
        // A short read is reported by the record it breaks off in. If 14 bytes arrive, two records
        // are whole, the third is named and 2 of its 6 bytes were present.
        if (got < std::size_t{count} * 6)
            source.FailShort("transition " + Number(first + got / 6) + " of " + Number(transitionCount), 6,
                             got % 6);
        for (uint32_t i = 0; i < count; ++i) {
            const uint8_t* record = buffer + std::size_t{i} * 6;
            // Putting the number together from bytes gives the file's little-endian value on a
            // machine of either byte order: 0x34, 0x12 becomes 0x1234.
            const uint32_t from = record[0] | (record[1] << 8);
            const uint32_t cls = record[2] | (record[3] << 8);
            const uint32_t to = record[4] | (record[5] << 8);
            auto where = [&] {
                return "transition " + Number(first + i) + " (at byte " + Number(pieceOffset + i * 6) + "): ";
            };
            // All three numbers are checked here because the second pass uses them as indexes, or
            // stores them as next states, without looking again.
            if (from >= n)
                source.Fail(where() + "the from state " + Number(from) + " is not below the state count " + Number(n));
            if (cls >= classCount)
                source.Fail(where() + "the class " + Number(cls) + " is not below the class count " +
                            Number(classCount));
            if (to >= n)
                source.Fail(where() + "the to state " + Number(to) + " is not below the state count " + Number(n));
        }
    }

    // Filling with the error state first covers each pair that no transition names.
    std::vector<State> table(std::size_t{n} * 256, error);
    uint32_t entryCount = 0;
    // The records are applied in file order, which is what lets a later transition replace an
    // earlier one. One record writes an entry for each byte of its class: from state 2, a class
    // holding bytes 48 and 49 sets entries 560 and 561.
    for (std::size_t offset = 0; offset < records.size(); offset += 6) {
        const uint8_t* record = records.data() + offset;
        const uint32_t from = record[0] | (record[1] << 8);
        const uint32_t cls = record[2] | (record[3] << 8);
        const uint32_t to = record[4] | (record[5] << 8);
        const std::vector<uint8_t>& bytes = list[cls];
        for (uint8_t b : bytes)
            table[std::size_t{from} * 256 + b] = static_cast<State>(to);
        // Adds the length of the class, and nothing is taken back when a later record replaces an
        // entry, so this is not the number of distinct filled entries.
        if (to != error)
            entryCount += static_cast<uint32_t>(bytes.size());
    }

    // Nothing before this point changes the object or the caller's class list. Keep code that can
    // throw above this line.
    stateCount = n;
    startState = start;
    endState = end;
    errorState = error;
    transitionEntryCount = entryCount;
    transitions = std::move(table);
    classes = std::move(list);
}

template <class InputSymbol, class State>
void hbFSMSpecification<InputSymbol, State>::LoadDebugSymbols(const std::wstring& fileName) {
    detail::UniqueFile file = detail::OpenFileForReading(fileName, "rb");
    // The names are optional, so a missing file is no error and any names already present stay.
    if (!file)
        return;
    detail::hbFileTableSource source(file.get(), "Debug-symbol file '" + WideToNarrow(fileName) + "'");
    ReadDebugSymbols(source);
}

template <class InputSymbol, class State>
void hbFSMSpecification<InputSymbol, State>::ReadDebugSymbols(std::FILE* file) {
    detail::hbFileTableSource source(file, "Debug-symbol file");
    ReadDebugSymbols(source);
}

template <class InputSymbol, class State>
void hbFSMSpecification<InputSymbol, State>::ReadDebugSymbols(std::istream& stream) {
    detail::hbStreamTableSource source(stream, "Debug-symbol data");
    ReadDebugSymbols(source);
}

template <class InputSymbol, class State>
void hbFSMSpecification<InputSymbol, State>::ReadDebugSymbols(detail::hbTableSource& source) {
    std::vector<std::string> bytes;
    bytes.reserve(256);
    for (unsigned b = 0; b < 256; ++b)
        bytes.push_back(source.ReadName("the name of byte " + Number(b)));
    // The count is not used to reserve memory, so one larger than the data fails at the first
    // missing name instead of allocating for it.
    const uint32_t count = source.ReadU32("the state name count");
    std::vector<std::string> states;
    for (uint32_t s = 0; s < count; ++s)
        states.push_back(source.ReadName("the name of state " + Number(s) + " of " + Number(count)));
    // Replaced together, so byte and state names come from the same input.
    byteNames = std::move(bytes);
    stateNames = std::move(states);
}

// The member definitions are in this file, so other files link against this one instantiation,
// which the header declares extern.
template struct hbFSMSpecification<unsigned char, unsigned short>;

} // namespace misc
