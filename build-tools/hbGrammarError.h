#pragma once
// Places in a grammar description and the error that points at them.
//
// Every fault of a description (syntax, an unknown name, an ambiguity found while the
// automaton is built, a table that the format cannot hold) is raised as misc::hbException
// with code 0 and a message that starts with "file:line:column: " when a place is known.
// Lines and columns count from 1; a column counts bytes.
#include <cstdint>
#include <string>

namespace buildtools {

struct SourcePlace {
    std::string file;
    uint32_t line = 0;    // 0: no place (the message names the file alone)
    uint32_t column = 0;
};

// "file:line:column", or "file" when the place has no line.
std::string PlaceText(const SourcePlace& place);

// Raises misc::hbException, code 0, "<place>: <what>".
[[noreturn]] void ThrowGrammarError(const SourcePlace& place, const std::string& what);

// Raises misc::hbException, code 0, with the message as given.
[[noreturn]] void ThrowGrammarError(const std::string& what);

// A byte as it is shown in messages and debug names: 'a' for the printable bytes
// 0x20 to 0x7E (with \' and \\ escaped), '\t', '\n', '\r', else 0xHH.
std::string ByteText(uint8_t byte);

// Bytes shown between double quotes: \" \\ \t \n \r escaped, other non-printable bytes as \xHH.
std::string QuotedBytes(const std::string& bytes);

} // namespace buildtools
