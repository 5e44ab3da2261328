// Typed revolved tools through the library: their half-profiles come from the tool profile
// approximation, so a slot or groove cut with one has the volume of its closed form.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "CalvexLibrary.h"
#include "EngineTools.h"
#include "approximation/tests/MillTools.h"
#include "tools/revolved/hbBullMill.h"
#include "tools/revolved/hbEndMill.h"
#include "tools/revolved/hbReamer.h"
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
    EXPECT_NE(log.find("hbCalvex: the tool's radius of 0.200000 mm is below the stock's pitch of 0.250000 mm"),
              std::string::npos)
        << log;
}

TEST_F(CalvexTypedToolsTest, HoleToolsAreNotAvailableAndTheToolBeforeStays) {
    const hbkToolPointer reamer(new cadcam::hbReamer(6, CreateCylindricalHolder(40, 60, measures::metric), 40, 20,
                                                     CreateCylindricalArbor(20, 40, measures::metric), 0.5,
                                                     measures::metric));
    engine.SetMoveTool({{EndMill(6), 0}});
    const Error error = ErrorOf([&] { engine.SetMoveTool({{reamer, 0}}); });
    EXPECT_EQ(error.code, 20001);
    EXPECT_NE(error.message.find(L"a reamer"), std::wstring::npos);
    hbkToolPointer active;
    engine.GetActiveTool(active);
    EXPECT_NE(dynamic_cast<const cadcam::hbEndMill*>(active.get()), nullptr);
}

} // namespace
} // namespace calvex_test
