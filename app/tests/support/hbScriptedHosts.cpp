/*
 * Implements the scripted prompt and message pump, and the folders the tests work in. Expected
 * boxes are queued by Expect, used up in order by Show, and any left over are reported by
 * VerifyAllShown.
 */
#include "app/tests/support/hbScriptedHosts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "foundation/hbTextConversion.h"

namespace apptest {

void ScriptedPrompt::Expect(const std::wstring& textPart, hbPromptAnswer answer) {
    m_expected.emplace_back(textPart, answer);
}

hbPromptAnswer ScriptedPrompt::Show(const hbPromptRequest& request) {
    shown.push_back(request);
    const std::string text = misc::WideToNarrow(request.text.GetText());
    if (m_expected.empty()) {
        ADD_FAILURE() << "unexpected box: " << text;
        return hbPromptAnswer::Cancel;
    }
    // Copied, not referenced, because the entry is removed from the queue next. A box with the
    // wrong text therefore still uses up its expectation, and the following box is compared with
    // the next one.
    const auto [part, answer] = m_expected.front();
    m_expected.pop_front();
    if (request.text.GetText().find(part) == std::wstring::npos) {
        ADD_FAILURE() << "box \"" << text << "\" where one with \"" << misc::WideToNarrow(part) << "\" was expected";
        return hbPromptAnswer::Cancel;
    }
    return answer;
}

void ScriptedPrompt::VerifyAllShown() const {
    for (const auto& expected : m_expected)
        ADD_FAILURE() << "box not shown: " << misc::WideToNarrow(expected.first);
}

void ScriptedPump::RunAt(int k, std::function<void()> callback) { m_callbacks.emplace_back(k, std::move(callback)); }

void ScriptedPump::Pump() {
    // Counted before the comparison, so k = 1 runs in the first call. Callbacks with the same k
    // run in the order they were added.
    ++calls;
    for (auto& [k, callback] : m_callbacks)
        if (k == calls)
            callback();
}

std::wstring RuntimeFolder() { return misc::NarrowToWide(HB_RUNTIME_DIR "/", -1); }
std::wstring FakeEngineFolder() { return misc::NarrowToWide(HB_FAKE_CALVEX_DIR "/", -1); }
std::wstring SamplesFolder() { return misc::NarrowToWide(HB_SOURCE_DIR "/samples/", -1); }

// The name is made of process id, suite and test, so every call within one test gives the same
// folder and deletes what an earlier call's user wrote there. It needs a running test, since
// current_test_info is null outside one.
std::wstring MakeTemporaryFolder() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("hb_app_" + std::to_string(::getpid()) + "_" + test->test_suite_name() + "_" +
                                    test->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.wstring() + L"/";
}

} // namespace apptest
