/*
 * Runs the automatic test sequence against a recording engine and a scripted host and checks the
 * order of calls and the bytes of the results file. A list file names the mode in its first line
 * and a job in each further one; for every job the run opens, draws, reads the memory, simulates,
 * and appends a row. Host and engine calls go into one shared event list, so their relative order
 * can be compared. The document's running flag spans the whole run: it refuses a second start and
 * must be cleared on each way out, including an exception.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/hbAutomaticTesting.h"
#include "app/hbDocument.h"
#include "app/tests/support/hbScriptedHosts.h"
#include "engine/api/testing/hbRecordingEngine.h"
#include "foundation/hbException.h"

namespace {

using Events = std::vector<std::string>;

// Decimal comma, digits grouped in threes by a dot.
class CommaPunct : public std::numpunct<wchar_t> {
protected:
    wchar_t do_decimal_point() const override { return L','; }
    wchar_t do_thousands_sep() const override { return L'.'; }
    // The character's value 3 is the group size and it repeats, so 123456789 is written as
    // 123.456.789.
    std::string do_grouping() const override { return "\3"; }
};

// Scripted program side: every call is an event; the simulation time and the memory of the
// k-th test are times[k] and memory[k], starting over after the last.
class ScriptedTestingHost : public hbAutomaticTestingHost {
public:
    // Both arguments are kept by reference, so OpenFile sees the running flag as it stands at the
    // moment of the call.
    explicit ScriptedTestingHost(Events& events, const bool& runningFlag) : m_events(events), m_running(runningFlag) {}
    std::wstring ChooseListFile() override {
        m_events.push_back("Choose");
        // An empty path, the default, plays the part of a cancelled choice.
        return listPath;
    }
    void OpenFile(const std::wstring& path) override {
        m_events.push_back("Open " + std::string(path.begin(), path.end()) + (m_running ? " (running)" : ""));
    }
    void DrawScene() override { m_events.push_back("Draw"); }
    void Play() override {
        m_events.push_back("Play");
        // Most tests set no hook, and calling an empty std::function would throw.
        if (onPlay)
            onPlay();
    }
    void Fast() override { m_events.push_back("Fast"); }
    // Reading the time moves on to the next test, so the memory of a test has to be read before
    // its time. In the other order each row would carry the memory of the following job.
    double TimerSeconds() override { return times[m_tests++ % times.size()]; }
    uint64_t MemoryInUse() override {
        m_events.push_back("Memory");
        return memory[m_tests % memory.size()];
    }

    std::wstring listPath;
    std::vector<double> times{1234.5, 0.25, 2};
    // The three values cover grouping: two separators, one separator, and 999, which gets none.
    std::vector<uint64_t> memory{123456789, 1000, 999};
    std::function<void()> onPlay;

private:
    Events& m_events;
    const bool& m_running;
    size_t m_tests = 0;
};

std::string ReadBytes(const std::wstring& path) {
    // Binary mode keeps the byte order mark and the carriage returns as they are in the file.
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// UTF-16LE bytes of ASCII text.
std::string Utf16le(const std::string& text) {
    std::string bytes;
    for (char c : text) {
        bytes += c;
        // The high byte follows the low one and is zero, which holds for ASCII characters only.
        bytes += '\0';
    }
    return bytes;
}

class AutomaticTestingRun : public ::testing::Test {
protected:
    AutomaticTestingRun() {
        // Copies each engine call into the host's event list, which gives one sequence across both
        // sides.
        engine.SetObserver([this](const std::string&) { events.push_back(engine.GetCalls().back()); });
        // One data model answer serves one run, and the six precision answers serve two runs of
        // three files. A test that runs again and needs the model scripts another.
        engine.Answer("GetDataModel", int32_t(3));
        for (int i = 0; i < 6; ++i)
            engine.Answer("GetPrecision", 0.1f);
        folder = apptest::MakeTemporaryFolder();
    }
    void TearDown() override { prompt.VerifyAllShown(); }

    // Besides writing the file it makes it the host's choice. Parent folders are created because a
    // name may contain one, such as D.old/list.txt.
    std::wstring WriteList(const std::wstring& name, const std::string& bytes) {
        const std::wstring path = folder + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(std::filesystem::path(path), std::ios::binary) << bytes;
        host.listPath = path;
        return path;
    }
    // The locale takes ownership of the facet, so the new needs no delete. It gives the numbers a
    // form that differs from the classic one.
    void Run() { AutomaticTesting(document, engine, host, prompt, pump, std::locale(std::locale::classic(), new CommaPunct)); }

    apptest::ScriptedPrompt prompt;
    apptest::ScriptedFrame frame;
    apptest::ScriptedViews views;
    apptest::ScriptedPump pump;
    CCalvexApplicationSampleDoc document{prompt, frame, views};
    CalvexTesting::RecordingEngine engine;
    Events events;
    // Must stay below events and document, since it binds references to them while the members are
    // initialised in order.
    ScriptedTestingHost host{events, document.automaticTestRunning};
    std::wstring folder;
};

} // namespace

TEST_F(AutomaticTestingRun, PlayListAppendsModeHeaderAndOneRowPerFileAndASecondRunAppendsItsOwnBlock) {
    WriteList(L"list.txt", "Play\n/jobs/a.nc\n/jobs/b.nc\n/jobs/c.nc\n");
    Run();
    // The data model is asked once for the run, the precision after each simulation.
    EXPECT_EQ(events, (Events{"Choose", "GetDataModel()",
                              "Open /jobs/a.nc (running)", "Draw", "Memory", "Play", "GetPrecision()",
                              "Open /jobs/b.nc (running)", "Draw", "Memory", "Play", "GetPrecision()",
                              "Open /jobs/c.nc (running)", "Draw", "Memory", "Play", "GetPrecision()"}));
    EXPECT_FALSE(document.automaticTestRunning);

    const std::string block = "Simulation Mode: Play\r\n"
                              "Testfile\tDataModel\tPrecision\tSimulation_Time_Play_Mode (sec)\tMemory After Load (bytes)\r\n"
                              "/jobs/a.nc\t2\t0,10000000\t1.234,50000000\t123.456.789\r\n"
                              "/jobs/b.nc\t2\t0,10000000\t0,25000000\t1.000\r\n"
                              "/jobs/c.nc\t2\t0,10000000\t2,00000000\t999\r\n";
    const std::wstring results = folder + L"listTestResults.txt";
    EXPECT_EQ(ReadBytes(results), "\xFF\xFE" + Utf16le(block));

    engine.Answer("GetDataModel", int32_t(3));
    ScriptedTestingHost again(events, document.automaticTestRunning);
    again.listPath = host.listPath;
    AutomaticTesting(document, engine, again, prompt, pump, std::locale(std::locale::classic(), new CommaPunct));
    // The second run appends mode line, header and rows again, but the byte order mark stands only
    // at the start of the file.
    EXPECT_EQ(ReadBytes(results), "\xFF\xFE" + Utf16le(block) + Utf16le(block));
}

TEST_F(AutomaticTestingRun, FastModeFromAUtf16ListWithAnEmptyLineAndNoFinalLineBreak) {
    WriteList(L"list.txt", "\xFF\xFE" + Utf16le("FF\r\n/jobs/a.nc\r\n\r\n/jobs/b.nc"));
    Run();
    // The empty line opens nothing, and the last job runs although no line break ends it.
    EXPECT_EQ(events, (Events{"Choose", "GetDataModel()", "Open /jobs/a.nc (running)", "Draw", "Memory", "Fast",
                              "GetPrecision()", "Open /jobs/b.nc (running)", "Draw", "Memory", "Fast", "GetPrecision()"}));
}

TEST_F(AutomaticTestingRun, AModeOtherThanPlayOrFFShowsTheBoxAfterTheFirstFileAndWritesNoRow) {
    // The mode is compared exactly: lower case, a trailing blank and an empty line are all
    // refused.
    for (const char* mode : {"play", "ff", "Play ", ""}) {
        SCOPED_TRACE(mode);
        events.clear();
        WriteList(L"list.txt", std::string(mode) + "\n/jobs/a.nc\n/jobs/b.nc\n");
        prompt.Expect(L"No simulation mode defined. Please set Play for play-mode and FF for ff-mode as header in "
                      L"automatic testfile! ");
        Run();
        EXPECT_EQ(prompt.shown.back().text.GetText(),
                  L"No simulation mode defined. Please set Play for play-mode and FF for ff-mode as header in "
                  L"automatic testfile! ");
        // The mode is examined only when the simulation is due, so the first job has already been
        // opened, drawn and measured. The second is not touched.
        EXPECT_EQ(events, (Events{"Choose", "GetDataModel()", "Open /jobs/a.nc (running)", "Draw", "Memory"}));
        EXPECT_FALSE(document.automaticTestRunning);
        EXPECT_FALSE(std::filesystem::exists(folder + L"listTestResults.txt"));
    }
}

TEST_F(AutomaticTestingRun, TheResultsNameIsCutAtTheFirstDotOfTheWholePath) {
    // A dot in the temporary folder's own path would move the cut there and make the checks below
    // meaningless.
    ASSERT_EQ(folder.find(L'.'), std::wstring::npos) << "the temporary folder must hold no dot";
    EXPECT_EQ(AutomaticTestResultsPath(L"/tests/list.txt"), L"/tests/listTestResults.txt");
    EXPECT_EQ(AutomaticTestResultsPath(L"/tests/list"), L"");
    WriteList(L"D.old/list.txt", "Play\n/jobs/a.nc\n");
    Run();
    // In D.old/list.txt the first dot follows the D, so the results land beside the D.old folder
    // and not in it.
    EXPECT_TRUE(std::filesystem::exists(folder + L"DTestResults.txt"));
    EXPECT_FALSE(std::filesystem::exists(folder + L"D.old/listTestResults.txt"));
}

TEST_F(AutomaticTestingRun, RowsThatCannotBeWrittenAreLostWithALineOnStandardError) {
    ASSERT_EQ(folder.find(L'.'), std::wstring::npos) << "the temporary folder must hold no dot";
    const struct {
        const char* name;
        std::wstring list;
        std::string message;
    } cases[] = {
        {"no dot", L"list", "has no \".\""},
        {"results path is a folder", L"list.txt", "cannot be written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder occupies the results name, so the file cannot be opened for writing. For the
        // list without a dot this does not matter, as no results path can be formed from it.
        std::filesystem::create_directories(std::filesystem::path(folder + L"listTestResults.txt"));
        WriteList(c.list, "Play\n/jobs/a.nc\n");
        ::testing::internal::CaptureStderr();
        Run();
        const std::string error = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(error.find("ZPS: automatic testing: the row of /jobs/a.nc is lost"), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST_F(AutomaticTestingRun, CancellingTheListChoiceRunsNothing) {
    Run();
    // Not even the data model is requested, so the run ends before it reaches the engine.
    EXPECT_EQ(events, Events{"Choose"});
    EXPECT_FALSE(document.automaticTestRunning);
}

TEST_F(AutomaticTestingRun, AStartWhileARunIsInProgressIsRefusedAndLeavesTheRunning) {
    WriteList(L"list.txt", "Play\n/jobs/a.nc\n");
    // The key arrives again through the message pump of the first run's simulation.
    host.onPlay = [this] {
        Events inner;
        ScriptedTestingHost second(inner, document.automaticTestRunning);
        AutomaticTesting(document, engine, second, prompt, pump);
        // The inner start gives up before it asks for a list. It must also leave the flag set,
        // because the outer run is still going and clears it itself.
        EXPECT_TRUE(inner.empty());
        EXPECT_TRUE(document.automaticTestRunning);
    };
    Run();
    EXPECT_FALSE(document.automaticTestRunning);
    EXPECT_TRUE(std::filesystem::exists(folder + L"listTestResults.txt"));
}

TEST_F(AutomaticTestingRun, AnErrorEndsTheRunAndClearsTheRunningFlag) {
    WriteList(L"list.txt", "Play\n/jobs/a.nc\n");
    host.onPlay = [] { throw misc::hbException(20001, misc::hbString(L"play failed")); };
    EXPECT_THROW(Run(), misc::hbException);
    EXPECT_FALSE(document.automaticTestRunning);
    // A list that cannot be read.
    host.listPath = folder + L"missing.txt";
    // A failure before the first job, while the list is read, must clear the flag just as one in
    // mid-simulation does.
    EXPECT_THROW(Run(), misc::hbException);
    EXPECT_FALSE(document.automaticTestRunning);
}

TEST_F(AutomaticTestingRun, DataModelCodes) {
    const struct {
        int32_t model;
        const char* code;
    } cases[] = {{2, "1"}, {3, "2"}, {1, "0"}, {0, "0"}, {4, "0"}};
    // Models 2 and 3 are written as 1 and 2, and the other values tried as 0. Each case has its
    // own engine and host, so the time starts at 1234.5 again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        CalvexTesting::RecordingEngine modelEngine;
        modelEngine.Answer("GetDataModel", c.model);
        // Runs append to the file, so a row of an earlier case could satisfy the search if the
        // file were kept.
        std::filesystem::remove(folder + L"listTestResults.txt");
        ScriptedTestingHost once(events, document.automaticTestRunning);
        once.listPath = WriteList(L"list.txt", "Play\nx\n");
        AutomaticTesting(document, modelEngine, once, prompt, pump, std::locale::classic());
        const std::string bytes = ReadBytes(folder + L"listTestResults.txt");
        // No precision answer is scripted here, which gives 0. The classic locale writes a decimal
        // point and no grouping.
        EXPECT_NE(bytes.find(Utf16le(std::string("x\t") + c.code + "\t0.00000000\t1234.50000000\t123456789\r\n")),
                  std::string::npos);
    }
}

TEST_F(AutomaticTestingRun, ThePauseServesTheMessagePumpAndNoPauseRunsBackToBack) {
    WriteList(L"list.txt", "Play\n/jobs/a.nc\n/jobs/b.nc\n");
    Run();
    EXPECT_EQ(pump.calls, 0);
    document.testBreakMs = 40;
    const auto start = std::chrono::steady_clock::now();
    Run();
    // Two jobs with a pause of 40 ms each take at least 80 ms, so the pause also follows the last
    // job. The steady clock is not affected by changes to the system time.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(80));
    EXPECT_GE(pump.calls, 2);
}

TEST(AutomaticTestingMemory, TheResidentSetSizeOfThisProcessIsReadAndGrowsWithTouchedMemory) {
    const uint64_t before = hbAutomaticTestingHost::ResidentSetBytes();
    EXPECT_GT(before, 1u << 20);
    // Filling the 64 MiB with ones touches its pages, which makes them resident. The check asks
    // for half of that, leaving room for memory released in the meantime.
    std::vector<char> block(64u << 20, 1);
    EXPECT_GE(hbAutomaticTestingHost::ResidentSetBytes(), before + (32u << 20));
    EXPECT_EQ(block[12345], 1);
}
