// A turned stock kept as its section: the section after turning moves against the tri-dexel
// stock cut by the same moves ray by ray, and the surface revolved from it (closed, outward,
// in the blocks of its triangles, its volume that of the section's polygonal revolution).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "StockTestSupport.h"
#include "engine/hbkCylinderSolid.h"
#include "engine/hbkEngineError.h"
#include "engine/hbkRevolvedSurface.h"
#include "engine/hbkTriDexelStock.h"
#include "engine/hbkTurnedSection.h"
#include "engine/hbkTurningSweep.h"

namespace calvex::test {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kRadius = 10, kLength = 30;

std::vector<hbkVec2> Placed(const std::vector<hbkVec2>& outline, const hbkVec2& at) {
    std::vector<hbkVec2> out;
    for (const hbkVec2& p : outline) {
        out.push_back(p + at);
    }
    return out;
}

struct Move {
    std::vector<hbkVec2> outline; // placed at the move's start
    hbkVec2 by;
};

// Moves of a tool given by its outline at the tip and the tip's path in (a, r).
std::vector<Move> Path(const std::vector<hbkVec2>& tool, const std::vector<hbkVec2>& tips) {
    std::vector<Move> moves;
    for (std::size_t k = 1; k < tips.size(); ++k) {
        moves.push_back({Placed(tool, tips[k - 1]), tips[k] - tips[k - 1]});
    }
    return moves;
}

const std::vector<hbkVec2> kSquare{{0, 0}, {2, 0}, {2, 30}, {0, 30}};
// a diamond insert with its point at the tip, reaching back along +a and out along +r
const std::vector<hbkVec2> kDiamond{{0, 0}, {5, 1}, {6, 8}, {1, 6}};

struct SectionCase {
    std::string name;
    std::vector<Move> moves;
    double tolerance; // of the ray ends against the section (the stock drops cuts below its least length)
};

std::vector<SectionCase> Cases() {
    std::vector<hbkVec2> roughing{{34, 11}};
    for (int pass = 1; pass <= 3; ++pass) {
        const double r = kRadius - 1.5 * pass;
        roughing.push_back({33, r});
        for (int a = 32; a >= 8; --a) {
            roughing.push_back({static_cast<double>(a), r});
        }
        roughing.push_back({9, r + 1});
        roughing.push_back({33, r + 1});
    }
    std::vector<hbkVec2> profile{{33, 6}};
    for (double a = 32; a >= 8; a -= 0.25) {
        profile.push_back({a, 5 + 0.6 * std::sin(a / 3)});
    }
    std::vector<Move> finished = Path(kDiamond, roughing);
    for (const Move& m : Path(kDiamond, profile)) {
        finished.push_back(m);
    }
    return {
        {"Step", Path(kSquare, {{35, 7}, {12, 7}}), 1e-5},
        {"Groove", Path(kSquare, {{15, 12}, {15, 4}}), 1e-5},
        {"Cone", Path(kSquare, {{32, 9.5}, {16, 4}}), 1e-5},
        // across the axis: the region below it removes its mirror too
        {"Facing", Path(kSquare, {{27, 12}, {27, -1}}), 1e-5},
        // a tool wholly below the axis turns the bar as its mirror above it
        {"BelowTheAxis", Path({{0, 0}, {2, 0}, {2, -30}, {0, -30}}, {{35, -6}, {12, -6}}), 1e-5},
        {"RoughingAndProfile", finished, 2e-4},
    };
}

hbkTriDexelStock Bar(double pitch) {
    hbkTriDexelStock stock({-kRadius, -kRadius, 0}, {kRadius, kRadius, kLength}, pitch);
    stock.Fill(hbkCylinderSolid({0, 0, 0}, {0, 0, 1}, kRadius, kLength));
    return stock;
}

// The parameters t where the line p + t w crosses the loops' edges, sorted: between pairs the
// line lies inside the section.
Intervals Inside(const std::vector<hbkLoop2>& loops, const hbkVec2& p, const hbkVec2& w) {
    std::vector<double> crossings;
    for (const hbkLoop2& loop : loops) {
        for (std::size_t i = 0; i < loop.size(); ++i) {
            const hbkVec2 a = loop[i], b = loop[(i + 1) % loop.size()];
            const double sa = Cross(w, a - p), sb = Cross(w, b - p);
            if ((sa < 0) != (sb < 0)) {
                const hbkVec2 at = a + (sa / (sa - sb)) * (b - a);
                crossings.push_back(Dot(at - p, w) / Dot(w, w));
            }
        }
    }
    std::sort(crossings.begin(), crossings.end());
    Intervals out;
    for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
        out.push_back({crossings[k], crossings[k + 1]});
    }
    return out;
}

// Material of the ray through point of the stock the section revolves to (axis z).
Intervals FromSection(const std::vector<hbkLoop2>& loops, int axis, const hbkVec3& point) {
    if (axis == 2) {
        return Inside(loops, {0, std::hypot(point.x, point.y)}, {1, 0});
    }
    const double c = axis == 0 ? point.y : point.x;
    Intervals out, negative;
    for (const Interval& r : Inside(loops, {point.z, 0}, {0, 1})) {
        if (r.second <= std::abs(c)) {
            continue;
        }
        const double hi = std::sqrt(r.second * r.second - c * c);
        const double lo = r.first <= std::abs(c) ? 0 : std::sqrt(r.first * r.first - c * c);
        out.push_back({lo, hi});
        negative.push_back({-hi, -lo});
    }
    std::reverse(negative.begin(), negative.end());
    negative.insert(negative.end(), out.begin(), out.end());
    // a chord through the axis' side joins at 0
    Intervals joined;
    for (const Interval& i : negative) {
        if (!joined.empty() && joined.back().second == i.first) {
            joined.back().second = i.second;
        } else {
            joined.push_back(i);
        }
    }
    return joined;
}

class TurnedSectionCase : public ::testing::TestWithParam<int> {};

// The section after the moves holds what the stock cut by the same moves holds, on every ray of
// every grid, and the same volume: the moves taken one by one and in runs of up to 100 (their
// regions united first).
TEST_P(TurnedSectionCase, HoldsWhatTheStockCutByTheSameMovesHolds) {
    const SectionCase c = Cases()[static_cast<std::size_t>(GetParam())];
    std::vector<hbkTurningSweep> sweeps;
    for (const Move& m : c.moves) {
        sweeps.emplace_back(2, m.outline, m.by);
    }
    std::vector<const hbkRaySweep*> pointers;
    for (const hbkTurningSweep& s : sweeps) {
        pointers.push_back(&s);
    }
    hbkTriDexelStock stock = Bar(0.25);
    stock.RemoveSweeps(pointers.data(), pointers.size());
    for (const std::size_t run : {std::size_t{0}, std::size_t{100}}) {
        hbkTurnedSection section(2, 0, kLength, 0, kRadius);
        if (run == 0) {
            for (const Move& m : c.moves) {
                section.SubtractMove(m.outline, m.by);
            }
        } else {
            for (std::size_t k = 0; k < c.moves.size(); k += run) {
                std::vector<hbkTurnedSection::Move> moves;
                for (std::size_t i = k; i < std::min(k + run, c.moves.size()); ++i) {
                    moves.push_back({c.moves[i].outline, c.moves[i].by});
                }
                section.SubtractMoves(moves);
            }
        }
        const std::string name = c.name + (run == 0 ? " one by one" : " in runs");
        const std::vector<hbkLoop2> loops = section.Loops();
        ExpectRaysMatch(
            stock, [&](int axis, const hbkVec3& p) { return FromSection(loops, axis, p); }, c.tolerance, name);
        EXPECT_NEAR(section.Volume(), stock.CurrentVolume(), 2e-3 * section.Volume()) << name;
        EXPECT_LT(section.Volume(), kPi * kRadius * kRadius * kLength) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Moves, TurnedSectionCase, ::testing::Range(0, static_cast<int>(Cases().size())),
                         [](const auto& info) { return Cases()[static_cast<std::size_t>(info.param)].name; });

TEST(TurnedSection, VolumeAndAreaOfATubeAndOfItsGrooveAreTheClosedForms) {
    hbkTurnedSection tube(0, -5, 15, 2, 6);
    EXPECT_NEAR(tube.Area(), 20 * 4, 1e-9);
    EXPECT_NEAR(tube.Volume(), kPi * (36 - 4) * 20, 1e-9);
    // a square tool 2 wide plunged from outside to radius 4 at a = 3
    tube.SubtractMove({{3, 7}, {5, 7}, {5, 9}, {3, 9}}, {0, -3});
    EXPECT_NEAR(tube.Volume(), kPi * (36 - 4) * 20 - kPi * (36 - 16) * 2, 1e-9);
    ASSERT_EQ(tube.Loops().size(), 1u);
    EXPECT_EQ(tube.Loops()[0].size(), 8u);
    // turning it away entirely leaves nothing
    tube.SubtractMove({{-6, 0}, {16, 0}, {16, 7}, {-6, 7}}, {0, 1});
    EXPECT_TRUE(tube.Empty());
    EXPECT_EQ(tube.Volume(), 0);
    EXPECT_TRUE(tube.Loops().empty());
}

TEST(TurnedSection, BadInputIsRefusedAndLeavesTheSectionAsItWas) {
    EXPECT_THROW(hbkTurnedSection(3, 0, 1, 0, 1), hbkEngineRefusal);
    EXPECT_THROW(hbkTurnedSection(2, 1, 1, 0, 1), hbkEngineRefusal);
    EXPECT_THROW(hbkTurnedSection(2, 0, 1, -1, 1), hbkEngineRefusal);
    EXPECT_THROW(hbkTurnedSection(2, 0, 1, 1, 1), hbkEngineRefusal);
    EXPECT_THROW(hbkTurnedSection(2, 0, NAN, 0, 1), hbkEngineRefusal);
    hbkTurnedSection bar(2, 0, 10, 0, 5);
    const double volume = bar.Volume();
    const std::vector<hbkVec2> square{{1, 4}, {2, 4}, {2, 6}, {1, 6}};
    EXPECT_THROW(bar.SubtractMove({{1, 4}, {2, 4}}, {1, 0}), hbkEngineRefusal);
    EXPECT_THROW(bar.SubtractMove({{1, 4}, {2, 4}, {3, 4}}, {1, 0}), hbkEngineRefusal);
    EXPECT_THROW(bar.SubtractMove({{1, 4}, {2, INFINITY}, {1, 6}}, {1, 0}), hbkEngineRefusal);
    EXPECT_THROW(bar.SubtractMove(square, {NAN, 0}), hbkEngineRefusal);
    // a run with one bad move takes none of them
    EXPECT_THROW(bar.SubtractMoves({{square, {1, 0}}, {{{1, 4}, {2, 4}}, {1, 0}}}), hbkEngineRefusal);
    EXPECT_EQ(bar.Volume(), volume);
    bar.SubtractMoves({});
    EXPECT_EQ(bar.Volume(), volume);
}

// Whether two sections' loops are the same points, bit for bit.
bool SameLoops(const std::vector<hbkLoop2>& a, const std::vector<hbkLoop2>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const hbkLoop2& p, const hbkLoop2& q) {
        return std::equal(p.begin(), p.end(), q.begin(), q.end(),
                          [](const hbkVec2& u, const hbkVec2& v) { return u.x == v.x && u.y == v.y; });
    });
}

// A run's moves that continue one line are taken as one move; moves that turn back, turn a
// corner, jump or change the outline are not. Each run takes what its moves taken one by one
// take (the same area up to Boost.Geometry's rounding of the points where regions cross, some
// 1e-6 mm^2 here; a run joined wrongly differs by square millimetres), on one thread and on
// four alike.
TEST(TurnedSection, ARunTakesWhatItsMovesTakeOneByOne) {
    const std::vector<hbkVec2> insert{{0, 0}, {1.5, 0.3}, {1.8, 2}, {0.4, 1.6}};
    const auto at = [&](const hbkVec2& tip) { return Placed(insert, tip); };
    struct RunCase {
        const char* name;
        std::vector<hbkTurnedSection::Move> moves;
    };
    const std::vector<RunCase> cases{
        {"along one line", {{at({25, 8}), {-1, 0}}, {at({24, 8}), {-1, 0}}, {at({23, 8}), {-2, 0}}}},
        {"back along the line", {{at({25, 8}), {-3, 0}}, {at({22, 8}), {5, 0}}}},
        {"round a corner", {{at({25, 8}), {-3, 0}}, {at({22, 8}), {0, -3}}, {at({22, 5}), {-3, 0}}}},
        {"jumping", {{at({25, 8}), {-3, 0}}, {at({20, 8}), {-3, 0}}, {at({15, 7}), {-3, 0}}}},
        {"another outline", {{at({25, 8}), {-3, 0}}, {Placed(kSquare, {22, 8}), {-3, 0}}}},
        {"along a slope", {{at({25, 9}), {-2, -0.5}}, {at({23, 8.5}), {-2, -0.5}}, {at({21, 8}), {-4, -1}}}},
    };
    for (const RunCase& c : cases) {
        hbkTurnedSection one(2, 0, kLength, 0, kRadius);
        for (const hbkTurnedSection::Move& m : c.moves) {
            one.SubtractMove(m.outline, m.move);
        }
        hbkTurnedSection run(2, 0, kLength, 0, kRadius), onFour(2, 0, kLength, 0, kRadius);
        run.SubtractMoves(c.moves);
        onFour.SubtractMoves(c.moves, 4);
        EXPECT_NEAR(run.Area(), one.Area(), 1e-8 * one.Area()) << c.name;
        EXPECT_TRUE(SameLoops(onFour.Loops(), run.Loops())) << c.name;
    }
    // a run of many moves, united in chunks: the same loops on any thread count
    std::vector<hbkTurnedSection::Move> profile;
    for (int k = 0; k < 70; ++k) {
        const double a = 28 - 0.3 * k;
        profile.push_back({at({a, 5 + std::sin(a / 2)}), {-0.3, std::sin((a - 0.3) / 2) - std::sin(a / 2)}});
    }
    hbkTurnedSection one(2, 0, kLength, 0, kRadius), run(2, 0, kLength, 0, kRadius), onFour(2, 0, kLength, 0, kRadius);
    for (const hbkTurnedSection::Move& m : profile) {
        one.SubtractMove(m.outline, m.move);
    }
    run.SubtractMoves(profile);
    onFour.SubtractMoves(profile, 4);
    EXPECT_NEAR(run.Area(), one.Area(), 1e-8 * one.Area());
    EXPECT_TRUE(SameLoops(onFour.Loops(), run.Loops()));
}

// The surface revolved from a section: the mesh over all groups, vertices matched by position.
struct Mesh {
    std::vector<std::array<float, 3>> corners; // three per triangle
    std::vector<int32_t> ids;                  // the group of each triangle
};

Mesh Gather(const std::vector<hbkRevolvedGroup>& groups) {
    Mesh m;
    for (const hbkRevolvedGroup& g : groups) {
        for (uint32_t v : g.group.indices) {
            m.corners.push_back({g.group.positions[3 * v], g.group.positions[3 * v + 1], g.group.positions[3 * v + 2]});
        }
        for (std::size_t t = 0; t < g.group.TriangleCount(); ++t) {
            m.ids.push_back(g.id);
        }
    }
    return m;
}

hbkVec3 Point(const std::array<float, 3>& p) { return {p[0], p[1], p[2]}; }

// A bar with a groove and a bore on its axis x; 0.25 mm lattice cells from the origin of its
// box, blocks of 8 cells.
struct RevolvedCase {
    hbkTurnedSection section{0, -12, 18, 0, 9};
    hbkBlockLattice lattice;
    RevolvedCase() {
        section.SubtractMove({{2, 10}, {5, 10}, {5, 12}, {2, 12}}, {0, -4});   // the groove to radius 6
        section.SubtractMove({{20, -2}, {40, -2}, {40, 3}, {20, 3}}, {-10, 0}); // a bore of radius 3 from a = 10
        section.SubtractMove({{-13, 7}, {-9, 7}, {-9, 12}, {-13, 12}}, {3, -3}); // a chamfer-like cut at the end
        lattice.origin = {-12, -9, -9};
        lattice.pitch = 0.25;
        lattice.cells[0] = 121;
        lattice.cells[1] = lattice.cells[2] = 73;
        lattice.blockCells = 8;
    }
};

TEST(RevolvedSurface, IsClosedOutwardAndEnclosesThePolygonalRevolutionOfTheSection) {
    const RevolvedCase c;
    const double tolerance = 0.01;
    const std::vector<hbkRevolvedGroup> groups = RevolveSection(c.section.Loops(), 0, c.lattice, tolerance);
    const int n = RevolutionSegments(9, tolerance);
    ASSERT_GT(groups.size(), 8u);
    const Mesh mesh = Gather(groups);
    // every edge once each way: closed, and every triangle turned as its neighbours
    std::map<std::tuple<std::array<float, 3>, std::array<float, 3>>, int> edges;
    double volume = 0;
    for (std::size_t t = 0; t < mesh.corners.size() / 3; ++t) {
        const hbkVec3 p[3] = {Point(mesh.corners[3 * t]), Point(mesh.corners[3 * t + 1]), Point(mesh.corners[3 * t + 2])};
        for (int e = 0; e < 3; ++e) {
            ++edges[{mesh.corners[3 * t + e], mesh.corners[3 * t + (e + 1) % 3]}];
        }
        volume += Dot(p[0], Cross(p[1], p[2])) / 6;
        // the block of the centroid (the float corners may put a centroid on a cell's border
        // across it)
        const hbkVec3 centroid = (1.0 / 3) * (p[0] + p[1] + p[2]);
        int rest = mesh.ids[t];
        for (int a = 0; a < 3; ++a) {
            const int block = rest % c.lattice.BlocksAlong(a);
            rest /= c.lattice.BlocksAlong(a);
            EXPECT_TRUE(c.lattice.CellAlong(a, centroid[a] - 1e-4) / c.lattice.blockCells <= block &&
                        c.lattice.CellAlong(a, centroid[a] + 1e-4) / c.lattice.blockCells >= block)
                << "triangle " << t << " of group " << mesh.ids[t] << " along " << a;
        }
    }
    for (const auto& [edge, count] : edges) {
        const auto& [from, to] = edge;
        ASSERT_EQ(count, 1);
        const auto back = edges.find({to, from});
        ASSERT_TRUE(back != edges.end() && back->second == 1)
            << "edge (" << from[0] << ", " << from[1] << ", " << from[2] << ") without its twin";
    }
    // the n-gon of radius r holds n / 2 r^2 sin(2 pi / n) for pi r^2: the same share of every
    // point's circle (float positions)
    EXPECT_NEAR(volume, c.section.Volume() * n * std::sin(2 * kPi / n) / (2 * kPi), 1e-5 * c.section.Volume());
    // which lies within 4 t / (3 R) of the solid's (chords within t of the largest radius R)
    EXPECT_GT(volume, c.section.Volume() * (1 - 4 * tolerance / (3 * 9)));
}

TEST(RevolvedSurface, VerticesLieOnTheCirclesOfTheLoopsWithTheNormalsOfTheirEdges) {
    const RevolvedCase c;
    const std::vector<hbkLoop2> loops = c.section.Loops();
    const std::vector<hbkRevolvedGroup> groups = RevolveSection(loops, 0, c.lattice, 0.02);
    for (const hbkRevolvedGroup& g : groups) {
        ASSERT_EQ(g.group.normals.size(), g.group.positions.size());
        ASSERT_EQ(g.group.cells.size() * 3, g.group.positions.size());
        for (std::size_t v = 0; v < g.group.cells.size(); ++v) {
            const hbkVec3 p{g.group.positions[3 * v], g.group.positions[3 * v + 1], g.group.positions[3 * v + 2]};
            const hbkVec3 nn{g.group.normals[3 * v], g.group.normals[3 * v + 1], g.group.normals[3 * v + 2]};
            // (a, r) of the vertex is a loop point
            const hbkVec2 ar{p.x, std::hypot(p.y, p.z)};
            bool onLoop = false;
            for (const hbkLoop2& loop : loops) {
                for (const hbkVec2& q : loop) {
                    onLoop = onLoop || (std::abs(q.x - ar.x) < 1e-5 && std::abs(q.y - ar.y) < 1e-5);
                }
            }
            EXPECT_TRUE(onLoop) << "vertex (" << p.x << ", " << p.y << ", " << p.z << ") of group " << g.id;
            EXPECT_NEAR(Length(nn), 1, 1e-6);
            // the normal turns with the vertex about the axis: no part of it across the radius
            if (ar.y > 1e-3) {
                EXPECT_NEAR(nn.y * p.z - nn.z * p.y, 0, 1e-5 * ar.y);
            }
        }
        // each triangle's corners turn counter-clockwise about its vertices' normals
        for (std::size_t t = 0; t < g.group.TriangleCount(); ++t) {
            hbkVec3 p[3], mean;
            for (int k = 0; k < 3; ++k) {
                const uint32_t v = g.group.indices[3 * t + static_cast<std::size_t>(k)];
                p[k] = {g.group.positions[3 * v], g.group.positions[3 * v + 1], g.group.positions[3 * v + 2]};
                mean = mean + hbkVec3{g.group.normals[3 * v], g.group.normals[3 * v + 1], g.group.normals[3 * v + 2]};
            }
            EXPECT_GT(Dot(Cross(p[1] - p[0], p[2] - p[0]), mean), 0) << "triangle " << t << " of group " << g.id;
        }
    }
}

// Where the loop turns by less than 20 degrees both bands share the mean of their normals; at a
// step each keeps its own.
TEST(RevolvedSurface, NormalsAreSmoothAcrossAShallowBendAndSharpAtAStep) {
    const RevolvedCase c;
    // a bar along x with a shallow ridge at a = 5 (its edges turn by 11.4 degrees there) and a
    // square end at a = 10
    const std::vector<hbkLoop2> loops{{{0, 0}, {10, 0}, {10, 5}, {5, 5.5}, {0, 5}}};
    const std::vector<hbkRevolvedGroup> groups = RevolveSection(loops, 0, c.lattice, 0.01);
    std::vector<hbkVec3> atRidge, atEnd;
    for (const hbkRevolvedGroup& g : groups) {
        for (std::size_t v = 0; v < g.group.cells.size(); ++v) {
            const hbkVec3 p{g.group.positions[3 * v], g.group.positions[3 * v + 1], g.group.positions[3 * v + 2]};
            const hbkVec3 nn{g.group.normals[3 * v], g.group.normals[3 * v + 1], g.group.normals[3 * v + 2]};
            // the vertices at angle 0 (towards +z for the axis x)
            if (std::abs(p.y) > 1e-6 || p.z < 0) {
                continue;
            }
            if (std::abs(p.x - 5) < 1e-6 && std::abs(p.z - 5.5) < 1e-5) {
                atRidge.push_back(nn);
            } else if (std::abs(p.x - 10) < 1e-6 && std::abs(p.z - 5) < 1e-5) {
                atEnd.push_back(nn);
            }
        }
    }
    // (a point's vertex is made once per group of the triangles round it)
    ASSERT_GE(atRidge.size(), 2u);
    ASSERT_GE(atEnd.size(), 2u);
    for (const hbkVec3& nn : atRidge) {
        EXPECT_NEAR(nn.x, 0, 1e-6);
        EXPECT_NEAR(nn.z, 1, 1e-6);
    }
    int endFace = 0, slope = 0;
    for (const hbkVec3& nn : atEnd) {
        endFace += std::abs(nn.x - 1) < 1e-6 ? 1 : 0;
        slope += std::abs(nn.x - std::sin(std::atan(0.1))) < 1e-6 ? 1 : 0;
    }
    EXPECT_GE(endFace, 1);
    EXPECT_GE(slope, 1);
    EXPECT_EQ(endFace + slope, static_cast<int>(atEnd.size()));
}

TEST(RevolvedSurface, SegmentsKeepEveryChordWithinTheTolerance) {
    for (const auto& [r, tolerance] : std::vector<std::pair<double, double>>{{40, 0.01}, {40, 0.001}, {3, 0.1}, {1, 0.01}}) {
        const int n = RevolutionSegments(r, tolerance);
        EXPECT_LE(r * (1 - std::cos(kPi / n)), tolerance) << r << " " << tolerance;
        EXPECT_GT(r * (1 - std::cos(kPi / (n - 1))), tolerance) << r << " " << tolerance;
    }
    EXPECT_EQ(RevolutionSegments(0.5, 1), kLeastSegments);
}

TEST(RevolvedSurface, BadInputIsRefused) {
    const RevolvedCase c;
    const std::vector<hbkLoop2> loops = c.section.Loops();
    hbkBlockLattice flat = c.lattice;
    flat.cells[1] = 0;
    hbkBlockLattice noPitch = c.lattice;
    noPitch.pitch = 0;
    EXPECT_THROW(RevolveSection(loops, 3, c.lattice, 0.01), hbkEngineRefusal);
    EXPECT_THROW(RevolveSection(loops, 0, c.lattice, 0), hbkEngineRefusal);
    EXPECT_THROW(RevolveSection(loops, 0, c.lattice, NAN), hbkEngineRefusal);
    EXPECT_THROW(RevolveSection(loops, 0, flat, 0.01), hbkEngineRefusal);
    EXPECT_THROW(RevolveSection(loops, 0, noPitch, 0.01), hbkEngineRefusal);
    EXPECT_THROW(RevolveSection({{{0, 1}, {1, -1}, {1, 2}}}, 0, c.lattice, 0.01), hbkEngineRefusal);
    EXPECT_THROW(RevolveSection({{{0, 1}, {1, NAN}, {1, 2}}}, 0, c.lattice, 0.01), hbkEngineRefusal);
    EXPECT_TRUE(RevolveSection({}, 0, c.lattice, 0.01).empty());
}

} // namespace
} // namespace calvex::test
