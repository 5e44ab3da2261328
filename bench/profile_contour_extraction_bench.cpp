// 1,000 profile contour extractions as the conversion to generic tools makes them, one per tool:
// the tool copied, its approximation built at tolerances 0, the cutting-part and the
// non-cutting-part contours copied out. The tools are milling cutters and hole tools of
// different sizes in turn, on a cylindrical arbor and holder. Target: under 200 ms for the
// thousand tools.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "approximation/hbToolProfileContourExtractor.h"
#include "tools/parts/hbCylindricalToolParts.h"
#include "tools/revolved/hbBullMill.h"
#include "tools/revolved/hbCSink.h"
#include "tools/revolved/hbDrill.h"
#include "tools/revolved/hbEndMill.h"
#include "tools/revolved/hbReamer.h"
#include "tools/revolved/hbSpherMill.h"

namespace {

constexpr int kTools = 1000;

const std::vector<std::unique_ptr<const cadcam::hbTool>>& Tools() {
    static std::vector<std::unique_ptr<const cadcam::hbTool>> tools;
    if (tools.empty()) {
        using namespace cadcam;
        const hbHolderDefinition<double> h = CreateCylindricalHolder(60, 60, 1);
        const hbArborDefinition<double> a = CreateCylindricalArbor(40, 40, 1);
        for (int i = 0; i < kTools; ++i) {
            const double d = 4 + (i % 50) * 0.5;
            const double lc = 2 * d;
            const double lt = 3 * d + 10;
            switch (i % 6) {
            case 0:
                tools.push_back(std::make_unique<const hbEndMill>(d, h, lt, lc, a, 1));
                break;
            case 1:
                tools.push_back(std::make_unique<const hbBullMill>(d, h, lt, lc, a, d / 8, 1));
                break;
            case 2:
                tools.push_back(std::make_unique<const hbSpherMill>(d, h, lt, lc, a, 1));
                break;
            case 3:
                tools.push_back(std::make_unique<const hbDrill>(d, h, lt, lc, a, 118, 1));
                break;
            case 4:
                tools.push_back(std::make_unique<const hbCSink>(d, h, lt, lc, a, d / 10, 0, 90, 1));
                break;
            default:
                tools.push_back(std::make_unique<const hbReamer>(d, h, lt, lc, a, 0.1, 1));
                break;
            }
        }
    }
    return tools;
}

void ProfileContourExtractions(benchmark::State& state) {
    const auto& tools = Tools();
    for (auto _ : state) {
        std::size_t members = 0;
        for (const auto& tool : tools) {
            const cadcam::hbToolProfileContourExtractor extractor(*tool);
            members += extractor.GetContour({.cuttingPart = true}, false)->GetMemberCount();
            members += extractor.GetContour({.nonCuttingPart = true}, false)->GetMemberCount();
        }
        benchmark::DoNotOptimize(members);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kTools);
}

} // namespace

BENCHMARK(ProfileContourExtractions)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
