// Collision checks of turning and wire moves through the library: the holder of a lathe tool
// run into the bar by a pass deeper than the insert reaches, its tolerance, the holder's prism
// in milling mode, rapid moves of an insert and of a wire through the material; the records the
// same whether the moves are flushed one by one or buffered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CalvexLibrary.h"
#include "EngineTools.h"
#include "engine/api/hbMotraxCalvexProgressHandler.h"
#include "tools/base/hbWireTool.h"
#include "tools/extruded/hbGenericExtrudedTool.h"
#include "tools/solids/hbExtrudedSolidDefinition.h"

namespace calvex_test {
namespace {

struct Record {
    uint32_t flags;
    float move;
    int32_t tool;
    bool operator==(const Record&) const = default;
};

std::string Text(const std::vector<Record>& records) {
    std::string text;
    for (const Record& r : records)
        text += "{" + std::to_string(r.flags) + " at " + std::to_string(r.move) + " tool " + std::to_string(r.tool) + "} ";
    return text;
}

class CalvexTurningCollisionTest : public CalvexEngineTest {
protected:
    // A bar of radius 25 about z from z = 0 to 80, the lathe tool as tool 3.
    void Bar(hbMotraxCalvex& e) {
        e.SetPrecision(0.25f);
        e.SetCylinderStock(80, 25, {0, 0, 0}, {0, 0, 1}, {}, {});
        e.SetTurningRotaryAxis(2);
        e.SetTurningSpindleMode(1);
        e.SetMoveTool({{InsertAndHolderLatheTool(), 3}});
    }

    // The moves between the points (x, 0, z), numbered from 1; the crash records after each
    // move, with FlushMoves before each read when flushEach is set.
    std::vector<Record> Play(hbMotraxCalvex& e, const std::vector<hbkMovePose>& path, bool flushEach, bool rapid = false) {
        std::vector<Record> records;
        std::vector<hbkCrashRecord> got;
        for (std::size_t k = 1; k < path.size(); ++k) {
            e.SetRapidMove(rapid);
            e.SetMoveNumber(float(k));
            e.SimulateLinearMove(path[k - 1], path[k]);
            if (flushEach)
                e.FlushMoves();
            e.GetCrashRecords(got);
            for (const hbkCrashRecord& r : got)
                records.push_back({r.flags, r.moveNumber, r.toolNumber});
        }
        return records;
    }

    // A pass along z at the tool's distance x from the axis, from z = from down to 60 in 1 mm
    // moves.
    static std::vector<hbkMovePose> Pass(float x, int from) {
        std::vector<hbkMovePose> path;
        for (int z = from; z >= 60; --z)
            path.push_back(At(x, 0, float(z)));
        return path;
    }

    // The records of the path played both ways, which must agree.
    std::vector<Record> BothWays(const std::vector<hbkMovePose>& path, float holderTolerance) {
        std::vector<Record> ways[2];
        for (bool flushEach : {true, false}) {
            auto owner = library.Create();
            Bar(*owner);
            owner->SetToleranceD(holderTolerance);
            ways[flushEach] = Play(*owner, path, flushEach);
        }
        EXPECT_EQ(ways[0], ways[1]) << Text(ways[0]) << "/ " << Text(ways[1]);
        return ways[1];
    }
};

// The holder reaches the bar from 8 mm beyond the tool's point: a pass 10 mm deep from above
// the bar runs it into the material from the move whose holder first overlaps the bar (81 -> 80
// only touches its end face, 80 -> 79 is 1 mm in); one 4 mm deep does not, unless the holder's
// tolerance reaches the bar.
TEST_F(CalvexTurningCollisionTest, AHolderRunIntoTheBarIsReportedFromTheFirstMoveThatMeetsIt) {
    const auto every = [](int from, int first) {
        std::vector<Record> records;
        for (int z = first; z >= 60; --z)
            records.push_back({hbkCrashRecord::kHolder, float(from - z), 3});
        return records;
    };
    struct Case {
        const char* name;
        float x;
        int from;
        float tolerance;
        std::vector<Record> records;
    };
    const std::vector<Case> cases = {
        {"10 deep: the holder runs 2 mm into the bar", 15, 90, 0, every(90, 79)},
        {"4 deep: the holder stays 4 mm above it", 21, 90, 0, {}},
        {"4 deep, in the bar, the holder's tolerance 3 mm", 21, 75, 3, {}},
        {"4 deep, in the bar, the holder's tolerance 5 mm", 21, 75, 5, every(75, 74)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Record> records = BothWays(Pass(c.x, c.from), c.tolerance);
        EXPECT_EQ(records, c.records) << Text(records);
    }
}

// While the bar keeps its section, the section answers the checks first and the rays are read
// only for a part near it: the records are those of an engine whose section ended before the
// job (a milling move in the air), whose checks always read the rays; flushed after each move
// or not, drawn or not.
TEST_F(CalvexTurningCollisionTest, TheRecordsWithTheSectionAreThoseOfTheRaysAlone) {
    struct Case {
        const char* name;
        std::vector<hbkMovePose> path;
        float tolerance;
        bool rapid;
    };
    std::vector<hbkMovePose> twoPasses = Pass(21, 90);
    for (const hbkMovePose& p : Pass(15, 90))
        twoPasses.push_back(p);
    const std::vector<Case> cases = {
        {"a pass 10 deep: the holder runs into the bar", Pass(15, 90), 0, false},
        {"a pass 4 deep, the holder 4 mm above the bar", Pass(21, 90), 0, false},
        {"a pass 4 deep in the bar, the holder's tolerance 3 mm", Pass(21, 75), 3, false},
        {"a pass 4 deep in the bar, the holder's tolerance 5 mm", Pass(21, 75), 5, false},
        {"two passes, the holder into the first one's cut", twoPasses, 0, false},
        {"rapid moves of the insert into the bar", {At(22, 0, 95), At(22, 0, 85), At(22, 0, 70)}, 0, true},
        {"rapid moves of the insert beside the bar's end", {At(30, 0, 81), At(24, 0, 81), At(24, 0, 95)}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Record> ways[3];
        for (int way = 0; way < 3; ++way) {
            auto e = library.Create();
            Bar(*e);
            if (way == 2) {
                e->SetTurningSpindleMode(0);
                e->SetMoveTool({{FlatTool(2, 10), 0}});
                e->SimulateLinearMove(At(60, 60, 100), At(70, 60, 100));
                e->SetTurningSpindleMode(1);
                e->SetMoveTool({{InsertAndHolderLatheTool(), 3}});
            }
            e->SetToleranceD(c.tolerance);
            ways[way] = Play(*e, c.path, way == 1, c.rapid);
        }
        EXPECT_EQ(ways[0], ways[2]) << Text(ways[0]) << "/ " << Text(ways[2]);
        EXPECT_EQ(ways[1], ways[2]) << Text(ways[1]) << "/ " << Text(ways[2]);
    }
}

// A second pass whose holder runs where the first pass, still buffered, took the bar away: the
// section without the buffered moves finds the holder in the bar, the section with them taken
// finds it clear, so there is no record and the rays stay uncut until the volume is read.
TEST_F(CalvexTurningCollisionTest, AHolderInMaterialTheBufferedMovesRemovedLeavesTheRaysUncut) {
    class FlushLog : public hbMotraxCalvexProgressHandler {
    public:
        bool IsAborted() override { return false; }
        void SetAborted(bool) override {}
        void SetRange(int32_t units) override {
            if (flushing)
                ranges.push_back(units);
        }
        int32_t SetPosition(int32_t position) override { return position; }
        void SetOperation(int32_t operation) override { flushing = operation == SimulateMoves; }
        bool flushing = false;
        std::vector<int32_t> ranges;
    };
    Bar(engine);
    FlushLog log;
    engine.SetProgressHandler(&log);
    // the first pass 4 mm deep (down to radius 21), the second 10 mm deep (radius 15) stopping
    // 2 mm short of the first's end, so that the holder (8 mm beyond the point, at radius 23)
    // stays over the first pass's cut
    std::vector<hbkMovePose> path = Pass(21, 90);
    for (int z = 90; z >= 62; --z)
        path.push_back(At(15, 0, float(z)));
    const std::vector<Record> records = Play(engine, path, true);
    EXPECT_TRUE(records.empty()) << Text(records);
    EXPECT_TRUE(log.ranges.empty()) << "the rays were cut during the job";
    const float volume = engine.GetCurrentVolume();
    EXPECT_EQ(log.ranges, (std::vector<int32_t>{int32_t(path.size() - 1)}));
    engine.SetProgressHandler(nullptr);
    // the same volume as the rays cut move by move give
    auto fromRays = library.Create();
    Bar(*fromRays);
    fromRays->SetTurningSpindleMode(0);
    fromRays->SetMoveTool({{FlatTool(2, 10), 0}});
    fromRays->SimulateLinearMove(At(60, 60, 100), At(70, 60, 100));
    fromRays->SetTurningSpindleMode(1);
    fromRays->SetMoveTool({{InsertAndHolderLatheTool(), 3}});
    EXPECT_TRUE(Play(*fromRays, path, true).empty());
    EXPECT_EQ(fromRays->GetCurrentVolume(), volume);
}

TEST_F(CalvexTurningCollisionTest, ARapidMoveOfTheInsertThroughTheBarIsReported) {
    Bar(engine);
    // above the bar's end face, then down into it at radius 22
    const std::vector<Record> records =
        Play(engine, {At(22, 0, 95), At(22, 0, 85), At(22, 0, 70)}, false, true);
    EXPECT_EQ(records, (std::vector<Record>{{hbkCrashRecord::kRapidEdge, 2, 3}})) << Text(records);
}

// With the spindle in milling mode the holder is its prism: a plunge of the tool into a box,
// the holder 8 mm beyond the insert along x, meets the material beside the insert's cut.
TEST_F(CalvexTurningCollisionTest, TheHoldersPrismIsCheckedInMillingMode) {
    engine.SetPrecision(0.25f);
    engine.SetBoxStock({-10, -10, -20}, {60, 10, 0}, {}, {});
    engine.SetTurningSpindleMode(0);
    engine.SetMoveTool({{InsertAndHolderLatheTool(), 1}});
    const std::vector<Record> above = Play(engine, {At(0, -2, 10), At(0, -2, 3)}, false);
    EXPECT_TRUE(above.empty()) << Text(above);
    const std::vector<Record> into = Play(engine, {At(0, -2, 3), At(0, -2, -5)}, false);
    EXPECT_EQ(into, (std::vector<Record>{{hbkCrashRecord::kHolder, 1, 1}})) << Text(into);
}

// A wire has no guides or holder in the tool model: only a rapid move through the plate is
// reported, a cutting move is not.
TEST_F(CalvexTurningCollisionTest, AWireIsCheckedInRapidMoves) {
    engine.SetPrecision(0.25f);
    engine.SetBoxStock({0, 0, 0}, {40, 40, 20}, {}, {});
    engine.SetWirePlanes({0, 0, 1}, 0, 20);
    engine.SetMoveTool({{hbkToolPointer(new cadcam::hbWireTool(0.5f, 40, measures::metric, true)), 2}});
    const std::vector<Record> cut = Play(engine, {At(-5, 20, 0), At(20, 20, 0)}, false);
    EXPECT_TRUE(cut.empty()) << Text(cut);
    const std::vector<Record> rapidAway = Play(engine, {At(20, 20, 0), At(-5, 20, 0)}, false, true);
    EXPECT_TRUE(rapidAway.empty()) << Text(rapidAway);
    const std::vector<Record> rapid = Play(engine, {At(-5, 10, 0), At(20, 10, 0)}, false, true);
    EXPECT_EQ(rapid, (std::vector<Record>{{hbkCrashRecord::kRapidEdge, 1, 2}})) << Text(rapid);
}

} // namespace
} // namespace calvex_test
