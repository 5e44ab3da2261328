/*
 * Serializes a description of a scanner table, or lists of debug names, into the binary layout
 * that the scanner tests feed to the readers. A test fills in the public fields and calls Bytes,
 * which writes header, extra classes, transitions, outputs and symbol names in that order. Nothing
 * is checked on the way, so a test can write a malformed table as easily as a valid one. The
 * static writers also serve tests that put raw bytes together by hand.
 */
#pragma once
// Builds scanner tables and debug-symbol files byte by byte for tests.
#include <cstdint>
#include <string>
#include <vector>

struct ScannerTableBuilder {
    struct Transition {
        uint16_t from;
        uint16_t cls;
        uint16_t to;
    };
    struct Output {
        uint16_t from;
        uint16_t cls;
        std::vector<uint8_t> symbols;
    };

    uint32_t stateCount = 1;
    uint16_t startState = 0;
    uint16_t endState = 0;
    uint16_t errorState = 0;
    // Class numbers below 256 stand for the byte itself. Entry i of this list is class 256 + i, so
    // the second one is 257.
    std::vector<std::vector<uint8_t>> extraClasses;
    std::vector<Transition> transitions;
    std::vector<Output> outputs;
    std::vector<std::string> symbols;

    std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> out;
        U32(out, stateCount);
        U16(out, startState);
        U16(out, endState);
        U16(out, errorState);
        U32(out, static_cast<uint32_t>(extraClasses.size()));
        for (const auto& c : extraClasses) {
            U32(out, static_cast<uint32_t>(c.size()));
            out.insert(out.end(), c.begin(), c.end());
        }
        U32(out, static_cast<uint32_t>(transitions.size()));
        for (const Transition& t : transitions) {
            U16(out, t.from);
            U16(out, t.cls);
            U16(out, t.to);
        }
        U32(out, static_cast<uint32_t>(outputs.size()));
        for (const Output& o : outputs) {
            U16(out, o.from);
            U16(out, o.cls);
            // The list length takes one byte, so keep a list to 255 symbols or the count wraps.
            out.push_back(static_cast<uint8_t>(o.symbols.size()));
            out.insert(out.end(), o.symbols.begin(), o.symbols.end());
        }
        U32(out, static_cast<uint32_t>(symbols.size()));
        for (const std::string& s : symbols)
            Name(out, s);
        return out;
    }

    static void U16(std::vector<uint8_t>& out, uint32_t v) {
        // Low byte first: 258 is written as 2, 1.
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    }
    static void U32(std::vector<uint8_t>& out, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    static void Name(std::vector<uint8_t>& out, const std::string& s) {
        out.insert(out.end(), s.begin(), s.end());
        out.push_back(0);
    }
};

// A debug-symbol file: the 256 byte names, then the state names.
inline std::vector<uint8_t> DebugSymbolBytes(const std::vector<std::string>& byteNames,
                                             const std::vector<std::string>& stateNames) {
    std::vector<uint8_t> out;
    // No count precedes the byte names, so a reader finds the state count only if there are
    // exactly 256 of them.
    for (const std::string& n : byteNames)
        ScannerTableBuilder::Name(out, n);
    ScannerTableBuilder::U32(out, static_cast<uint32_t>(stateNames.size()));
    for (const std::string& n : stateNames)
        ScannerTableBuilder::Name(out, n);
    return out;
}

// Byte names "b0" .. "b255", with "LF" for 10.
inline std::vector<std::string> StandardByteNames() {
    std::vector<std::string> names;
    for (int b = 0; b < 256; ++b)
        names.push_back(b == 10 ? "LF" : "b" + std::to_string(b));
    return names;
}
