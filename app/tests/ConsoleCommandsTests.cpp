/*
 * Checks the text commands of the console: which texts are accepted, which engine calls they lead
 * to, and what the user is shown. ExecuteConsoleCommands reads a command, runs it on the engine,
 * usually between the begin and end of the busy state, and goes on with the next line. The fixture
 * joins engine calls and busy changes in one event list, so their order can be compared. Layouts,
 * motions and record bytes are kept by ConsoleEngine, since the call log shortens them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "app/hbConsoleCommands.h"
#include "app/tests/support/hbScriptedHosts.h"
#include "engine/api/testing/hbRecordingEngine.h"
#include "foundation/hbException.h"

namespace {

using Events = std::vector<std::string>;

// A recording engine that also keeps what the log does not print: the layouts, the motion and
// the tool-behaviour record written.
class ConsoleEngine : public CalvexTesting::RecordingEngine {
public:
    // The log prints just the number of boxes, so the layout itself is kept before the call is
    // passed on. The three layout overrides share one list, in call order.
    void Refine(const CalvexUtil::RefineLayout& layout) override {
        layouts.push_back(layout);
        RecordingEngine::Refine(layout);
    }
    void StartRefine(const CalvexUtil::RefineLayout& layout, int32_t interval) override {
        layouts.push_back(layout);
        RecordingEngine::StartRefine(layout, interval);
    }
    void StartAutoRefine(int32_t interval, const CalvexUtil::RefineLayout& layout) override {
        layouts.push_back(layout);
        RecordingEngine::StartAutoRefine(interval, layout);
    }
    // Keeps the last motion: a second call replaces the first, unlike the layouts.
    void SimulateMotion(const hbkMotionTable& table, const hbkMotionOptions& options, hbkMotionResult& result) override {
        motion = table;
        checkOnly = options.checkOnly;
        RecordingEngine::SimulateMotion(table, options, result);
    }
    // Copies the raw bytes, so that bytes without a field name can be compared as well. The buffer
    // has to be at least as large as the record.
    void AddMaterial(const ToolBehaviourRecord& record, int32_t tool) override {
        std::memcpy(written, &record, sizeof(record));
        RecordingEngine::AddMaterial(record, tool);
    }

    std::vector<CalvexUtil::RefineLayout> layouts;
    hbkMotionTable motion;
    bool checkOnly = false;
    unsigned char written[64] = {};
};

// The busy indicator writes into the same list as the engine's calls.
class Busy : public hbBusyIndicator {
public:
    // Holds a reference to the list, which therefore must be declared before the indicator in the
    // fixture.
    explicit Busy(Events& events) : m_events(events) {}
    void BeginBusy() override { m_events.push_back("Begin"); }
    void EndBusy() override { m_events.push_back("End"); }

private:
    Events& m_events;
};

class Console : public ::testing::Test {
protected:
    Console() {
        // The observer runs during the engine call and copies the newest log entry, arguments
        // included. That puts it between Begin and End if the busy state was on.
        engine.SetObserver([this](const std::string&) { events.push_back(engine.GetCalls().back()); });
    }
    void TearDown() override { prompt.VerifyAllShown(); }
    // False stands for a syntax error; an exception from the engine passes through.
    bool Execute(const std::wstring& text) { return ExecuteConsoleCommands(text, engine, prompt, busy); }

    ConsoleEngine engine;
    apptest::ScriptedPrompt prompt;
    Events events;
    Busy busy{events};
};

// Makes line breaks and tabs visible in failure traces. Other characters are cut to one byte,
// which fits the ASCII texts used here.
std::string Printable(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text)
        out += c == L'\n' ? std::string("\\n") : c == L'\r' ? std::string("\\r") : c == L'\t' ? std::string("\\t") : std::string(1, static_cast<char>(c));
    return out;
}

} // namespace

// Blanks are ignored, even inside names, but a tab inside a command is an error. One line break
// (\r\n, \n or \r) leads to the next command. An empty line, a tab, a semicolon or an unknown word
// after it ends the run silently. A syntax error is shown when the first command can't be read, so
// "AddMaterial=1x" still runs and drops the x. A region count of 1 gives an empty layout, printed
// as [0], and 2 gives one box.
TEST_F(Console, TableOfTexts) {
    const std::wstring syntaxError = L"Syntax error.";
    const struct {
        std::wstring text;
        Events events;
        bool syntaxError;
    } cases[] = {
        {L"", {}, true},
        {L"    ", {}, true},
        {L"refine(ComputeFeatureLayout())", {}, true},
        {L" R e f i n e ( Compute Feature Layout ( ) ) ", {"Begin", "Refine([1])", "End"}, false},
        {L"Refine\t(ComputeFeatureLayout())", {}, true},
        {L"Refine(ComputeFeatureLayout()", {}, true},
        {L"StopRefine()", {"StopRefine()"}, false},
        {L"StopRefine ( )", {"StopRefine()"}, false},
        {L"\t\r\n\vStopRefine()\r\n\t ", {"StopRefine()"}, false},
        {L"StopRefine()\n", {"StopRefine()"}, false},
        {L"StopRefine()\n\nStopAutoRefine()", {"StopRefine()"}, false},
        {L"StopRefine()\r\n\r\nStopAutoRefine()", {"StopRefine()"}, false},
        {L"StopRefine();StopAutoRefine()", {"StopRefine()"}, false},
        {L"StopRefine()\nnonsense\nStopAutoRefine()", {"StopRefine()"}, false},
        {L"StopRefine()\n\tStopAutoRefine()", {"StopRefine()"}, false},
        {L"StopRefine()\r\nStopAutoRefine()\rStartAutoRefine(500)\nUpdateAutoRefineLayout(ComputeFeatureLayout())",
         {"StopRefine()", "Begin", "StopAutoRefine()", "End", "Begin", "StartAutoRefine(500, [0])", "End", "Begin",
          "UpdateAutoRefineLayout([1])", "End"},
         false},
        {L"StartRefine(ComputeRegionLayout([0,0,0],[1,1,1],1),500)", {"Begin", "StartRefine([0], 500)", "End"}, false},
        {L"StartRefine(ComputeRegionLayout([0,0,0],[1,1,1],2),-7)", {"Begin", "StartRefine([1], -7)", "End"}, false},
        {L"AddMaterial=1", {"Begin", "GetAddMaterial(0)", "AddMaterial({}, 0)", "End"}, false},
        {L"AddMaterial=+2147483647", {"Begin", "GetAddMaterial(0)", "AddMaterial({}, 0)", "End"}, false},
        {L"AddMaterial=2147483648", {}, true},
        {L"AddMaterial=-2147483649", {}, true},
        {L"AddMaterial=", {}, true},
        {L"AddMaterial=1x", {"Begin", "GetAddMaterial(0)", "AddMaterial({}, 0)", "End"}, false},
        {L"SimulateMotion([1,2,3],[4,5])", {}, true},
        {L"CanSetStock([1,2,3],[4,5,6])Refine(ComputeFeatureLayout())",
         {"Begin", "CanSetStock((1, 2, 3), (4, 5, 6))", "End"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Printable(c.text));
        // The list belongs to the fixture and would otherwise still hold the events of the case
        // before.
        events.clear();
        if (c.syntaxError)
            prompt.Expect(syntaxError);
        else if (c.text.find(L"CanSetStock") != std::wstring::npos)
            prompt.Expect(L"Stock cannot be set!");
        // The prompt keeps the boxes of earlier cases too, so a syntax error is checked as one box
        // more than before.
        const size_t boxes = prompt.shown.size();
        EXPECT_EQ(Execute(c.text), !c.syntaxError);
        EXPECT_EQ(events, c.events);
        if (c.syntaxError) {
            EXPECT_EQ(prompt.shown.size(), boxes + 1);
        }
    }
}

TEST_F(Console, AddMaterialSetsOnlyTheCuttingPartsAddsMaterialByte) {
    // The engine's record comes back with every byte it set; only byte 6 changes.
    ToolBehaviourRecord read;
    // The fields get distinct values, so a byte lost or moved on the way from GetAddMaterial to
    // AddMaterial would show.
    read.parts[0] = {1, 1, {7, 8, 9}, 1, 0};
    read.parts[1].addsMaterial = 1;
    read.toleranceAppliesTo = 2;
    const struct {
        const wchar_t* text;
        unsigned char byte6;
    } cases[] = {{L"AddMaterial=1", 1}, {L"AddMaterial=0", 0}, {L"AddMaterial=-5", 1}, {L"AddMaterial = 12", 1}};
    // The number is reduced to 0 or 1: -5 and 12 both write 1. The second part's addsMaterial
    // stays 1 even for "AddMaterial=0".
    for (const auto& c : cases) {
        SCOPED_TRACE(Printable(c.text));
        engine.AnswerOutputs("GetAddMaterial", read);
        ASSERT_TRUE(Execute(c.text));
        unsigned char expected[64];
        std::memcpy(expected, &read, sizeof(read));
        expected[6] = c.byte6;
        EXPECT_EQ(std::memcmp(engine.written, expected, 64), 0);
    }
}

TEST_F(Console, AddMaterialHandsTheEngineAZeroRecordWithToleranceModeOne) {
    struct Reader : ConsoleEngine {
        void GetAddMaterial(ToolBehaviourRecord& record, int32_t tool) override {
            // Copied before the base class runs, because that call can write its answer into the
            // same record.
            std::memcpy(given, &record, sizeof(record));
            ConsoleEngine::GetAddMaterial(record, tool);
        }
        unsigned char given[64] = {};
    } reader;
    ASSERT_TRUE(ExecuteConsoleCommands(L"AddMaterial=0", reader, prompt, busy));
    unsigned char expected[64] = {};
    // The one byte that is not zero in the record handed over for reading.
    expected[56] = 1;
    EXPECT_EQ(std::memcmp(reader.given, expected, 64), 0);
}

// The corners may come in either order: [10,10,10] and [0,0,0] give a box from 0 to 10 on each
// axis. The count becomes the level, here 4, while a count of 1 leaves the layout without a box.
TEST_F(Console, LayoutsHoldTheBoxOfTheTwoCornersAndTheCount) {
    ASSERT_TRUE(Execute(L"Refine(ComputeRegionLayout([10,10,10],[0,0,0],4))\n"
                        L"Refine(ComputeFeatureLayout())\n"
                        L"StartRefine(ComputeRegionLayout([1,-2,3],[-1,2,-3],1),500)\n"
                        L"StartAutoRefine(250)"));
    ASSERT_EQ(engine.layouts.size(), 4u);
    ASSERT_EQ(engine.layouts[0].size(), 1u);
    const CalvexUtil::RefineBox& region = engine.layouts[0][0];
    EXPECT_EQ(region.box.min, hbkPoint3f(0, 0, 0));
    EXPECT_EQ(region.box.max, hbkPoint3f(10, 10, 10));
    EXPECT_EQ(region.level, 4);
    EXPECT_EQ(region.pass, 0);
    ASSERT_EQ(engine.layouts[1].size(), 1u);
    const CalvexUtil::RefineBox& feature = engine.layouts[1][0];
    // The feature layout is a single box close to the limits of float, so it covers practically
    // the whole space, at level 0.
    EXPECT_EQ(feature.box.min, hbkPoint3f(-3e38f, -3e38f, -3e38f));
    EXPECT_EQ(feature.box.max, hbkPoint3f(3e38f, 3e38f, 3e38f));
    EXPECT_EQ(feature.level, 0);
    EXPECT_EQ(feature.pass, 0);
    EXPECT_TRUE(engine.layouts[2].empty());
    // StartAutoRefine takes just an interval in the console; the layout it passes to the engine is
    // empty.
    EXPECT_TRUE(engine.layouts[3].empty());
}

// Numbers may lack digits on one side of the point, carry a sign or an exponent, or be infinite:
// "1." is 1, ".5" is 0.5, "-2e3" is -2000. The motion is a check run with one entry, key 0,
// holding two poses that share the orientation {1, 0, 0, 0}.
TEST_F(Console, MotionRunsFromTheFirstPointToTheSecondWithRealsInEveryForm) {
    ASSERT_TRUE(Execute(L"SimulateMotion([1.,.5,-2e3],[+4E-1,inf,-Infinity])"));
    EXPECT_TRUE(engine.checkOnly);
    ASSERT_EQ(engine.motion.size(), 1u);
    ASSERT_EQ(engine.motion.count(0), 1u);
    const std::vector<hbkMovePose> poses = engine.motion.at(0);
    ASSERT_EQ(poses.size(), 2u);
    EXPECT_EQ(std::vector<float>(poses[0].position, poses[0].position + 3), (std::vector<float>{1.0f, 0.5f, -2000.0f}));
    EXPECT_EQ(std::vector<float>(poses[1].position, poses[1].position + 3), (std::vector<float>{0.4f, INFINITY, -INFINITY}));
    for (const hbkMovePose& pose : poses)
        EXPECT_EQ(std::vector<float>(pose.orientation, pose.orientation + 4), (std::vector<float>{1, 0, 0, 0}));

    ASSERT_TRUE(Execute(L"SimulateMotion([nan,0,0],[NaN,1,2])"));
    // NaN is unequal even to itself, so it takes isnan here and not a comparison of vectors.
    EXPECT_TRUE(std::isnan(engine.motion.at(0)[0].position[0]));
    EXPECT_TRUE(std::isnan(engine.motion.at(0)[1].position[0]));
    EXPECT_EQ(engine.GetCalls({"SimulateMotion"}), (Events{"SimulateMotion({}, {})", "SimulateMotion({}, {})"}));
}

TEST_F(Console, CanSetStockAsksWithThePointsAsTypedAndShowsTheAnswer) {
    // The two answers are used up in order, the first by the first command and the second by the
    // next line.
    engine.Answer("CanSetStock", true);
    engine.Answer("CanSetStock", false);
    prompt.Expect(L"Stock can be set!");
    prompt.Expect(L"Stock cannot be set!");
    ASSERT_TRUE(Execute(L"CanSetStock([5,5,5],[0,0,0])\nCanSetStock([0,0,0],[1,1,1])"));
    ASSERT_EQ(prompt.shown.size(), 2u);
    EXPECT_EQ(prompt.shown[0].text.GetText(), L"Stock can be set!");
    EXPECT_EQ(prompt.shown[1].text.GetText(), L"Stock cannot be set!");
    // Unlike the corners of a region, these points are not sorted: (5, 5, 5) still comes first.
    EXPECT_EQ(engine.GetCalls({"CanSetStock"}),
              (Events{"CanSetStock((5, 5, 5), (0, 0, 0))", "CanSetStock((0, 0, 0), (1, 1, 1))"}));
}

TEST_F(Console, AnEngineErrorInTheSecondCommandLeavesTheFirstDoneAndEndsTheBusyState) {
    // The exception leaves through ExecuteConsoleCommands to the caller, so the third command,
    // StopRefine, is not run.
    engine.ThrowOn("Refine", 1, [] { throw misc::hbException(20001, misc::hbString(L"refine refused")); });
    EXPECT_THROW(Execute(L"StopAutoRefine()\nRefine(ComputeFeatureLayout())\nStopRefine()"), misc::hbException);
    // The last End comes after the call that threw: the busy state is closed on the way out as
    // well.
    EXPECT_EQ(events, (Events{"Begin", "StopAutoRefine()", "End", "Begin", "Refine([1])", "End"}));
}
