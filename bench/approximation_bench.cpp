// The arbor and holder contours of 1,000 end mills, as the approximation base builds them for
// every tool it approximates: each tool's arbor and holder profiles offset by the profile
// tolerance and placed on the axis. At a profile tolerance of 0 the profiles are copied; at
// 0.01 each is mirrored, offset, cut at the axis and joined. Targets: under 50 ms for the
// thousand tools at 0, under 1 s at 0.01.
//
// The whole approximation of 1,000 milling cutters (end, bull, ball, chamfer, face, radius and
// slot mills in turn) at profile tolerance 0: arbor and holder contours and the kind's profile,
// split at the cutting length. Target: under 100 ms for the thousand tools. The same for 1,000
// shaped mills (dovetail, taper, lollipop, barrel, advanced barrel, convex-tip mills and boring
// bars in turn), with their tangents, fillets and square roots.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "approximation/hbRevolvedToolApproximation.h"
#include "approximation/kinds/hbBarrelAdvancedMillApproximation.h"
#include "approximation/kinds/hbBarrelMillApproximation.h"
#include "approximation/kinds/hbBoreBarApproximation.h"
#include "approximation/kinds/hbBullMillApproximation.h"
#include "approximation/kinds/hbChamferMillApproximation.h"
#include "approximation/kinds/hbConvexTipMillApproximation.h"
#include "approximation/kinds/hbDoveMillApproximation.h"
#include "approximation/kinds/hbEndMillApproximation.h"
#include "approximation/kinds/hbFaceMillApproximation.h"
#include "approximation/kinds/hbLolMillApproximation.h"
#include "approximation/kinds/hbRadMillApproximation.h"
#include "approximation/kinds/hbSlotMillApproximation.h"
#include "approximation/kinds/hbSpherMillApproximation.h"
#include "approximation/kinds/hbTaperMillApproximation.h"
#include "tools/parts/hbCylindricalToolParts.h"
#include "tools/revolved/hbBarrelAdvancedMill.h"
#include "tools/revolved/hbBarrelMill.h"
#include "tools/revolved/hbBoreBar.h"
#include "tools/revolved/hbBullMill.h"
#include "tools/revolved/hbChamferMill.h"
#include "tools/revolved/hbConvexTipMill.h"
#include "tools/revolved/hbDoveMill.h"
#include "tools/revolved/hbEndMill.h"
#include "tools/revolved/hbFaceMill.h"
#include "tools/revolved/hbLolMill.h"
#include "tools/revolved/hbRadMill.h"
#include "tools/revolved/hbSlotMill.h"
#include "tools/revolved/hbSpherMill.h"
#include "tools/revolved/hbTaperMill.h"
#include "tools/tests/TestTools.h"

namespace {

constexpr int kTools = 1000;

// The base alone: no cutting or non-cutting profile.
class ArborAndHolder : public cadcam::hbRevolvedToolApproximation<double> {
public:
    ArborAndHolder(const cadcam::hbTool& tool, const double& tolerance, const double& profileTolerance)
        : hbRevolvedToolApproximation<double>(tool, tolerance, profileTolerance), typedTool(tool) {
        Build();
    }
    const cadcam::hb2dContour<double>& GetCuttingPartContour() const override { return none; }
    const cadcam::hb2dContour<double>& GetNonCuttingPartContour() const override { return none; }
    const cadcam::hbTool& GetTool() const override { return typedTool; }

private:
    void Build() override {}
    const cadcam::hbTool& typedTool;
    cadcam::hb2dContour<double> none;
};

// End mills of different sizes; the holders have a stepped profile of six segments.
const std::vector<std::unique_ptr<cadcam::hbEndMill>>& Tools() {
    static std::vector<std::unique_ptr<cadcam::hbEndMill>> tools;
    if (tools.empty()) {
        for (int i = 0; i < kTools; ++i) {
            const double d = 4 + (i % 50) * 0.5;
            const cadcam::hbHolderDefinition<double> holder(tooltest::RevolvedSolid(
                {{0, 0}, {d + 10, 0}, {d + 10, 20}, {d + 20, 20}, {d + 20, 60}, {0, 60}}));
            tools.push_back(std::make_unique<cadcam::hbEndMill>(d, holder, 3 * d + 10, 2 * d,
                                                                cadcam::CreateCylindricalArbor(d + 6, 30, 1), 1));
        }
    }
    return tools;
}

void ArborAndHolderContours(benchmark::State& state, double profileTolerance) {
    const auto& tools = Tools();
    for (auto _ : state) {
        std::size_t members = 0;
        for (const auto& tool : tools) {
            const ArborAndHolder approximation(*tool, 0.01, profileTolerance);
            members += approximation.GetArborContour().GetMemberCount() +
                       approximation.GetHolderContour().GetMemberCount();
        }
        benchmark::DoNotOptimize(members);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kTools);
}

// Builds one approximation of its tool and returns the number of members of its two parts.
using Approximate = std::function<std::size_t()>;

template <class Approximation, class Tool>
Approximate Approximating(std::shared_ptr<const Tool> tool) {
    return [tool] {
        const Approximation approximation(*tool, 0.01, 0.0);
        return approximation.GetCuttingPartContour().GetMemberCount() +
               approximation.GetNonCuttingPartContour().GetMemberCount();
    };
}

// The seven milling-cutter kinds in turn, of different sizes, on a cylindrical arbor and holder.
const std::vector<Approximate>& MillingCutters() {
    static std::vector<Approximate> cutters;
    if (cutters.empty()) {
        using namespace cadcam;
        const hbHolderDefinition<double> h = CreateCylindricalHolder(60, 60, 1);
        const hbArborDefinition<double> a = CreateCylindricalArbor(40, 40, 1);
        for (int i = 0; i < kTools; ++i) {
            const double d = 4 + (i % 50) * 0.5;
            const double lc = 2 * d;
            const double lt = 3 * d + 10;
            switch (i % 7) {
            case 0:
                cutters.push_back(Approximating<hbEndMillApproximation<double>>(
                    std::make_shared<const hbEndMill>(d, h, lt, lc, a, 1)));
                break;
            case 1:
                cutters.push_back(Approximating<hbBullMillApproximation<double>>(
                    std::make_shared<const hbBullMill>(d, h, lt, lc, a, d / 5, 1)));
                break;
            case 2:
                cutters.push_back(Approximating<hbSpherMillApproximation<double>>(
                    std::make_shared<const hbSpherMill>(d, h, lt, lc, a, 1)));
                break;
            case 3:
                cutters.push_back(Approximating<hbChamferMillApproximation<double>>(
                    std::make_shared<const hbChamferMill>(d, h, lt, lc, a, d / 10, 45, 0, d + 4, 1)));
                break;
            case 4:
                cutters.push_back(Approximating<hbFaceMillApproximation<double>>(
                    std::make_shared<const hbFaceMill>(d, h, lt, lc, a, d / 10, d + 6, 30, 0, 1)));
                break;
            case 5:
                cutters.push_back(Approximating<hbRadMillApproximation<double>>(
                    std::make_shared<const hbRadMill>(d, h, lt, lc, a, d / 4, 1)));
                break;
            default:
                cutters.push_back(Approximating<hbSlotMillApproximation<double>>(
                    std::make_shared<const hbSlotMill>(d, h, lt, d / 2, a, d / 8, 0, 1)));
                break;
            }
        }
    }
    return cutters;
}

// The seven shaped kinds in turn, of different sizes, on a cylindrical arbor and holder.
const std::vector<Approximate>& ShapedMills() {
    static std::vector<Approximate> cutters;
    if (cutters.empty()) {
        using namespace cadcam;
        const hbHolderDefinition<double> h = CreateCylindricalHolder(60, 60, 1);
        const hbArborDefinition<double> a = CreateCylindricalArbor(40, 40, 1);
        for (int i = 0; i < kTools; ++i) {
            const double d = 10 + (i % 50) * 0.2;
            const double lc = d;
            const double lt = 2 * d + 10;
            switch (i % 7) {
            case 0:
                cutters.push_back(Approximating<hbDoveMillApproximation<double>>(
                    std::make_shared<const hbDoveMill>(d, h, lt, d / 4, a, d / 20, 30, 0, 1)));
                break;
            case 1:
                cutters.push_back(Approximating<hbTaperMillApproximation<double>>(
                    std::make_shared<const hbTaperMill>(d, h, lt, lc, a, d / 10, 5, 1, 1)));
                break;
            case 2:
                cutters.push_back(Approximating<hbLolMillApproximation<double>>(
                    std::make_shared<const hbLolMill>(d, h, lt, lc, a, d * 0.6, 1)));
                break;
            case 3:
                // Barrel circle of radius 2.5 d through (d / 4, 1.5 d), widest at d / 2.
                cutters.push_back(Approximating<hbBarrelMillApproximation<double>>(std::make_shared<const hbBarrelMill>(
                    d, h, lt, 1.5 * d, a, d / 4, d / 2, 2.5 * d, d / 20, 1.5 * d, 0, 1)));
                break;
            case 4:
                cutters.push_back(Approximating<hbBarrelAdvancedMillApproximation<double>>(
                    std::make_shared<const hbBarrelAdvancedMill>(
                        d, h, lt, 1.5 * d, a, 2.5 * d, d / 20, 0, d / 2, 0, 0, -2 * d,
                        hbBarrelAdvancedMill::FluteHeightDefinition{}, hbBarrelAdvancedMill::AxialPositionDefinition{},
                        hbBarrelAdvancedMill::RadialPositionDefinition{}, 1)));
                break;
            case 5:
                cutters.push_back(Approximating<hbConvexTipMillApproximation<double>>(
                    std::make_shared<const hbConvexTipMill>(d, h, lt, lc, a, d / 20, 1.5 * d, d / 10, 1)));
                break;
            default:
                cutters.push_back(Approximating<hbBoreBarApproximation<double>>(
                    std::make_shared<const hbBoreBar>(d, h, lt, lc, a, d / 20, 5, 0, 1)));
                break;
            }
        }
    }
    return cutters;
}

void Run(benchmark::State& state, const std::vector<Approximate>& cutters) {
    for (auto _ : state) {
        std::size_t members = 0;
        for (const auto& approximate : cutters)
            members += approximate();
        benchmark::DoNotOptimize(members);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kTools);
}

void MillingCutterProfiles(benchmark::State& state) { Run(state, MillingCutters()); }
void ShapedMillProfiles(benchmark::State& state) { Run(state, ShapedMills()); }

} // namespace

BENCHMARK_CAPTURE(ArborAndHolderContours, profile_tolerance_0, 0.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ArborAndHolderContours, profile_tolerance_0_01, 0.01)->Unit(benchmark::kMillisecond);
BENCHMARK(MillingCutterProfiles)->Unit(benchmark::kMillisecond);
BENCHMARK(ShapedMillProfiles)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
