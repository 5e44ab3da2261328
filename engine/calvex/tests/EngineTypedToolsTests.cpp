// Typed revolved tools through the library: their half-profiles come from the tool profile
// approximation, so a slot or groove cut with one, or a hole drilled with one, has the volume
// of its closed form.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "CalvexLibrary.h"
#include "EngineTools.h"
#include "approximation/tests/HoleTools.h"
#include "approximation/tests/MillTools.h"
#include "tools/revolved/hbBullMill.h"
#include "tools/revolved/hbEndMill.h"
#include "tools/revolved/hbSpherMill.h"

namespace calvex_test {
namespace {

using cadcam::CreateCylindricalArbor;
using cadcam::CreateCylindricalHolder;

// Each typed tool of diameter d, cutting length lc, tool length lt, in units.
hbkToolPointer EndMill(double d, measures::hbUnitSystem units = measures::metric) {
    return hbkToolPointer(new cadcam::hbEndMill(d, CreateCylindricalHolder(40, 60, units), 40, 20,
                                                CreateCylindricalArbor(20, 40, units), units));
}
hbkToolPointer BallMill(double d) {
    return hbkToolPointer(new cadcam::hbSpherMill(d, CreateCylindricalHolder(40, 60, measures::metric), 40, 20,
                                                  CreateCylindricalArbor(20, 40, measures::metric), measures::metric));
}
hbkToolPointer BullMill(double d, double r) {
    return hbkToolPointer(new cadcam::hbBullMill(d, CreateCylindricalHolder(40, 60, measures::metric), 40, 20,
                                                 CreateCylindricalArbor(20, 40, measures::metric), r,
                                                 measures::metric));
}

class CalvexTypedToolsTest : public CalvexEngineTest {
protected:
    // A 100 x 50 x 20 box at a pitch of 0.25 mm: its faces lie on cell boundaries.
    void SetUp() override {
        engine.SetPrecision(0.25f);
        engine.SetBoxStock({0, 0, 0}, {100, 50, 20}, {}, {});
    }
    float Removed() { return engine.GetInitialVolume() - engine.GetCurrentVolume(); }
};

TEST_F(CalvexTypedToolsTest, SlotsAndGroovesOfTypedMillsHaveTheirClosedFormVolumes) {
    const double pi = std::numbers::pi;
    struct Case {
        const char* name;
        hbkToolPointer tool;
        float tipZ;       // the tool tip's height over the stock's floor (top face at 20)
        double section;   // the slot's cross-section (mm^2)
        double relative;  // tolerance relative to the volume
    };
    const std::vector<Case> cases = {
        // Radius 3 from y = 22 to 28 (cell boundaries), 5 deep.
        {"end mill D6, 5 deep", EndMill(6), 15, 6.0 * 5, 1e-4},
        // The ball's centre at the top face: a half disc of radius 3.
        {"ball mill D6, centre at the top", BallMill(6), 17, pi * 9 / 2, 5e-3},
        // Corner radius 1, 5 deep: the rectangle less two corners of (1 - pi / 4).
        {"bull mill D6 r1, 5 deep", BullMill(6, 1), 15, 6.0 * 5 - 2 * (1 - pi / 4), 2e-3},
        // One inch is 25.4 mm: an end mill of diameter 6 / 25.4 inch cuts the 6 mm slot.
        {"end mill D6/25.4 inch, 5 deep", EndMill(6 / 25.4, measures::inch), 15, 6.0 * 5, 1e-4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.SetBoxStock({0, 0, 0}, {100, 50, 20}, {}, {});
        engine.SetMoveTool({{c.tool, 0}});
        engine.SetMoveNumber(1);
        engine.SimulateLinearMove(At(-10, 25, c.tipZ), At(110, 25, c.tipZ));
        const double exact = c.section * 100;
        EXPECT_NEAR(Removed(), exact, exact * c.relative);
    }
}

TEST_F(CalvexTypedToolsTest, TheFluteAndTheShankRemoveAsTheToolBehaviourSays) {
    // An end mill of diameter 6 and cutting length 20 plunged with its tip from 50 to 15 into a
    // stock 40 high: the flute sweeps the whole hole (25 deep), the shank above the cutting
    // length only its top 5 (from 35 up).
    const double pi = std::numbers::pi;
    struct Case {
        bool flute, shaft;
        double depth;
    };
    for (const Case c : {Case{true, false, 25}, Case{false, true, 5}, Case{false, false, 0}}) {
        SCOPED_TRACE(testing::Message() << "flute " << c.flute << ", shaft " << c.shaft);
        engine.SetBoxStock({0, 0, 0}, {100, 50, 40}, {}, {});
        engine.SetMoveTool({{EndMill(6), 0}});
        ToolBehaviourRecord behaviour;
        engine.GetAddMaterial(behaviour, 0);
        behaviour.Part(hbkToolPart::Flute).removesMaterial = c.flute;
        behaviour.Part(hbkToolPart::Shaft).removesMaterial = c.shaft;
        engine.AddMaterial(behaviour, 0);
        engine.SimulateLinearMove(At(50, 25, 50), At(50, 25, 15));
        const double exact = pi * 9 * c.depth;
        EXPECT_NEAR(Removed(), exact, exact * 1e-2 + 1e-3);
    }
}

// A copy of a tool of the approximation tests, as the program hands tools over.
template <class Tool>
hbkToolPointer Handed(const std::shared_ptr<const Tool>& tool) {
    return hbkToolPointer(new Tool(*tool));
}

TEST_F(CalvexTypedToolsTest, EveryMillingCutterKindCutsWithinItsDiameter) {
    // Each kind plunged 10 deep at the stock's centre: it removes material, and no more than
    // the cylinder of its diameter (10, or 20 where marked) over that depth.
    using namespace approximationtest;
    struct Case {
        const char* name;
        hbkToolPointer tool;
        double radius = 5;
    };
    const std::vector<Case> cases = {
        {"end", Handed(approximationtest::EndMill(10, 20, 50))},
        {"bull", Handed(approximationtest::BullMill(10, 2, 20, 50))},
        {"ball", Handed(SpherMill(10, 20, 50))},
        {"chamfer", Handed(ChamferMill(2, 0, 45, 10, 20, 50))},
        {"face", Handed(FaceMill(8, 1, 45, 10, 10, 30))},
        {"radius", Handed(RadMill(6, 1, 20, 40))},
        {"slot", Handed(SlotMill(10, 1, 5, 50))},
        {"dovetail", Handed(DoveMill(10, 0, 10, 8, 30))},
        {"taper", Handed(TaperMill(4, 0, 10, 20, 40))},
        {"lollipop", Handed(LolMill(10, 6, 10, 30))},
        {"barrel", Handed(BarrelMill(10, 5, 10, 25, 1, 15, 15, 40))},
        {"advanced barrel, 20", Handed(BarrelAdvancedMill(20, 25, 1, 10, 0, -15, 15, 40)), 10},
        {"convex tip", Handed(ConvexTipMill(10, 1, 8, 0, 20, 40))},
        {"boring bar, 20", Handed(BoreBar(20, 2, 10, 30, 50)), 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.SetBoxStock({0, 0, 0}, {100, 50, 20}, {}, {});
        const Error error = ErrorOf([&] {
            engine.SetMoveTool({{c.tool, 0}});
            engine.SimulateLinearMove(At(50, 25, 40), At(50, 25, 10));
        });
        EXPECT_EQ(error.code, -1) << std::string(error.message.begin(), error.message.end());
        EXPECT_GT(Removed(), 1.0f);
        EXPECT_LE(Removed(), std::numbers::pi * c.radius * c.radius * 10 * 1.02);
    }
}

TEST_F(CalvexTypedToolsTest, ATypedToolThinnerThanThePitchIsWarnedAboutInTheLog) {
    testing::internal::CaptureStderr();
    engine.SetMoveTool({{EndMill(0.4), 0}});
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("hbCalvex: the tool's radius of 0.2 mm is below the stock's pitch of 0.25 mm"),
              std::string::npos)
        << log;
}

// The volume that a profile of lines from the tip up, (radius, height) points with the height
// never falling, sweeps about the axis from the tip up to depth: a sum of frustums.
double VolumeBelow(const std::vector<std::array<double, 2>>& profile, double depth) {
    double volume = 0;
    for (std::size_t i = 1; i < profile.size(); ++i) {
        const auto [r0, h0] = profile[i - 1];
        auto [r1, h1] = profile[i];
        if (h0 >= depth || h1 <= h0)
            continue;
        if (h1 > depth) {
            r1 = r0 + (r1 - r0) * (depth - h0) / (h1 - h0);
            h1 = depth;
        }
        volume += std::numbers::pi * (h1 - h0) * (r0 * r0 + r0 * r1 + r1 * r1) / 3;
    }
    return volume;
}

TEST_F(CalvexTypedToolsTest, EveryHoleToolDrillsTheHoleOfItsOutline) {
    // Each hole tool plunged with its tip from 40 to 10 into the stock 20 high: the hole is its
    // outline's solid of revolution up to 10 from the tip (cylinder and cone tip for the drill).
    using namespace approximationtest;
    const double cone118 = 3 / std::tan(59 * std::numbers::pi / 180);  // the drill tip's height, r 3
    struct Case {
        const char* name;
        hbkToolPointer tool;
        std::vector<std::array<double, 2>> outline;
    };
    const std::vector<Case> cases = {
        {"drill D6 118 degrees", Handed(Drill(6, 118, 20, 50)), {{0, 0}, {3, cone118}, {3, 20}}},
        {"spot drill D6 90 degrees", Handed(SpotDrill(6, 90, 20, 50)), {{0, 0}, {3, 3}, {3, 20}}},
        // Pilot D4 with its 118 degree tip, then the 60 degree cone out to D10, which the hole
        // ends in.
        {"centre drill D10", Handed(CtrDrill(10, 118, 60, 4, 8, 20, 50)),
         {{0, 0}, {2, 1.2017212380551208}, {2, 6.7982787619448792}, {5, 11.994431}}},
        {"countersink D10 90 degrees", Handed(CSink(10, 0, 90, 20, 50)), {{0, 0}, {5, 5}, {5, 20}}},
        {"right-hand tap D10 90 degrees", Handed(TapRH(10, 0, 90, 20, 50)), {{0, 0}, {5, 5}, {5, 20}}},
        {"left-hand tap D10 90 degrees", Handed(TapLH(10, 0, 90, 20, 50)), {{0, 0}, {5, 5}, {5, 20}}},
        {"counterbore D6", Handed(CntrBore(6, 20, 50)), {{0, 0}, {3, 0}, {3, 20}}},
        {"reamer D6 k 0.1", Handed(Reamer(6, 0.1, 20, 50)), {{0, 0}, {2.7, 0}, {3, 0.3}, {3, 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.SetBoxStock({0, 0, 0}, {100, 50, 20}, {}, {});
        const Error error = ErrorOf([&] {
            engine.SetMoveTool({{c.tool, 0}});
            engine.SimulateLinearMove(At(50, 25, 40), At(50, 25, 10));
        });
        ASSERT_EQ(error.code, -1) << std::string(error.message.begin(), error.message.end());
        const double exact = VolumeBelow(c.outline, 10);
        EXPECT_NEAR(Removed(), exact, exact * 1e-2 + 1e-3);
    }
}

TEST_F(CalvexTypedToolsTest, ADrillsFluteAndShankRemoveAsTheToolBehaviourSays) {
    // A drill of diameter 6 whose cutting length 1 ends inside its tip cone, plunged 10 deep: its
    // non-cutting part begins at the cutting length on the cone, off the axis, and takes the rest
    // of the cone and the shank; the flute alone leaves its tip's shape at the bottom and bores
    // its top radius above it.
    const double cone = 3 / std::tan(59 * std::numbers::pi / 180);
    const std::vector<std::array<double, 2>> outline = {{0, 0}, {3, cone}, {3, 50}};
    const double fluteTop = 3 / cone;  // the flute's radius at the cutting length
    const double tip = VolumeBelow(outline, 1);
    const double all = VolumeBelow(outline, 10);
    struct Case {
        bool flute, shaft;
        double exact;
    };
    for (const Case c : {Case{true, true, all}, Case{true, false, tip + std::numbers::pi * fluteTop * fluteTop * 9},
                         Case{false, true, all - tip}}) {
        SCOPED_TRACE(testing::Message() << "flute " << c.flute << ", shaft " << c.shaft);
        engine.SetBoxStock({0, 0, 0}, {100, 50, 20}, {}, {});
        engine.SetMoveTool({{Handed(approximationtest::Drill(6, 118, 1, 50)), 0}});
        ToolBehaviourRecord behaviour;
        engine.GetAddMaterial(behaviour, 0);
        behaviour.Part(hbkToolPart::Flute).removesMaterial = c.flute;
        behaviour.Part(hbkToolPart::Shaft).removesMaterial = c.shaft;
        engine.AddMaterial(behaviour, 0);
        engine.SimulateLinearMove(At(50, 25, 40), At(50, 25, 10));
        EXPECT_NEAR(Removed(), c.exact, c.exact * 1e-2 + 1e-3);
    }
}

TEST_F(CalvexTypedToolsTest, AFoldedCentreDrillIsRefusedAndTheToolBeforeStays) {
    // A pilot height below the tip cone's rise folds the outline back down the axis, which the
    // engine cannot revolve: the error names it and the end mill stays the active tool.
    engine.SetMoveTool({{EndMill(6), 0}});
    const Error error =
        ErrorOf([&] { engine.SetMoveTool({{Handed(approximationtest::CtrDrill(10, 118, 60, 4, 1, 20, 50)), 0}}); });
    EXPECT_NE(error.code, -1);
    EXPECT_NE(error.message.find(L"runs back down the tool axis"), std::wstring::npos)
        << std::string(error.message.begin(), error.message.end());
    hbkToolPointer active;
    engine.GetActiveTool(active);
    EXPECT_NE(dynamic_cast<const cadcam::hbEndMill*>(active.get()), nullptr);
}

} // namespace
} // namespace calvex_test
