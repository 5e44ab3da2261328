#pragma once
// A grammar description as read from its text (the language is described in README.md).
//
// The description declares its actions (the table's output symbols, in table order), named
// byte classes, named rules (regular expressions over bytes whose atoms may fire actions on
// the byte that completes them) and the rule the scanner starts with. Parsing checks the
// whole description: every name is defined once and known where it is used, every action
// is declared and fired somewhere, classes are not empty, rules do not refer to themselves.
#include <bitset>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "build-tools/hbGrammarError.h"

namespace buildtools {

using ByteSet = std::bitset<256>;

struct Expression {
    enum class Kind {
        Bytes,       // one byte out of `bytes`
        Reference,   // the class or rule `name`
        Sequence,    // the items one after the other
        Choice,      // one of the items
        ZeroOrMore,  // items[0] any number of times
        OneOrMore,   // items[0] at least once
        Optional,    // items[0] or nothing
        Actions,     // items[0]; `actions` fire on the byte that completes it
    };
    Kind kind = Kind::Sequence;
    SourcePlace place;
    ByteSet bytes;
    std::string name;
    std::vector<Expression> items;
    std::vector<uint8_t> actions;          // symbol numbers, in firing order
    std::vector<std::string> actionNames;  // as written
};

struct ClassDefinition {
    SourcePlace place;
    ByteSet bytes;
};

struct RuleDefinition {
    SourcePlace place;
    Expression expression;
};

struct GrammarDescription {
    std::string fileName;
    std::vector<std::string> actions;  // symbol number = index; names without braces
    std::map<std::string, ClassDefinition> classes;
    std::map<std::string, RuleDefinition> rules;
    std::string start;                 // the rule the scanner starts with
    SourcePlace startPlace;
};

// Reads and checks a description. fileName is used in messages only.
// Raises misc::hbException (code 0, "file:line:column: ...") on the first fault.
GrammarDescription ParseGrammarDescription(const std::string& text, const std::string& fileName);

// Reads a description from a file; a file that cannot be read raises an error naming it.
GrammarDescription ReadGrammarDescription(const std::string& path);

} // namespace buildtools
