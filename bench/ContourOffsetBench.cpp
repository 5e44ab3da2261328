// The contour offsetter on one closed contour of 10,000 and 20,000 members, offset by
// +0.2 and -0.2 (arguments: members, 10 d, shape):
//  - shape 0, a star of lines with rounded tips (each tip a line out, a half circle, a line
//    back);
//  - shape 1, the zig-zag strip below as a contour of lines: its teeth share two rows of
//    vertices, and a horizontal ray through them crosses about as many members as there are
//    teeth;
//  - shape 2 (BM_Steps only, d = +-0.5), the wavy contour below.
// Targets: each call under 0.5 s at 10,000 members, and 20,000 members under 2.5 times that (a
// quadratic step would take four times as long).
//
// BM_Offset times the whole call (the strip, one simple contour of lines, goes through the
// offsetter's fast path; the star, with its arcs, through the steps); BM_Steps runs the steps
// one by one and reports the milliseconds of each as counters.
//
// The entry points on one closed zig-zag polyline (ZigZag: round a ring, or along a strip),
// 10,000 and 20,000 points, offset by 0.2: BM_OffsetGeometryWithCutters (the polygon offsetter
// on the right, the outside of this counterclockwise polyline) under 0.2 s and
// BM_OffsetContourSet (simplification, then the contour offsetter) under 0.5 s at 10,000 points,
// 20,000 points under 2.5 times those.
//
// Both offsetters beside GEOS's buffer (GEOSBuffer, 8 segments per quarter circle), the
// reference, in the same run: the closed wavy polyline r = 10 + 1.5 sin 7t of 100, 1,000 and
// 10,000 vertices (arguments: vertices, 1000 d), offset by +-0.5 (the offset band overlaps
// about a hundred edges at 10,000 vertices) and by +-0.003 (about half an edge).
// BM_WavyContourOffsetter runs OffsetContours on the contour of lines, BM_WavyPolygonOffsetter
// OffsetGeometryWithCutters (positive side, the outside, for d > 0; |d| passed), BM_WavyGeos
// GEOSBuffer on the polygon. Goal: each offsetter within 2 times GEOS's time on every row, and
// from 1,000 to 10,000 vertices at d = 0.5 at most 15 times the time. The counter "area" is
// the result's enclosed area, to see that the three give the same shape.
#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <vector>

#include "contour/hb2dContourOffsetGraph.h"
#include "contour/hb2dContourOffsetter.h"
#include "contour/hb2dGeometryConnectorServices.h"
#include "contour/hb2dOverlapSegmentsFinder.h"
#include "contour/hbOffsetContours.h"
#include "contour/tests/ContourOffsetOracles.h"
#include "foundation/hbMeasures.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dLine.h"
#include "geometry/planar/hbArcExtremumSplit.h"
#include "geometry/planar/hbPolyLineToContour.h"
#include "geometry/planar/hbScaleCalculator.h"

namespace {

using cadcam::hb2dContourOffsetter;
using P = cadcam::hbTPoint2d<double>;
using Member = misc::hbAutoPointer<cadcam::hb2dGeometry<double>>;

// About `members` members: tips of radius 0.5 at radius R, notches at R - 20, the tips 1.5
// apart along the outer circle.
cadcam::hb2dContour<double> Star(int64_t members) {
    const int64_t tips = members / 3;
    const double step = 360.0 / static_cast<double>(tips);
    const double outer = 1.5 * static_cast<double>(tips) / (2 * std::numbers::pi);
    const double inner = outer - 20;
    const double tipRadius = 0.5;
    const auto at = [](double radius, double degrees) {
        const double a = degrees * std::numbers::pi / 180;
        return P(radius * std::cos(a), radius * std::sin(a));
    };
    cadcam::hb2dContour<double> star;
    std::vector<P> notches;
    for (int64_t i = 0; i < tips; ++i) {
        notches.push_back(at(inner, (static_cast<double>(i) - 0.5) * step));
    }
    for (int64_t i = 0; i < tips; ++i) {
        const double angle = static_cast<double>(i) * step;
        auto* tip = new cadcam::hb2dArc<double>(at(outer, angle), tipRadius,
                                                measures::NormalizeToPeriod(angle - 90, 360.0), 180);
        const Member arc(tip);
        star.AddGeometry(Member(new cadcam::hb2dLine<double>(notches[i], tip->GetStartPoint())));
        star.AddGeometry(arc);
        star.AddGeometry(Member(new cadcam::hb2dLine<double>(tip->GetEndPoint(), notches[(i + 1) % tips])));
    }
    return star;
}

// A closed zig-zag of `points` points, the last equal to the first, running counterclockwise,
// its teeth of height 2 one unit apart:
//  - ring (shape 0): the teeth go round a circle, alternately on radius R and R - 2;
//  - strip (shape 1): the teeth run along a straight line, closed by a base line 3 below. Any
//    horizontal ray through the teeth crosses about as many edges as there are teeth, and half
//    the vertices share one row and half the other: a ray count or a vertex search that walks
//    them one by one makes the offsetter quadratic here.
cadcam::hb2dPolyLine<double> ZigZag(int64_t points, int64_t shape) {
    cadcam::hb2dPolyLine<double> zigZag;
    if (shape == 0) {
        const int64_t corners = points - 1;
        const double outer = static_cast<double>(corners) / (2 * std::numbers::pi);
        for (int64_t i = 0; i < corners; ++i) {
            const double a = 2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(corners);
            const double r = i % 2 == 0 ? outer : outer - 2;
            zigZag.AddPoint(P(r * std::cos(a), r * std::sin(a)));
        }
    } else {
        const int64_t teeth = points - 3;
        zigZag.AddPoint(P(0, -3));
        zigZag.AddPoint(P(static_cast<double>(teeth - 1), -3));
        for (int64_t i = teeth - 1; i >= 0; --i) {
            zigZag.AddPoint(P(static_cast<double>(i), i % 2 == 0 ? 0.0 : 2.0));
        }
    }
    zigZag.AddPoint(zigZag.GetPoints().front());
    return zigZag;
}

// The closed wavy polyline r = 10 + 1.5 sin 7t, counterclockwise, `vertices` vertices and the
// first point again at the end.
cadcam::hb2dPolyLine<double> Wavy(int64_t vertices) {
    cadcam::hb2dPolyLine<double> wavy;
    for (int64_t i = 0; i < vertices; ++i) {
        const double t = 2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(vertices);
        const double r = 10 + 1.5 * std::sin(7 * t);
        wavy.AddPoint(P(r * std::cos(t), r * std::sin(t)));
    }
    wavy.AddPoint(wavy.GetPoints().front());
    return wavy;
}

// The exact offsetter's input: the star (shape 0) of about `members` members, the strip
// zig-zag (shape 1) of `members` + 1 points or the wavy contour (shape 2) of `members` lines.
std::vector<cadcam::hb2dContour<double>> OffsetterInput(int64_t members, int64_t shape) {
    if (shape == 0) {
        return {Star(members)};
    }
    if (shape == 2) {
        return {cadcam::PolyLineToContour(Wavy(members))};
    }
    return {cadcam::PolyLineToContour(ZigZag(members + 1, 1))};
}

void BM_Offset(benchmark::State& state) {
    const std::vector<cadcam::hb2dContour<double>> input = OffsetterInput(state.range(0), state.range(2));
    const double d = static_cast<double>(state.range(1)) / 10;
    std::size_t members = 0;
    for (auto _ : state) {
        const auto result = hb2dContourOffsetter::Offset(input, d);
        members = 0;
        for (const auto& contour : result) {
            members += contour.GetMemberCount();
        }
        benchmark::DoNotOptimize(members);
    }
    state.counters["input_members"] = static_cast<double>(input[0].GetMemberCount());
    state.counters["result_members"] = static_cast<double>(members);
}

// The steps of Offset, timed one by one (the overlap removal as the finder's time).
void BM_Steps(benchmark::State& state) {
    const std::vector<cadcam::hb2dContour<double>> input = OffsetterInput(state.range(0), state.range(2));
    const double d = static_cast<double>(state.range(1)) / 10;
    const double m = cadcam::hbScaleCalculator<double>::GetContourScale(input[0]);
    const double t = (m + std::abs(d)) * std::ldexp(1.0, -52);
    const double tol = 4 * std::sqrt((std::abs(d) + t) * t);
    std::vector<double> times(11, 0.0);
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        auto last = Clock::now();
        std::size_t step = 0;
        const auto lap = [&] {
            const auto now = Clock::now();
            times[step++] += std::chrono::duration<double, std::milli>(now - last).count();
            last = now;
        };
        hb2dContourOffsetter::ValidateInput(input);
        lap();
        hb2dContourOffsetter::Graph graph;
        hb2dContourOffsetter::MakeContourGraph(graph, input, tol);
        lap();
        std::vector<cadcam::hb2dOffsetGeometry> records;
        graph.GetOffsetEdges(records, d);
        lap();
        std::vector<boost::shared_ptr<cadcam::hb2dGeometry<double>>> geometries;
        for (const auto& record : records) {
            geometries.push_back(record.geometry);
        }
        benchmark::DoNotOptimize(cadcam::hb2dOverlapSegmentsFinder::Find(geometries, m * std::ldexp(1.0, -52) * 80));
        lap();
        graph.GetOffsetJunctionArcs(records, d, 15 * tol);
        lap();
        const auto splitPoints = hb2dContourOffsetter::CalculateIntersectionsForSettledPieces(records);
        lap();
        std::vector<bool> settled;
        auto candidates = hb2dContourOffsetter::BuildOffsetPieces(records, splitPoints, graph, d, tol, settled);
        lap();
        hb2dContourOffsetter::FilterGeometries(candidates, input, d <= 0, settled);
        lap();
        auto result = cadcam::ConnectGeometries(cadcam::SplitContourAtExtremumPoints(candidates), 15 * tol);
        lap();
        for (auto& contour : result) {
            if (contour.GetMemberCount() > 1) {
                hb2dContourOffsetter::RepairJunctions(contour, 15 * tol);
            }
        }
        lap();
        hb2dContourOffsetter::ValidateOutput(result);
        lap();
    }
    const char* names[] = {"1_input_ms",     "2_graph_ms",  "3_edges_ms",  "4_overlap_ms",
                           "5_junctions_ms", "6_intersect_ms", "7_pieces_ms", "8_filter_ms",
                           "9_connect_ms",   "10_repair_ms",   "11_output_ms"};
    for (std::size_t k = 0; k < times.size(); ++k) {
        state.counters[names[k]] = times[k] / static_cast<double>(state.iterations());
    }
}

void BM_OffsetGeometryWithCutters(benchmark::State& state) {
    const cadcam::hb2dPolyLine<double> input = ZigZag(state.range(0), state.range(1));
    const cadcam::hb2dPolygonOffseter<double, cadcam::hbOffsetGenerator<double>> offseter(true, true);
    std::size_t members = 0;
    for (auto _ : state) {
        const auto result = offseter.OffsetGeometryWithCutters(input, 0.2);
        members = result->GetMemberCount();
        benchmark::DoNotOptimize(members);
    }
    state.counters["input_points"] = static_cast<double>(input.GetPoints().size());
    state.counters["result_members"] = static_cast<double>(members);
}

void BM_OffsetContourSet(benchmark::State& state) {
    const std::vector<cadcam::hb2dPolyLine<double>> input{ZigZag(state.range(0), state.range(1))};
    std::size_t members = 0;
    for (auto _ : state) {
        const auto result = cadcam::OffsetContourSet(input, 0.2);
        members = 0;
        for (const auto& contour : result) {
            members += contour.GetMemberCount();
        }
        benchmark::DoNotOptimize(members);
    }
    state.counters["input_points"] = static_cast<double>(input[0].GetPoints().size());
    state.counters["result_members"] = static_cast<double>(members);
}

void BM_WavyContourOffsetter(benchmark::State& state) {
    const std::vector<cadcam::hb2dContour<double>> input{cadcam::PolyLineToContour(Wavy(state.range(0)))};
    const double d = static_cast<double>(state.range(1)) / 1000;
    double area = 0;
    for (auto _ : state) {
        const auto result = cadcam::OffsetContours(input, d);
        benchmark::DoNotOptimize(result.data());
        area = 0;
        for (const auto& contour : result) {
            area += std::abs(offset_oracles::SignedArea(contour));
        }
    }
    state.counters["area"] = area;
}

void BM_WavyPolygonOffsetter(benchmark::State& state) {
    const cadcam::hb2dPolyLine<double> input = Wavy(state.range(0));
    const double d = static_cast<double>(state.range(1)) / 1000;
    const cadcam::hb2dPolygonOffseter<double, cadcam::hbOffsetGenerator<double>> offseter(true, d > 0);
    double area = 0;
    for (auto _ : state) {
        const auto result = offseter.OffsetGeometryWithCutters(input, std::abs(d));
        benchmark::DoNotOptimize(result.get());
        area = std::abs(offset_oracles::SignedArea(*result));
    }
    state.counters["area"] = area;
}

void BM_WavyGeos(benchmark::State& state) {
    const cadcam::hb2dPolyLine<double> wavy = Wavy(state.range(0));
    const double d = static_cast<double>(state.range(1)) / 1000;
    GEOSContextHandle_t geos = GEOS_init_r();
    const std::vector<P>& points = wavy.GetPoints();
    GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(geos, static_cast<unsigned>(points.size()), 2);
    for (std::size_t i = 0; i < points.size(); ++i) {
        GEOSCoordSeq_setXY_r(geos, sequence, static_cast<unsigned>(i), points[i].x, points[i].y);
    }
    GEOSGeometry* polygon = GEOSGeom_createPolygon_r(geos, GEOSGeom_createLinearRing_r(geos, sequence), nullptr, 0);
    double area = 0;
    for (auto _ : state) {
        GEOSGeometry* result = GEOSBuffer_r(geos, polygon, d, 8);
        if (result == nullptr) {
            state.SkipWithError("GEOSBuffer failed");
            break;
        }
        GEOSArea_r(geos, result, &area);
        GEOSGeom_destroy_r(geos, result);
    }
    state.counters["area"] = area;
    GEOSGeom_destroy_r(geos, polygon);
    GEOS_finish_r(geos);
}

// vertices, 1000 d
void WavyRows(benchmark::internal::Benchmark* b) {
    for (const int64_t vertices : {100, 1000, 10000}) {
        for (const int64_t d : {500, -500, 3, -3}) {
            b->Args({vertices, d});
        }
    }
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_WavyContourOffsetter)->Apply(WavyRows);
BENCHMARK(BM_WavyPolygonOffsetter)->Apply(WavyRows);
BENCHMARK(BM_WavyGeos)->Apply(WavyRows);

BENCHMARK(BM_Offset)
    ->Args({10000, 2, 0})
    ->Args({10000, -2, 0})
    ->Args({20000, 2, 0})
    ->Args({20000, -2, 0})
    ->Args({10000, 2, 1})
    ->Args({10000, -2, 1})
    ->Args({20000, 2, 1})
    ->Args({20000, -2, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Steps)
    ->Args({10000, 5, 2})
    ->Args({10000, -5, 2})
    ->Args({10000, 2, 0})
    ->Args({10000, -2, 0})
    ->Args({20000, 2, 0})
    ->Args({20000, -2, 0})
    ->Args({10000, 2, 1})
    ->Args({10000, -2, 1})
    ->Args({20000, 2, 1})
    ->Args({20000, -2, 1})
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_OffsetGeometryWithCutters)
    ->Args({10000, 0})
    ->Args({20000, 0})
    ->Args({10000, 1})
    ->Args({20000, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OffsetContourSet)
    ->Args({10000, 0})
    ->Args({20000, 0})
    ->Args({10000, 1})
    ->Args({20000, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
