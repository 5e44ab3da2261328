/*
 * Lets tests drive the file interpreter without a real job: input is written to a temporary
 * folder, parsed, and the outcome read from recorded members. One interpreter replaces the
 * handlers and stores statements, the other keeps the real handlers and captures the log. Both can
 * run on the embedded grammar table, and both pass their log lines through LogText, so tests
 * compare bare texts.
 */
#include "nc/tests/InterpreterTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "foundation/hbTextConversion.h"
#include "nc/grammar/ncParserSpec.h"

namespace nctest {

// A given path leaves memorySpec alone, so the table then comes from that file.
TestInterpreter::TestInterpreter(const std::wstring& specFile) : hbNCFileInterpreter(specFile, L"") {
    if (specFile.empty()) {
        memorySpec = CalvexUtil::embeddedParserSpec;
        memorySpecSize = static_cast<uint32_t>(CalvexUtil::embeddedParserSpecSize);
    }
}

void TestInterpreter::HandleMove(const CalvexUtil::hbMoveInstruction& i) {
    handled.push_back(i);
    // Stores the current move as it stands at this statement, since later statements may change
    // it.
    moves.push_back(currentMove);
}

void TestInterpreter::HandleEngagementOutputFile(const CalvexUtil::hbEngagementOutputFileDefInstruction& i) {
    handled.push_back(i);
    engagementOutput = true;
}

void TestInterpreter::HandleEngagementPrecision(const CalvexUtil::hbEngagementPrecisionDefInstruction& i) {
    handled.push_back(i);
    engagementPrecision = i.GetPrecision();
}

std::wstring LogText(const std::wstring& line) {
    const std::size_t tab = line.find(L"):\t ");
    // Skips the four characters of the mark; a line without a frame is kept whole.
    std::wstring text = tab == std::wstring::npos ? line : line.substr(tab + 4);
    if (!text.empty() && text.back() == L'\n')
        text.pop_back();
    return text;
}

void TestInterpreter::WriteLog(const std::wstring& line) {
    logLines.push_back(line);
    log.push_back(LogText(line));
}

HandlingInterpreter::HandlingInterpreter() : hbNCFileInterpreter(L"", L"") {
    memorySpec = CalvexUtil::embeddedParserSpec;
    memorySpecSize = static_cast<uint32_t>(CalvexUtil::embeddedParserSpecSize);
}

void HandlingInterpreter::WriteLog(const std::wstring& line) { log.push_back(LogText(line)); }

std::string MakeTempFolder() {
    // mkdtemp makes the name unique, also against the same test run at once by another build.
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string pattern = (std::filesystem::path(testing::TempDir()) /
                           ("nc_" + std::string(info ? info->name() : "test") + "_XXXXXX"))
                              .string();
    // mkdtemp replaces the six X in place, so it needs the writable buffer, and pattern then holds
    // the real name.
    if (!mkdtemp(pattern.data()))
        ADD_FAILURE() << "mkdtemp failed for " << pattern;
    return pattern;
}

std::wstring WriteFile(const std::string& folder, const std::string& name, const std::string& bytes) {
    const std::string path = folder + "/" + name;
    // Binary mode keeps CR LF and zero bytes exactly as given.
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return misc::NarrowToWide(path.c_str(), -1);
}

} // namespace nctest
