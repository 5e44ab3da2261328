// The one-key commands against the recording engine: the engine calls, traces, status texts and
// redraws of each row; the parameter record's bytes; errors reported with earlier calls kept.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/hbApplication.h"
#include "app/hbChunkUndo.h"
#include "app/hbDocument.h"
#include "app/tests/support/hbFakeEngineEvents.h"
#include "app/tests/support/hbScriptedHosts.h"
#include "engine/api/testing/hbRecordingEngine.h"
#include "foundation/hbException.h"
#include "view/hbViewKeys.h"

namespace {

using Calls = std::vector<std::string>;

// The recording engine that also keeps the bytes of every parameter record it receives.
class RecordKeepingEngine : public CalvexTesting::RecordingEngine {
public:
    using Bytes = std::array<unsigned char, sizeof(ParameterRecord)>;
    // The base call keeps the log line, which prints the record as {} and so shows nothing of its
    // content; the bytes kept here are what a test can compare.
    void SetParameterRecordA(const ParameterRecord& record) override {
        RecordingEngine::SetParameterRecordA(record);
        records.push_back(BytesOf(record));
    }
    // Appends to the same list as the A setter, so the order of the entries is also the order of
    // the calls: A at index 0 and B at index 1 after one key.
    void SetParameterRecordB(const ParameterRecord& record) override {
        RecordingEngine::SetParameterRecordB(record);
        records.push_back(BytesOf(record));
    }
    // Copies the whole object, padding included, which a comparison field by field would miss.
    static Bytes BytesOf(const ParameterRecord& record) {
        Bytes bytes;
        std::memcpy(bytes.data(), &record, sizeof(record));
        return bytes;
    }
    std::vector<Bytes> records;
};

// Writes each host call as text into one list, so a test checks the order of different calls as
// well as their arguments, such as a redraw before or after a status text.
class KeyHost : public hbViewKeyHost {
public:
    void Invalidate() override { events.push_back("invalidate"); }
    void ShowStatusText(const misc::hbString& text) override { events.push_back("status:" + text.ToNarrow()); }
    void ResizeMainWindow(int width, int height) override {
        events.push_back("resize:" + std::to_string(width) + "x" + std::to_string(height));
    }
    void ToggleFloorShadow() override { events.push_back("floor shadow"); }
    void RunAutomaticTesting() override { events.push_back("automatic testing"); }
    void ZoomIntoViewport() override { events.push_back("zoom into viewport"); }
    std::vector<std::string> events;
};

// Sends keys straight to DispatchViewKey with a host of its own, so these tests need neither a
// view nor a GL context.
class ViewKeys : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<CCalvexApplicationSampleApp>(apptest::FakeEngineFolder());
        app->SetHosts(prompt, frame, views, pump);
        app->engineLoader.engine = &engine;
        GetAppData().engineDllPath =
            misc::hbString(apptest::FakeEngineFolder() + L"libhbFakeCalvex_good.so");
    }
    // The undo entries go while the application still exists. The engine is a member of this
    // fixture, so its pointer is taken out before the application is freed, which must not free
    // the engine as well.
    void TearDown() override {
        GetAppData().undoStack.clear();
        app->engineLoader.engine = nullptr;
        app.reset();
        prompt.VerifyAllShown();
    }
    // One key; the engine's calls after its five reads, the host's events and the traces.
    void Press(wchar_t key) {
        // The log and the events are cleared for each key, so answers scripted before the press
        // stay in force while calls made before it do not show up in the checks.
        engine.ClearCalls();
        host.events.clear();
        ::testing::internal::CaptureStderr();
        // Standard error is captured around the dispatch alone, so the traces hold only what this
        // key wrote.
        DispatchViewKey(key, *app, host);
        traces = ::testing::internal::GetCapturedStderr();
        const Calls& all = engine.GetCalls();
        // Skips the five engine reads that precede every key, so a log of 7 calls leaves 2. The
        // minimum keeps the start inside the list when there are fewer, as with no engine, where
        // the log is empty.
        calls.assign(all.begin() + std::min<size_t>(all.size(), 5), all.end());
    }
    CCalvexApplicationSampleDoc& Document() { return *app->GetDocument(); }

    apptest::ScriptedPrompt prompt;
    apptest::ScriptedFrame frame;
    apptest::ScriptedViews views;
    apptest::ScriptedPump pump;
    RecordKeepingEngine engine;
    std::unique_ptr<CCalvexApplicationSampleApp> app;
    KeyHost host;
    Calls calls;
    std::string traces;
};

// Checks the whole log instead of the shortened list, because the five reads are just what Press
// cuts off. Their number and order must match the 5 used there.
TEST_F(ViewKeys, EveryKeyReadsTheEngineFirstAndOtherCharactersDoNothingMore) {
    Press(L'x');
    EXPECT_EQ(engine.GetCalls(), (Calls{"GetPrecision()", "GetMeshQuality()", "GetMeshExportQuality()",
                                        "GetPrimarySectionPlane()", "GetSecondarySectionPlane()"}));
    EXPECT_TRUE(host.events.empty());
}

// The colour mode is still at its starting value of 2; with an engine this key would have moved it
// to 4.
TEST_F(ViewKeys, NothingHappensWithoutAnEngine) {
    app->engineLoader.engine = nullptr;
    Press(L'3');
    EXPECT_TRUE(engine.GetCalls().empty());
    EXPECT_TRUE(host.events.empty());
    EXPECT_EQ(Document().workpieceColorMode, 2);
}

// With a precision of 0.1, plus moves the distances 2 and -1 to 2.1 and -0.9, and minus moves them
// to 1.9 and -1.1. The normals and the enabled flags, one false and one true, go back to the
// engine unchanged.
TEST_F(ViewKeys, PlusAndMinusShiftBothPlanesByThePrecisionEnabledOrNot) {
    struct Case {
        wchar_t key;
        const char* primary;
        const char* secondary;
    };
    for (const Case& c : {Case{L'+', "SetPrimarySectionPlane((0, 0, 1), 2.1, false)",
                               "SetSecondarySectionPlane((1, 0, 0), -0.9, true)"},
                          Case{L'-', "SetPrimarySectionPlane((0, 0, 1), 1.9, false)",
                               "SetSecondarySectionPlane((1, 0, 0), -1.1, true)"}}) {
        SCOPED_TRACE(c.primary);
        engine.Answer("GetPrecision", 0.1f);
        engine.AnswerOutputs("GetPrimarySectionPlane", hbkPoint3f(0, 0, 1), 2.0f, false);
        engine.AnswerOutputs("GetSecondarySectionPlane", hbkPoint3f(1, 0, 0), -1.0f, true);
        Press(c.key);
        EXPECT_EQ(calls, (Calls{c.primary, c.secondary}));
        EXPECT_EQ(host.events, (std::vector<std::string>{"invalidate"}));
    }
}

// No plane outputs are scripted, so the values set before the read survive: normal (-1, 1, 0),
// distance 0 and not enabled. Adding the precision of 0.5 gives the distance sent for both planes.
TEST_F(ViewKeys, PlanesTheEngineLeavesUnreadKeepTheDefaults) {
    engine.Answer("GetPrecision", 0.5f);
    Press(L'+');
    EXPECT_EQ(calls, (Calls{"SetPrimarySectionPlane((-1, 1, 0), 0.5, false)",
                            "SetSecondarySectionPlane((-1, 1, 0), 0.5, false)"}));
}

// Eight presses from mode 3 run through 4, 5, 6, 7, 0, 1, 2 and back to 3, so the wrap is covered.
// The list is marked valid again before each press, since the press before has cleared the mark.
// The engine gets no call, because the mode lives in the document.
TEST_F(ViewKeys, TwoCyclesTheToolPathColourModesDeletingThePathListsEachTime) {
    Document().toolPathColorMode = 3;
    for (int press = 1; press <= 8; ++press) {
        Document().toolPathLists.valid[0] = true;
        Document().toolPathLists.id[0] = 7;
        Press(L'2');
        EXPECT_EQ(Document().toolPathColorMode, (3 + press) % 8);
        EXPECT_FALSE(Document().toolPathLists.valid[0]);
        EXPECT_EQ(host.events, (std::vector<std::string>{"invalidate"}));
        EXPECT_EQ(frame.statusTexts.back(), CCalvexApplicationSampleDoc::ToolPathColorModeText((3 + press) % 8).GetText());
        EXPECT_TRUE(calls.empty());
    }
    EXPECT_EQ(Document().toolPathColorMode, 3);
}

// The cases cover the skip (2 goes to 4), the last step (6 to 7), the wrap (7 to 0) and values
// beyond the cycle (12 and 13 go to 0). The document and the engine must end up with the same
// mode.
TEST_F(ViewKeys, ThreeCyclesTheWorkpieceColourModesSkippingThree) {
    struct Case {
        int from;
        int to;
    };
    for (const Case& c : {Case{0, 1}, Case{2, 4}, Case{6, 7}, Case{7, 0}, Case{12, 0}, Case{13, 0}}) {
        SCOPED_TRACE(c.from);
        Document().workpieceColorMode = c.from;
        Press(L'3');
        EXPECT_EQ(Document().workpieceColorMode, c.to);
        EXPECT_EQ(calls, (Calls{"SetDrawMode(" + std::to_string(c.to) + ")"}));
        EXPECT_EQ(host.events, (std::vector<std::string>{"invalidate"}));
        EXPECT_EQ(frame.statusTexts.back(), CCalvexApplicationSampleDoc::WorkpieceColorModeText(c.to).GetText());
    }
}

TEST_F(ViewKeys, QualityKeysCycleOneToFiveAndTrace) {
    struct Case {
        wchar_t key;
        const char* read;
        int32_t quality;
        const char* call;
        const char* trace;
    };
    // A quality of 5 wraps to 1, and 0, which lies below the range, also gives 1. The mesh call
    // carries a second number one less than the quality, so 3 becomes the pair 4 and 3; the export
    // call carries the quality alone.
    for (const Case& c :
         {Case{L'e', "GetMeshQuality", 5, "SetMeshQuality(1, 0)", "ZPS: CCalvexApplicationSampleView::OnChar - New MeshQuality: 1\n"},
          Case{L'e', "GetMeshQuality", 0, "SetMeshQuality(1, 0)", "ZPS: CCalvexApplicationSampleView::OnChar - New MeshQuality: 1\n"},
          Case{L'e', "GetMeshQuality", 3, "SetMeshQuality(4, 3)", "ZPS: CCalvexApplicationSampleView::OnChar - New MeshQuality: 4\n"},
          Case{L'f', "GetMeshExportQuality", 2, "SetMeshExportQuality(3)",
               "ZPS: CCalvexApplicationSampleView::OnChar - New MeshExportQuality: 3\n"}}) {
        SCOPED_TRACE(c.call);
        // The current quality comes from the engine read that precedes the key, so scripting that
        // read sets the start of the cycle.
        engine.Answer(c.read, c.quality);
        Press(c.key);
        EXPECT_EQ(calls, (Calls{c.call}));
        EXPECT_EQ(traces, c.trace);
        EXPECT_EQ(host.events, (std::vector<std::string>{"invalidate"}));
    }
}

TEST_F(ViewKeys, ParameterRecordKeysSendTheZeroPaddedRecordToAThenTheChangedOneToB) {
    // The bytes of the record at its defaults, padding zero.
    RecordKeepingEngine::Bytes defaults{};
    // The expected bytes are written at fixed offsets instead of through the record's fields, so a
    // moved or resized field fails the test. Whoever changes the layout of the record has to adapt
    // these offsets too.
    const auto put32 = [&](size_t offset, uint32_t value) { std::memcpy(defaults.data() + offset, &value, 4); };
    const auto putFloat = [&](size_t offset, float value) { std::memcpy(defaults.data() + offset, &value, 4); };
    put32(0, 32);
    putFloat(8, 1.0f);
    putFloat(12, 3e38f);
    defaults[25] = 1;
    put32(28, 1);
    defaults[33] = 1;
    defaults[43] = 1;
    struct Case {
        wchar_t key;
        size_t offset;
        uint32_t changedBits;
        Calls calls;
        const char* trace;
    };
    // The float values are turned into their bit patterns, so that one integer field of the case
    // can hold the change of every key, float or integer.
    uint32_t scaleBits = 0, halfBits = 0;
    const float scale = 3.3f, half = 0.5f;
    std::memcpy(&scaleBits, &scale, 4);
    std::memcpy(&halfBits, &half, 4);
    // Each key changes one 4-byte value: '4' replaces 1.0 at offset 8 with 3.3, '5' replaces zero
    // at offset 20 with 0.5, and 'k' replaces 32 at offset 0 with 64. Just '5' also invalidates
    // the workpiece.
    for (const Case& c : {Case{L'4', 8, scaleBits, {"SetParameterRecordA({})", "SetParameterRecordB({})"}, ""},
                          Case{L'5', 20, halfBits, {"SetParameterRecordA({})", "SetParameterRecordB({})", "InvalidateWorkpiece()"}, ""},
                          Case{L'k', 0, 64, {"SetParameterRecordA({})", "SetParameterRecordB({})"},
                               "ZPS: CCalvexApplicationSampleView::OnChar - SetSubVolumeSize \n"}}) {
        SCOPED_TRACE(static_cast<char>(c.key));
        engine.records.clear();
        Press(c.key);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(traces, c.trace);
        EXPECT_EQ(host.events, (std::vector<std::string>{"invalidate"}));
        ASSERT_EQ(engine.records.size(), 2u);
        // The defaults must arrive at A for each key, so a change made by an earlier key is not
        // carried over: '5' starts with 1.0 at offset 8 again although '4' has sent 3.3 there.
        EXPECT_EQ(engine.records[0], defaults);
        RecordKeepingEngine::Bytes changed = defaults;
        std::memcpy(changed.data() + c.offset, &c.changedBits, 4);
        EXPECT_EQ(engine.records[1], changed);
    }
}

TEST_F(ViewKeys, TheRecordIsZeroPaddedWhateverTheMemoryHeldBefore) {
    alignas(ParameterRecord) unsigned char memory[sizeof(ParameterRecord)];
    // Fills the memory with a nonzero pattern, so a byte that FillKeyParameterRecord leaves alone
    // shows up as 0xAB instead of passing as a chance zero.
    std::memset(memory, 0xAB, sizeof(memory));
    // Without parentheses or braces the new expression does not ask for zeroed memory, so the
    // padding is left for FillKeyParameterRecord to clear.
    auto* record = new (memory) ParameterRecord;
    FillKeyParameterRecord(*record);
    // These offsets lie between the fields. The test above compares whole records byte by byte,
    // which works only while these bytes are zero.
    for (size_t offset : {5u, 6u, 7u, 17u, 18u, 19u, 26u, 27u, 34u, 35u, 46u, 47u})
        EXPECT_EQ(memory[offset], 0) << "byte " << offset;
}

// 'A' ends with a status text and no redraw request. 'j' flips a flag in the document that starts
// as false, so two presses trace 1 and then 0 and leave it as it was.
TEST_F(ViewKeys, ATellsTheAbortPositionAndJTogglesSaveViaMeshWithoutARedraw) {
    Press(L'A');
    EXPECT_EQ(host.events, (std::vector<std::string>{"status:ProgressHandler will abort on next csb step: at or above rel pos 0.100000"}));
    EXPECT_TRUE(calls.empty());
    Press(L'j');
    EXPECT_TRUE(Document().saveViaMesh);
    EXPECT_EQ(traces, "ZPS: CCalvexApplicationSampleView::OnChar - SaveViaMesh: 1\n");
    Press(L'j');
    EXPECT_FALSE(Document().saveViaMesh);
    EXPECT_EQ(traces, "ZPS: CCalvexApplicationSampleView::OnChar - SaveViaMesh: 0\n");
    EXPECT_TRUE(host.events.empty());
}

TEST_F(ViewKeys, WindowKeysGoToTheHost) {
    struct Case {
        wchar_t key;
        std::vector<std::string> events;
        const char* trace;
    };
    // Just '1' asks for a redraw itself, and only after the shadow has been toggled; for the other
    // keys the host gets the one call and nothing follows it.
    for (const Case& c : {Case{L'#', {"resize:1600x1000"}, ""}, Case{L'1', {"floor shadow", "invalidate"}, ""},
                          Case{L'l', {"automatic testing"}, "ZPS: CCalvexApplicationSampleView::OnChar - AutomaticTesting()\n"},
                          Case{L'w', {"zoom into viewport"}, ""}}) {
        SCOPED_TRACE(static_cast<char>(c.key));
        Press(c.key);
        EXPECT_EQ(host.events, c.events);
        EXPECT_EQ(traces, c.trace);
        EXPECT_TRUE(calls.empty());
    }
}

// From mode 1 the key switches to 6 for the zoom and then restores 1. Mode 3 is kept during the
// zoom, so the first switch is missing, yet the closing call that sets the mode read at the start
// is still made.
TEST_F(ViewKeys, SZoomsToFitUnderZoomDynamicUnlessZoomWindowIsSelected) {
    engine.Answer("GetSelectionMode", 1);
    Press(L's');
    EXPECT_EQ(calls, (Calls{"GetSelectionMode()", "SetSelectionMode(6)", "ZoomToFit()", "SetSelectionMode(1)"}));
    engine.Answer("GetSelectionMode", 3);
    Press(L's');
    EXPECT_EQ(calls, (Calls{"GetSelectionMode()", "ZoomToFit()", "SetSelectionMode(3)"}));
    EXPECT_EQ(host.events, (std::vector<std::string>{"invalidate"}));
}

// The status text is sent even when the stack is empty, which wipes an older message instead of
// leaving it on show.
TEST_F(ViewKeys, UWithNothingToUndoEmptiesTheStatusText) {
    Press(L'u');
    EXPECT_EQ(host.events, (std::vector<std::string>{"invalidate", "status:"}));
    EXPECT_TRUE(calls.empty());
}

TEST_F(ViewKeys, UUndoesTheNewestActionAndShowsItsDescription) {
    // Builds the undo entry directly, without a click or a key. The calls it makes on the engine
    // are dropped when Press clears the log.
    HideChunkWithUndo(engine, GetAppData(), 3);
    engine.AnswerOutputs("GetChunkIds", std::vector<int32_t>{1, 3});
    engine.Answer("GetChunkIds", true);
    Press(L'u');
    // The undo looks the chunk up in the current ids before it touches the chunk set, so the
    // scripted list has to contain 3.
    EXPECT_EQ(calls, (Calls{"GetChunkIds()", "GetChunkSet()", "ChunkSet.SetChunkVisible(3, true)"}));
    EXPECT_EQ(host.events, (std::vector<std::string>{"invalidate", "status:Set visibility for chunk 3 to visible"}));
    EXPECT_TRUE(GetAppData().undoStack.empty());
}

// From the ids 1, 2 and 5, 'Y' takes 1 and 'y' takes 5. The split call is logged as [1] for both,
// so the status text is what tells the two apart. Here the status comes before the redraw request,
// the reverse of 'u'.
TEST_F(ViewKeys, BigAndSmallYSplitOffTheSmallestAndTheLargestChunk) {
    struct Case {
        wchar_t key;
        const char* status;
    };
    for (const Case& c : {Case{L'Y', "status:SplitOffChunk 1 (had smallest id in list). Press 'u' to undo (reinsert)"},
                          Case{L'y', "status:SplitOffChunk 5 (had largest id in list). Press 'u' to undo (reinsert)"}}) {
        SCOPED_TRACE(c.status);
        engine.AnswerOutputs("GetChunkIds", std::vector<int32_t>{1, 2, 5});
        engine.Answer("GetChunkIds", true);
        Press(c.key);
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[1], std::string("SplitOffChunk([1], ptr)"));
        EXPECT_EQ(host.events, (std::vector<std::string>{c.status, "invalidate"}));
    }
    // Each split leaves its own undo entry; TearDown clears the two that remain.
    EXPECT_EQ(GetAppData().undoStack.size(), 2u);
}

// With no ids scripted the list stays empty and the id stays at -1. The status text and the redraw
// request still come, but there is no split call and no undo entry.
TEST_F(ViewKeys, YWithoutChunksTellsMinusOneAndSplitsNothing) {
    Press(L'Y');
    EXPECT_EQ(calls, (Calls{"GetChunkIds()"}));
    EXPECT_EQ(host.events,
              (std::vector<std::string>{"status:SplitOffChunk -1 (had smallest id in list). Press 'u' to undo (reinsert)",
                                        "invalidate"}));
    EXPECT_TRUE(GetAppData().undoStack.empty());
}

TEST_F(ViewKeys, AnErrorInsideAKeyIsReportedAndWhatRanBeforeStays) {
    engine.ThrowOn("SetParameterRecordB", 1, [] { throw misc::hbException(0, L"record refused"); });
    prompt.Expect(L"record refused", hbPromptAnswer::No);
    Press(L'4');
    // The call that throws is logged too, so both names appear. The record sent to A is not taken
    // back, and the redraw request, which would come after B, is never reached.
    EXPECT_EQ(calls, (Calls{"SetParameterRecordA({})", "SetParameterRecordB({})"}));
    EXPECT_TRUE(host.events.empty());
    // A standard exception goes the same way.
    engine.ThrowOn("SetDrawMode", 1, [] { throw std::runtime_error("mode refused"); });
    prompt.Expect(L"mode refused", hbPromptAnswer::No);
    Press(L'3');
    // The document takes the new mode, 4 after the starting 2, before the engine is called, so it
    // keeps 4 although the engine refused it.
    EXPECT_EQ(Document().workpieceColorMode, 4);
}

} // namespace
