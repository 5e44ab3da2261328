#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "approximation/hbProfileShape.h"
#include "approximation/hbRevolvedToolApproximationCreator.h"
#include "approximation/tests/HoleTools.h"
#include "approximation/tests/MillTools.h"
#include "approximation/tests/ProfileVolume.h"
#include "foundation/hbException.h"
#include "geometry/planar/hb2dArc.h"

// Tools whose sizes are not finite numbers, and tools whose parameters fold their profile back
// over itself or make it cross itself, are refused with a numbered error: by the tool model
// when a size is not finite, by the approximation when the profile is unsound. None of them
// may end the process or reach a mesh of negative volume.

namespace {

using namespace approximationtest;
using cadcam::hbTool;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

struct Failure {
    bool raised = false;
    int32_t code = 0;
    std::wstring text;
};

// Builds the tool and approximates it (the approximation the creator picks for its kind, as
// the tool meshes and the engine's profile extractor do); what was raised, if anything. The
// volume of a profile that was built is returned through volume.
Failure Approximating(const std::function<std::shared_ptr<const hbTool>()>& make, double* volume = nullptr) {
    try {
        const std::shared_ptr<const hbTool> tool = make();
        cadcam::hbRevolvedToolApproximationCreator<double> creator(0.01, 0);
        tool->Accept(creator);
        const auto approximation = creator.GetApproximation();
        if (volume && approximation) {
            cadcam::hb2dContour<double> profile = approximation->GetCuttingPartContour();
            for (const auto& member : approximation->GetNonCuttingPartContour())
                profile.AddGeometry(member);
            *volume = RevolvedVolume(profile);
        }
        return {};
    } catch (const misc::hbException& e) {
        return {true, e.GetCode(), e.GetFullMessage().GetText()};
    }
}

// One tool kind, made from its diameter, flute length, tool length and one kind parameter
// that is a size or an angle (NaN for kinds whose parameters are all selectors), with sound
// values of the four.
struct Kind {
    const char* name;
    std::function<std::shared_ptr<const hbTool>(double d, double lc, double lt, double p)> make;
    double d, lc, lt, p;
};

std::vector<Kind> Kinds() {
    return {
        {"end mill", [](double d, double lc, double lt, double) { return EndMill(d, lc, lt); }, 10, 20, 50, notANumber},
        {"bull mill", [](double d, double lc, double lt, double p) { return BullMill(d, p, lc, lt); }, 10, 20, 50, 2},
        {"ball mill", [](double d, double lc, double lt, double) { return SpherMill(d, lc, lt); }, 10, 20, 50,
         notANumber},
        {"chamfer mill", [](double d, double lc, double lt, double p) { return ChamferMill(d, 0, p, 14, lc, lt); }, 10,
         20, 50, 45},
        {"face mill", [](double d, double lc, double lt, double p) { return FaceMill(d, 1, 45, p, lc, lt); }, 10, 20,
         50, 14},
        {"radius mill", [](double d, double lc, double lt, double p) { return RadMill(d, p, lc, lt); }, 10, 20, 50, 1},
        {"slot mill", [](double d, double lc, double lt, double p) { return SlotMill(d, p, lc, lt); }, 10, 20, 50, 1},
        {"dovetail mill", [](double d, double lc, double lt, double p) { return DoveMill(d, 1, p, lc, lt); }, 20, 8, 30,
         45},
        {"taper mill", [](double d, double lc, double lt, double p) { return TaperMill(d, 1, p, lc, lt); }, 10, 20, 50,
         5},
        {"lollipop mill", [](double d, double lc, double lt, double p) { return LolMill(d, p, lc, lt); }, 10, 10, 30,
         6},
        {"barrel mill",
         [](double d, double lc, double lt, double p) { return BarrelMill(d, 5, p, 25, 1, 15, lc, lt); }, 20, 15, 40,
         10},
        {"advanced barrel mill",
         [](double d, double lc, double lt, double p) { return BarrelAdvancedMill(d, 25, p, 10, 0, -15, lc, lt); }, 20,
         15, 40, 1},
        {"convex-tip mill",
         [](double d, double lc, double lt, double p) { return ConvexTipMill(d, 1, p, 2, lc, lt); }, 20, 20, 40, 15},
        {"boring bar", [](double d, double lc, double lt, double p) { return BoreBar(d, 2, p, lc, lt); }, 20, 30, 50,
         10},
        {"drill", [](double d, double lc, double lt, double p) { return Drill(d, p, lc, lt); }, 10, 20, 50, 118},
        {"spot drill", [](double d, double lc, double lt, double p) { return SpotDrill(d, p, lc, lt); }, 10, 20, 50, 90},
        {"centre drill",
         [](double d, double lc, double lt, double p) { return CtrDrill(d, 118, 60, p, 8, lc, lt); }, 10, 20, 40, 4},
        {"countersink", [](double d, double lc, double lt, double p) { return CSink(d, 0.5, p, lc, lt); }, 10, 20, 50,
         90},
        {"right-hand tap", [](double d, double lc, double lt, double p) { return TapRH(d, 0.5, p, lc, lt); }, 10, 20,
         50, 120},
        {"left-hand tap", [](double d, double lc, double lt, double p) { return TapLH(d, 0.5, p, lc, lt); }, 10, 20,
         50, 120},
        {"counterbore", [](double d, double lc, double lt, double) { return CntrBore(d, lc, lt); }, 10, 20, 50,
         notANumber},
        {"reamer", [](double d, double lc, double lt, double p) { return Reamer(d, p, lc, lt); }, 10, 20, 50, 0.2},
    };
}

} // namespace

TEST(ToolFaults, SoundToolsOfEveryKindStillBuild) {
    for (const Kind& kind : Kinds()) {
        double volume = 0;
        const Failure failure = Approximating([&] { return kind.make(kind.d, kind.lc, kind.lt, kind.p); }, &volume);
        EXPECT_FALSE(failure.raised) << kind.name << ": " << std::string(failure.text.begin(), failure.text.end());
        EXPECT_GT(volume, 0) << kind.name;
    }
}

TEST(ToolFaults, SizesThatAreNotFiniteAreRefusedWithANumberedError) {
    enum Which { Diameter, FluteLength, ToolLength, Parameter };
    const struct {
        const char* name;
        Which which;
        double value;
    } faults[] = {
        {"infinite diameter", Diameter, inf},        {"diameter not a number", Diameter, notANumber},
        {"infinite flute length", FluteLength, inf}, {"flute length not a number", FluteLength, notANumber},
        {"infinite tool length", ToolLength, inf},   {"infinite kind parameter", Parameter, inf},
        {"kind parameter -inf", Parameter, -inf},    {"kind parameter not a number", Parameter, notANumber},
    };
    for (const Kind& kind : Kinds()) {
        for (const auto& fault : faults) {
            if (fault.which == Parameter && std::isnan(kind.p))
                continue;  // no size or angle among the kind parameters
            double values[] = {kind.d, kind.lc, kind.lt, kind.p};
            values[fault.which] = fault.value;
            const Failure failure = Approximating([&] { return kind.make(values[0], values[1], values[2], values[3]); });
            EXPECT_TRUE(failure.raised) << kind.name << ", " << fault.name;
            EXPECT_NE(failure.code, 0) << kind.name << ", " << fault.name << ": "
                                       << std::string(failure.text.begin(), failure.text.end());
        }
    }
}

TEST(ToolFaults, AFoldedOrSelfCrossingProfileIsRefusedNamingTheKindAndItsParameters) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<const hbTool>()> make;
        std::wstring names;  // part of the text: the kind and a parameter
        std::wstring fault;
    };
    const Case cases[] = {
        // The cone (height 3 tan 80 = 17) is taller than the tool (10): the profile runs up the
        // cone and back down to the tool length.
        {"drill D 6 at 20 degrees, length 10", [] { return Drill(6, 20, 10, 10); },
         L"hbDrill: diameter 6, flute length 10, tool length 10, kind parameters 20", L"folds back over itself"},
        {"spot drill D 6 at 20 degrees, length 10", [] { return SpotDrill(6, 20, 10, 10); },
         L"hbSpotDrill: diameter 6", L"folds back over itself"},
        {"countersink D 20 at 30 degrees, length 30", [] { return CSink(20, 0, 30, 10, 30); },
         L"hbCSink: diameter 20", L"folds back over itself"},
        {"right-hand tap D 20 at 30 degrees", [] { return TapRH(20, 0, 30, 10, 30); }, L"hbTapRH: diameter 20",
         L"folds back over itself"},
        {"left-hand tap D 20 at 30 degrees", [] { return TapLH(20, 0, 30, 10, 30); }, L"hbTapLH: diameter 20",
         L"folds back over itself"},
        // The flank runs from the tip diameter inwards and below the tip.
        {"chamfer mill, upper diameter 6 below diameter 10", [] { return ChamferMill(10, 0, 45, 6, 20, 50); },
         L"hbChamferMill: diameter 10", L"folds back over itself"},
        {"face mill, outer diameter 6 below diameter 10", [] { return FaceMill(10, 0, 45, 6, 20, 50); },
         L"hbFaceMill: diameter 10", L"folds back over itself"},
    };
    for (const Case& c : cases) {
        const Failure failure = Approximating(c.make);
        ASSERT_TRUE(failure.raised) << c.name;
        EXPECT_EQ(failure.code, 2243) << c.name;
        EXPECT_NE(failure.text.find(c.names), std::wstring::npos)
            << c.name << ": " << std::string(failure.text.begin(), failure.text.end());
        EXPECT_NE(failure.text.find(c.fault), std::wstring::npos)
            << c.name << ": " << std::string(failure.text.begin(), failure.text.end());
    }
}

TEST(ToolFaults, FoldsFarBelowAnyToleranceAndTheFormulasOwnStepsPass) {
    // The corner arc (radius 2.85 at 45 degrees) reaches 0.015 past the outer radius 16.25, and
    // the flank runs back in to it: a fold of 1e-6 in a tool 95 long.
    EXPECT_FALSE(Approximating([] { return FaceMill(28.5, 2.85, 45, 32.5, 57, 95.5); }).raised);
    // The barrel's bridge steps 0.2 below its bottom line at a profile tolerance of 0.1.
    const Failure barrel = Approximating([]() -> std::shared_ptr<const hbTool> {
        const auto tool = BarrelMill(20, 5, 10, 25, 0, 15, 15, 40);
        cadcam::hbRevolvedToolApproximationCreator<double> creator(0.01, 0.1);
        tool->Accept(creator);
        return tool;
    });
    EXPECT_FALSE(barrel.raised) << std::string(barrel.text.begin(), barrel.text.end());
}

TEST(ToolFaults, ProfileShapes) {
    using cadcam::hb2dArc;
    using cadcam::hb2dContour;
    using cadcam::hb2dLine;
    using Point = cadcam::hbTPoint2d<double>;
    const auto chain = [](std::vector<Point> points) {
        hb2dContour<double> contour;
        for (std::size_t i = 0; i + 1 < points.size(); ++i)
            contour.AddGeometry(hb2dContour<double>::GeometryPointer(new hb2dLine<double>(points[i], points[i + 1])));
        return contour;
    };
    // A ball end (a quarter arc from the tip into the side it is tangent to) is sound.
    hb2dContour<double> ball;
    ball.AddGeometry(hb2dContour<double>::GeometryPointer(new hb2dArc<double>(Point(0, 5), 5, 270, 90)));
    ball.AddGeometry(hb2dContour<double>::GeometryPointer(new hb2dLine<double>(Point(5, 5), Point(5, 50))));
    EXPECT_EQ(cadcam::FindProfileShapeFault(ball, 0), std::nullopt);
    EXPECT_EQ(cadcam::FindProfileShapeFault(chain({{0, 0}, {5, 0}, {5, 50}}), 0), std::nullopt);
    EXPECT_EQ(cadcam::FindProfileShapeFault(hb2dContour<double>(), 0), std::nullopt);
    // Run down the outside: the region lies on the right, inside out.
    EXPECT_EQ(cadcam::FindProfileShapeFault(chain({{0, 50}, {5, 50}, {5, 0}, {0, 0}}), 0),
              L"runs clockwise round the region it bounds (inside out)");
    // Out and back over itself: nothing is enclosed by the retraced stretch.
    EXPECT_EQ(cadcam::FindProfileShapeFault(chain({{0, 0}, {5, 0}, {3, 0}, {3, 50}}), 0), std::nullopt);
    // The drill's fold: up a cone 17 high, back down to the tool length 10.
    EXPECT_EQ(cadcam::FindProfileShapeFault(chain({{0, 0}, {3, 17}, {3, 10}}), 0),
              L"folds back over itself where it crosses itself at (1.76471, 10), turning an area of 4.32353 inside "
              L"out");
    // A step of 0.2 below the bottom line near the side: a fold of 0.01, within twice a
    // profile tolerance of 0.1, not within none.
    const hb2dContour<double> step = chain({{0, 0.1}, {10, 0.1}, {9.9, -0.1}, {9.9, 20}});
    EXPECT_EQ(cadcam::FindProfileShapeFault(step, 0.2), std::nullopt);
    EXPECT_NE(cadcam::FindProfileShapeFault(step, 0), std::nullopt);
}

TEST(ToolFaults, ProfileTolerancesBelowZeroOrNotANumberAreRefused) {
    for (double tolerance : {-0.1, -1e-9, notANumber, inf}) {
        const Failure failure = Approximating([&]() -> std::shared_ptr<const hbTool> {
            const auto tool = EndMill(10, 20, 50);
            cadcam::hbRevolvedToolApproximationCreator<double> creator(0.01, tolerance);
            tool->Accept(creator);
            return tool;
        });
        EXPECT_TRUE(failure.raised) << tolerance;
        EXPECT_EQ(failure.code, 2181) << tolerance;
        EXPECT_NE(failure.text.find(L"the profile tolerance is"), std::wstring::npos) << tolerance;
    }
    EXPECT_FALSE(Approximating([] { return EndMill(10, 20, 50); }).raised);
}
