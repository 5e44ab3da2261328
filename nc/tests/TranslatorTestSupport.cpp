/*
 * Builds a fresh translator from the embedded parser table for each fixture, drives it with text
 * or a single named action, and lets tests read the outcome from the recording interpreter.
 */
#include "nc/tests/TranslatorTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/scanner/hbMemoryStream.h"
#include "nc/grammar/ncParserSpec.h"

namespace nctest {

namespace {

// Keeps the stream alive only while the translator loads its table.
CalvexUtil::hbNCBinaryTranslator MakeTranslator(CalvexUtil::hbNCInterpreter& interpreter) {
    imemstream table(CalvexUtil::embeddedParserSpec, CalvexUtil::embeddedParserSpecSize);
    return CalvexUtil::hbNCBinaryTranslator(table, L"", interpreter);
}

} // namespace

// The interpreter member is declared before the translator, so it is already constructed when
// MakeTranslator takes a reference to it; swapping the two declarations would break that.
TranslatorFixture::TranslatorFixture() : translator(MakeTranslator(interpreter)) {}

void TranslatorFixture::Run(const std::string& text) {
    for (char c : text)
        translator.Step(static_cast<uint8_t>(c));
}

void TranslatorFixture::Fire(const std::string& action) {
    for (const auto& known : CalvexUtil::hbNCBinaryTranslator::GetActions()) {
        if (action == known.name) {
            (translator.*known.function)();
            return;
        }
    }
    throw std::logic_error("no action " + action);
}

CalvexUtil::hbNCCurrentInstruction TranslateOne(const std::string& text) {
    TranslatorFixture f;
    f.Run(text);
    EXPECT_EQ(f.interpreter.received.size(), 1u) << text;
    // EXPECT_EQ records a failure but does not stop the function, so the empty list has to be
    // caught before front() is called.
    if (f.interpreter.received.empty())
        return {};
    return f.interpreter.received.front().instruction;
}

std::vector<std::string> EmbeddedTableActionNames() {
    imemstream table(CalvexUtil::embeddedParserSpec, CalvexUtil::embeddedParserSpecSize);
    misc::hbScannerTable scanner;
    scanner.LoadOptimized(table);
    std::vector<std::string> names;
    // Dropping the first and last character turns "{Move}" into "Move"; an empty symbol name would
    // make substr throw.
    for (const std::string& symbol : scanner.symbolNames)
        names.push_back(symbol.substr(1, symbol.size() - 2));
    return names;
}

} // namespace nctest
