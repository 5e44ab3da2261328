// The record player: opening a record, playing scripted entries on an injected clock, the
// aborting progress handler per entry, and the player loop's end of a run.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "app/tests/support/hbOpeningFixture.h"
#include "foundation/hbTextConversion.h"

namespace {

using Calls = std::vector<std::string>;

// Advances by a fixed step at every engine fetch and draw, so that the sums are known.
class ScriptedClock : public hbPlayerClock {
public:
    // Reading the clock does not move it. Time passes only where a test or the fixture's observer
    // adds to now.
    double GetSeconds() override { return now; }
    double now = 100;
};

// Hands the document a clock under test control and hooks the engine's calls, so that timing and
// call order can be checked exactly.
class RecordPlayerTest : public apptest::OpeningTest {
protected:
    RecordPlayerTest() {
        Document().playerClock = &clock;
        // The observer adds the fetch time while PlayNextRecord is being called, so the player
        // sees it at its next clock reading. It also copies the engine's latest call into the log
        // shared with the document's entries.
        engine.SetObserver([this](const std::string& name) {
            if (name == "PlayNextRecord")
                clock.now += fetchSeconds;
            log.push_back(engine.GetCalls().back());
        });
    }
    // Opens a record and queues its entries.
    void OpenRecord(const std::vector<std::wstring>& entries) {
        // The record is opened first and the log, status texts and redraw count are cleared last,
        // so a test sees only what playing causes. pump.calls is not reset, so tests on it must
        // work with differences.
        Document().OpenPlayer(misc::hbString(folder + L"run.csb"));
        for (const std::wstring& entry : entries)
            engine.Answer("PlayNextRecord", misc::hbString(entry));
        ClearLog();
        frame.statusTexts.clear();
        views.redraws = 0;
    }

    ScriptedClock clock;
    // 0.0625 is 1/16 and exact in binary, so sums of it carry no rounding error.
    double fetchSeconds = 0.0625;
};

} // namespace

TEST_F(RecordPlayerTest, OpeningARecordEmptiesTheJobAndStartsThePlayerAfresh) {
    Document().GetInterpreter().ncFilePath = misc::hbString(L"/jobs/part.nc");
    // These values stand for an earlier run. The open must reset the first two and leave
    // playerRunning alone.
    Document().playerStreamEnded = true;
    Document().playerTotalTime = 3;
    Document().playerRunning = true;
    const misc::hbString path(folder + L"run.csb");
    Document().OpenPlayer(path);
    EXPECT_EQ(engine.GetCalls({"OpenRecordPlayer"}), (Calls{"OpenRecordPlayer(\"" + path.ToNarrow() + "\")"}));
    // The simulation is reset before anything else is logged, so the reset comes ahead of the
    // engine's open call.
    EXPECT_EQ(Log().front(), "doc:InitSimulation");
    EXPECT_EQ(Document().GetInterpreter().ncFilePath.GetText(), L"");
    EXPECT_TRUE(Document().playerMode);
    EXPECT_EQ(Document().playerFile.GetText(), path.GetText());
    EXPECT_FALSE(Document().playerStreamEnded);
    EXPECT_EQ(Document().playerTotalTime, 0);
    EXPECT_TRUE(Document().playerRunning);  // not the open's to change
    EXPECT_GE(views.redraws, 1);
}

TEST_F(RecordPlayerTest, ARecordThatDoesNotOpenIsReportedAndTheStateStays) {
    // One throw for each kind of handler: the library's exception, a standard one, and an int that
    // is neither.
    engine.ThrowOn("OpenRecordPlayer", 1, [] { throw misc::hbException(20005, misc::hbString(L"not a record")); });
    engine.ThrowOn("OpenRecordPlayer", 2, [] { throw std::runtime_error("no memory"); });
    engine.ThrowOn("OpenRecordPlayer", 3, [] { throw 7; });
    prompt.Expect(L"not a record");
    prompt.Expect(L"no memory");
    prompt.Expect(L"UNKNOWN EXCEPTION");
    for (int i = 0; i < 3; ++i) {
        Document().OpenPlayer(misc::hbString(folder + L"bad.csb"));
        // The mode and file name must still be unset after a failure, so they may be set only once
        // the engine has accepted the record.
        EXPECT_FALSE(Document().playerMode);
        EXPECT_EQ(Document().playerFile.GetText(), L"");
    }
}

TEST_F(RecordPlayerTest, TheOpenHandlerSendsARecordToThePlayer) {
    // This test goes through OnOpenDocument instead of calling OpenPlayer directly, and writes a
    // file of that name first.
    Write("run.csb", "x");
    ASSERT_TRUE(Document().OnOpenDocument(misc::hbString(folder + L"run.csb")));
    EXPECT_TRUE(Document().playerMode);
    EXPECT_EQ(engine.Count("OpenRecordPlayer"), 1);
}

TEST_F(RecordPlayerTest, AnEntryThatDrawsRedrawsOnceAndTheEndShowsStreamEnded) {
    OpenRecord({L"SetBoxStock((0, 0, 0), (1, 1, 1))", L"Draw(x) Render(y)", L"Draw()", L""});
    // The second argument limits the entries played in one call. With the largest int, only the
    // empty entry ends the run.
    Document().PlayRecords(engine, std::numeric_limits<int>::max());
    EXPECT_EQ(engine.Count("PlayNextRecord"), 4);
    // Both markers in one entry make one redraw; the plain "Draw()" another.
    EXPECT_EQ(views.redraws, 2);
    ASSERT_FALSE(frame.statusTexts.empty());
    EXPECT_EQ(frame.statusTexts.back(), L"Stream ended");
    EXPECT_TRUE(Document().playerStreamEnded);
    EXPECT_TRUE(Document().playerRunning);
    // The fetch that returns the empty entry is timed as well: four fetches of 0.0625 s make 0.25
    // s, though only three entries had content.
    EXPECT_DOUBLE_EQ(Document().playerEngineTime, 4 * 0.0625);
    EXPECT_DOUBLE_EQ(Document().playerTotalTime, 4 * 0.0625);
    // The observer adds nothing for a redraw, so the draw time stays exactly 0 despite two
    // redraws.
    EXPECT_EQ(Document().playerDrawTime, 0);
    // An ended record plays nothing more until it is opened again.
    Document().PlayRecords(engine, std::numeric_limits<int>::max());
    EXPECT_EQ(engine.Count("PlayNextRecord"), 4);
}

TEST_F(RecordPlayerTest, AnEmptyFirstEntryEndsTheRecordAtOnce) {
    fetchSeconds = 0.000004;
    OpenRecord({L""});
    Document().PlayRecords(engine, std::numeric_limits<int>::max());
    // Comparing the whole list shows that the empty entry itself is not written as a status text.
    EXPECT_EQ(frame.statusTexts, (std::vector<std::wstring>{L"Stream ended"}));
    // The clock starts at 100, so the difference of two readings carries a small rounding error
    // and needs a tolerance.
    EXPECT_NEAR(Document().playerTotalTime, 0.000004, 1e-9);
    EXPECT_EQ(views.redraws, 0);
}

TEST_F(RecordPlayerTest, StepModeWithIntervalOnePlaysOneEntryAndShowsItAtOnce) {
    OpenRecord({L"SetPrecision(0.1)", L"Draw()"});
    // Only 0.0625 s pass, too little for the timed status. The text appears because the entry is
    // the last one of the call.
    Document().PlayRecords(engine, 1);
    EXPECT_EQ(engine.Count("PlayNextRecord"), 1);
    EXPECT_EQ(frame.statusTexts, (std::vector<std::wstring>{L"SetPrecision(0.1)"}));
    EXPECT_EQ(Document().playerStatusText.GetText(), L"SetPrecision(0.1)");
    Document().PlayRecords(engine, 1);
    EXPECT_EQ(frame.statusTexts.back(), L"Draw()");
    EXPECT_FALSE(Document().playerStreamEnded);
}

TEST_F(RecordPlayerTest, TheStatusIsShownAtMostEveryFifthOfASecondAndAtTheLastEntry) {
    std::vector<std::wstring> entries;
    for (int i = 0; i < 10; ++i)
        entries.push_back(L"Entry(" + std::to_wstring(i) + L")");
    OpenRecord(entries);
    const int pumpsBefore = pump.calls;
    Document().PlayRecords(engine, 10);
    // 0.0625 s per entry: more than 0.2 s after the start at entry 3, 0.25 s later at entry 7,
    // and the last entry of the call.
    EXPECT_EQ(frame.statusTexts, (std::vector<std::wstring>{L"Entry(3)", L"Entry(7)", L"Entry(9)"}));
    // The queue is pumped once for each status shown. Entry(2) ends at 0.1875 s, still under the
    // limit, so it causes neither.
    EXPECT_EQ(pump.calls - pumpsBefore, 3);
}

TEST_F(RecordPlayerTest, AStopServedInTheQueueEndsTheCallAtTheNextStatus) {
    OpenRecord(std::vector<std::wstring>(10, L"Entry()"));
    // The first pump of the run comes with the first status, after the fourth fetch (0.25 s). The
    // stop set there ends the call with six entries left, and does not count as the end of the
    // stream.
    pump.RunAt(pump.calls + 1, [this] { Document().playerRunning = false; });
    Document().PlayRecords(engine, 10);
    EXPECT_EQ(engine.Count("PlayNextRecord"), 4);
    EXPECT_FALSE(Document().playerStreamEnded);
}

TEST_F(RecordPlayerTest, AnAbortPositionRegistersAFreshHandlerAroundEveryEntry) {
    OpenRecord({L"A()", L"B()", L""});
    Document().PlayRecords(engine, 1);
    EXPECT_EQ(engine.Count("SetProgressHandler"), 0);  // position 0: none at all
    app->csbAbortPosition = 0.5f;
    Document().PlayRecords(engine, 5);
    // The first PlayNextRecord is from the call at position 0. The second call allows five entries
    // but ends at the empty one, so two fetches are wrapped, the ending one included.
    EXPECT_EQ(engine.GetCalls({"SetProgressHandler", "PlayNextRecord"}),
              (Calls{"PlayNextRecord()", "SetProgressHandler(ptr)", "PlayNextRecord()", "SetProgressHandler(null)",
                     "SetProgressHandler(ptr)", "PlayNextRecord()", "SetProgressHandler(null)"}));
}

TEST_F(RecordPlayerTest, AnEngineErrorRemovesTheHandlerAndAddsNoTimes) {
    OpenRecord({L"A()"});
    app->csbAbortPosition = 0.5f;
    // The first fetch succeeds and the second throws. The times stay 0 even for the first entry,
    // so they are added only when a call finishes normally.
    engine.ThrowOn("PlayNextRecord", 2, [] { throw misc::hbException(20005, misc::hbString(L"record cut")); });
    EXPECT_THROW(Document().PlayRecords(engine, 5), misc::hbException);
    EXPECT_EQ(engine.GetCalls({"SetProgressHandler"}).back(), "SetProgressHandler(null)");
    EXPECT_EQ(Document().playerEngineTime, 0);
    EXPECT_EQ(Document().playerTotalTime, 0);
}

TEST_F(RecordPlayerTest, TheSceneBoxIsTakenOnceTheEngineHoldsAStock) {
    OpenRecord({L"A()", L"B()", L"C()"});
    // The answers are used in order: false after A(), true after B(), and the last true when the
    // scene box is computed. For C() the player does not ask again.
    for (const bool answer : {false, true, true})
        engine.Answer("HasWorkpiece", answer);
    engine.AnswerOutputs("GetTargetBoundingBox", std::array<float, 3>{1, 2, 3}, std::array<float, 3>{4, 5, 6});
    Document().PlayRecords(engine, 3);
    // Asked until a stock is known in this call, then no more.
    EXPECT_EQ(engine.Count("HasWorkpiece"), 3);  // twice by the player, once by the scene box
    EXPECT_EQ(Document().sceneBoxMax, cadcam::hbTPoint3d<float>(4, 5, 6));
}
