// The revolved surface kept by block (hbkSectionSurface): after every update its groups are
// those of the whole revolution of the same loops, bit for bit, on any thread count; an update
// makes again only the blocks a changed band reaches, and the changes it reports are the
// groups that differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "engine/hbkEngineError.h"
#include "engine/hbkRevolvedSurface.h"
#include "engine/hbkSectionSurface.h"
#include "engine/hbkTurnedSection.h"

namespace calvex::test {
namespace {

// A bar of radius 9 along axis, 30 long, on 0.25 mm cells in blocks of 8.
struct Bar {
    int axis;
    hbkTurnedSection section;
    hbkBlockLattice lattice;
    explicit Bar(int a) : axis(a), section(a, -12, 18, 0, 9) {
        for (int k = 0; k < 3; ++k) {
            lattice.origin[k] = k == a ? -12 : -9;
            lattice.cells[k] = k == a ? 121 : 73;
        }
        lattice.pitch = 0.25;
        lattice.blockCells = 8;
    }
};

// The cuts of a short job: a facing, passes along the axis, a groove, a bore, a profile of small steps.
struct Cut {
    std::vector<hbkVec2> outline;
    hbkVec2 by;
};
std::vector<std::vector<Cut>> Job() {
    const auto tip = [](double a, double r) {
        return std::vector<hbkVec2>{{a, r}, {a + 1.5, r + 0.4}, {a + 1.2, r + 3}, {a - 0.3, r + 2.5}};
    };
    std::vector<std::vector<Cut>> steps;
    steps.push_back({{tip(16, 0), {0, 0}}, {tip(17, 10), {0, -10}}});            // facing the end
    for (double r : {8.0, 7.0}) {                                              // two passes, moves of 1 mm
        std::vector<Cut> pass;
        for (double a = 16; a > -6; a -= 1)
            pass.push_back({tip(a, r), {-1, 0}});
        steps.push_back(pass);
    }
    steps.push_back({{{{2, 10}, {5, 10}, {5, 12}, {2, 12}}, {0, -5}}});        // a groove to radius 5
    steps.push_back({{{{20, -2}, {40, -2}, {40, 3}, {20, 3}}, {-14, 0}}});     // a bore of radius 3 from a = 6
    std::vector<Cut> profile;                                                  // a curve of short chords
    for (int k = 0; k < 40; ++k) {
        const double a = -5 + 0.25 * k, r = 5.5 + 0.8 * std::sin(0.15 * k);
        profile.push_back({tip(a, r), {0.25, 0.8 * (std::sin(0.15 * (k + 1)) - std::sin(0.15 * k))}});
    }
    steps.push_back(profile);
    return steps;
}

std::map<int32_t, hbkSurfaceGroup> Whole(const hbkTurnedSection& section, const hbkBlockLattice& lattice, double tolerance) {
    std::map<int32_t, hbkSurfaceGroup> out;
    for (hbkRevolvedGroup& g : RevolveSection(section.Loops(), section.Axis(), lattice, tolerance))
        out[g.id] = std::move(g.group);
    return out;
}

std::map<int32_t, hbkSurfaceGroup> Kept(const hbkSectionSurface& surface) {
    std::map<int32_t, hbkSurfaceGroup> out;
    for (int32_t id : surface.GroupsWithTriangles())
        out[id] = surface.Group(id);
    return out;
}

TEST(SectionSurface, EqualsTheWholeRevolutionAfterEveryUpdateOnEveryAxisAndThreadCount) {
    const double tolerance = 0.02;
    for (int axis = 0; axis < 3; ++axis) {
        for (int threads : {1, 4}) {
            Bar bar(axis);
            hbkSectionSurface surface(axis, bar.lattice, tolerance, threads);
            surface.Update(bar.section.Loops());
            for (const std::vector<Cut>& step : Job()) {
                for (const Cut& cut : step)
                    bar.section.SubtractMove(cut.outline, cut.by);
                surface.Update(bar.section.Loops());
                const std::map<int32_t, hbkSurfaceGroup> whole = Whole(bar.section, bar.lattice, tolerance);
                ASSERT_EQ(Kept(surface), whole) << "axis " << axis << ", threads " << threads;
                std::size_t triangles = 0;
                for (const auto& [id, g] : whole)
                    triangles += g.TriangleCount();
                EXPECT_EQ(surface.TriangleCount(), triangles);
                EXPECT_EQ(surface.GroupCount(), bar.lattice.BlocksAlong(0) * bar.lattice.BlocksAlong(1) *
                                                     bar.lattice.BlocksAlong(2));
            }
        }
    }
}

TEST(SectionSurface, MakesAgainOnlyTheBlocksAChangeReachesAndReportsTheGroupsThatDiffer) {
    const double tolerance = 0.02;
    Bar bar(2);
    hbkSectionSurface surface(2, bar.lattice, tolerance, 2);
    surface.Update(bar.section.Loops());
    for (const std::vector<Cut>& step : Job()) {
        const std::map<int32_t, hbkSurfaceGroup> before = Kept(surface);
        const uint64_t version = surface.Version();
        for (const Cut& cut : step)
            bar.section.SubtractMove(cut.outline, cut.by);
        surface.Update(bar.section.Loops());
        const std::map<int32_t, hbkSurfaceGroup> after = Kept(surface);
        // what differs, by kind
        std::set<int32_t> changed, appeared, vanished;
        for (const auto& [id, g] : after) {
            const auto was = before.find(id);
            if (was == before.end())
                appeared.insert(id);
            else if (!(was->second == g))
                changed.insert(id);
        }
        for (const auto& [id, g] : before)
            if (!after.count(id))
                vanished.insert(id);
        const hbkSurfaceGroups::Changes got = surface.ChangesSince(version);
        EXPECT_EQ(std::set<int32_t>(got.changed.begin(), got.changed.end()), changed);
        EXPECT_EQ(std::set<int32_t>(got.appeared.begin(), got.appeared.end()), appeared);
        EXPECT_EQ(std::set<int32_t>(got.vanished.begin(), got.vanished.end()), vanished);
        EXPECT_TRUE(std::is_sorted(got.changed.begin(), got.changed.end()));
        EXPECT_EQ(surface.LastUpdate().changed, changed.size() + appeared.size() + vanished.size());
        EXPECT_GE(surface.LastUpdate().blocks, surface.LastUpdate().changed);
        EXPECT_EQ(surface.Version() > version, !(changed.empty() && appeared.empty() && vanished.empty()));
    }
    // the groove deepened: only its floor and walls change, and only their blocks are made (a
    // small share of the blocks that hold the surface)
    const std::size_t all = surface.GroupsWithTriangles().size();
    bar.section.SubtractMove({{2, 10}, {5, 10}, {5, 12}, {2, 12}}, {0, -5.5});
    surface.Update(bar.section.Loops());
    EXPECT_EQ(Kept(surface), Whole(bar.section, bar.lattice, 0.02));
    EXPECT_GT(surface.LastUpdate().bands, 0u);
    EXPECT_GT(surface.LastUpdate().changed, 0u);
    EXPECT_LT(surface.LastUpdate().blocks, all / 4);
    // nothing changed: nothing made, nothing reported
    const uint64_t version = surface.Version();
    surface.Update(bar.section.Loops());
    EXPECT_EQ(surface.LastUpdate().bands, 0u);
    EXPECT_EQ(surface.LastUpdate().blocks, 0u);
    EXPECT_EQ(surface.Version(), version);
    // from the start: every group with triangles appeared
    const hbkSurfaceGroups::Changes all0 = surface.ChangesSince(0);
    EXPECT_EQ(all0.appeared, surface.GroupsWithTriangles());
    EXPECT_TRUE(all0.changed.empty());
}

// A band's triangles lie in the blocks of their centroids, one or two slices along the axis
// whatever the band's length: a step turned at the end of the bar changes the long diameter's
// band, and only the blocks whose triangles change are made again, not every block along it.
TEST(SectionSurface, ALongBandWhoseEndMovedMakesAgainOnlyTheBlocksOfItsTriangles) {
    const double tolerance = 0.02;
    for (int axis = 0; axis < 3; ++axis) {
        Bar bar(axis);
        hbkSectionSurface surface(axis, bar.lattice, tolerance, 2);
        surface.Update(bar.section.Loops());
        bar.section.SubtractMove({{15, 8}, {20, 8}, {20, 12}, {15, 12}}, {0, 0});
        surface.Update(bar.section.Loops());
        EXPECT_EQ(Kept(surface), Whole(bar.section, bar.lattice, tolerance)) << "axis " << axis;
        const hbkSectionSurface::UpdateCounts counts = surface.LastUpdate();
        EXPECT_GT(counts.changed, 0u);
        EXPECT_LE(counts.blocks, counts.changed + counts.changed / 4) << "axis " << axis;
    }
}

TEST(SectionSurface, ASectionCutToALesserRadiusRevolvesAgainWhole) {
    // the outer radius falls from 9 to 4: fewer segments, every band new
    const double tolerance = 0.02;
    Bar bar(1);
    hbkSectionSurface surface(1, bar.lattice, tolerance, 3);
    surface.Update(bar.section.Loops());
    const uint64_t version = surface.Version();
    bar.section.SubtractMove({{-13, 4}, {20, 4}, {20, 12}, {-13, 12}}, {0, 0});
    surface.Update(bar.section.Loops());
    EXPECT_EQ(Kept(surface), Whole(bar.section, bar.lattice, tolerance));
    const hbkSurfaceGroups::Changes changes = surface.ChangesSince(version);
    // a band's triangles span it (a fan from the axis to the rim, a strip along the bar), so
    // the blocks of the old and the new triangles differ here
    EXPECT_FALSE(changes.vanished.empty());
    EXPECT_FALSE(changes.appeared.empty());
    EXPECT_EQ(changes.changed.size() + changes.appeared.size() + changes.vanished.size(), surface.LastUpdate().changed);
    // cut away whole: every group vanished
    bar.section.SubtractMove({{-13, -1}, {20, -1}, {20, 12}, {-13, 12}}, {0, 0});
    surface.Update(bar.section.Loops());
    EXPECT_TRUE(surface.GroupsWithTriangles().empty());
    EXPECT_EQ(surface.TriangleCount(), 0u);
}

TEST(SectionSurface, RefusesBadLoopsAndKeepsItsGroups) {
    Bar bar(0);
    hbkSectionSurface surface(0, bar.lattice, 0.02, 2);
    surface.Update(bar.section.Loops());
    const std::map<int32_t, hbkSurfaceGroup> before = Kept(surface);
    const uint64_t version = surface.Version();
    EXPECT_THROW(surface.Update({{{0, 1}, {1, -1}, {1, 2}}}), hbkEngineRefusal);
    EXPECT_THROW(surface.Update({{{0, 1}, {1, NAN}, {1, 2}}}), hbkEngineRefusal);
    EXPECT_EQ(Kept(surface), before);
    EXPECT_EQ(surface.Version(), version);
    EXPECT_THROW(hbkSectionSurface(3, bar.lattice, 0.02, 1), hbkEngineRefusal);
    EXPECT_THROW(hbkSectionSurface(0, bar.lattice, 0, 1), hbkEngineRefusal);
}

} // namespace
} // namespace calvex::test
