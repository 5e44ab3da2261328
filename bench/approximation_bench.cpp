// The arbor and holder contours of 1,000 end mills, as the approximation base builds them for
// every tool it approximates: each tool's arbor and holder profiles offset by the profile
// tolerance and placed on the axis. At a profile tolerance of 0 the profiles are copied; at
// 0.01 each is mirrored, offset, cut at the axis and joined. Targets: under 50 ms for the
// thousand tools at 0, under 1 s at 0.01.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "approximation/hbRevolvedToolApproximation.h"
#include "tools/parts/hbCylindricalToolParts.h"
#include "tools/revolved/hbEndMill.h"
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

} // namespace

BENCHMARK_CAPTURE(ArborAndHolderContours, profile_tolerance_0, 0.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ArborAndHolderContours, profile_tolerance_0_01, 0.01)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
