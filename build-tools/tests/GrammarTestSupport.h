#pragma once
// Shared helpers of the generator's tests.
#include <string>
#include <vector>

#include "GrammarTableReader.h"
#include "build-tools/hbGrammarTableWriter.h"

namespace buildtools::tests {

// The whole generator on a description given as text (named "test.grammar" in messages).
GrammarTable GenerateFromText(const std::string& description);

// The message of the misc::hbException that generating the description raises, or
// "(no error)".
std::string GenerationError(const std::string& description);

// Steps the input through the system's scanner (misc::hbSyntaxChecker) built on the table
// bytes, every symbol bound by name; the trace has the form of RunTable's.
std::string RunScanner(const std::vector<uint8_t>& table, const std::string& input);

// A description that fires `lists` different two-action lists (at most 256), each on a
// byte of its own.
std::string DescriptionWithLists(int lists);

std::vector<uint8_t> ReadFileBytes(const std::string& path);

// The folder of the test data (the environment's HB_TEST_DATA, else the working folder).
std::string TestDataPath(const std::string& name);

} // namespace buildtools::tests
