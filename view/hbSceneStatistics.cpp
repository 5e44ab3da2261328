/*
 * Collects the engine's volume, triangle and box figures and lays them out as lines of text. Only
 * ReadSceneStatistics talks to the engine; MakeStatisticsLines works from the struct it fills, so
 * the layout can be produced without an engine. Numbers go through the one Format helper, which
 * keeps their notation uniform.
 */
#include "view/hbSceneStatistics.h"

#include <boost/format.hpp>
#include <cmath>
#include <locale>
#include <map>

#include "engine/api/hbMotraxCalvex.h"

namespace {

constexpr char kSeparator[] = "-------------------------";
constexpr float kEmptyBoxMinimum = 3e38f;

// Feeds the values into the format from left to right. The number of values must match the
// placeholders, since boost::format throws on a mismatch by default.
template <class... Values>
std::string Format(const char* format, const Values&... values) {
    boost::format formatter(format, std::locale::classic());
    ((formatter % values), ...);
    return formatter.str();
}

} // namespace

hbSceneStatistics ReadSceneStatistics(hbMotraxCalvex& engine) {
    hbSceneStatistics statistics;
    statistics.initialVolume = engine.GetInitialVolume();
    statistics.currentVolume = engine.GetCurrentVolume();
    std::vector<int32_t> ids;
    engine.GetChunkIds(ids);
    hbMotraxCalvex::ChunkSet& chunks = engine.GetChunkSet();
    for (int32_t id : ids)
        statistics.chunkVolumes.emplace_back(id, chunks.GetChunkVolume(id));
    statistics.drawnTriangles = engine.GetDrawnTriangles();
    hbkPoint3f min, max;
    engine.GetStockBoundingBox(min, max);
    statistics.boxMin = min;
    statistics.boxMax = max;
    return statistics;
}

std::vector<std::string> MakeStatisticsLines(const hbSceneStatistics& statistics) {
    // The map puts the ids in ascending order and holds one volume per id.
    std::map<int32_t, float> table;
    float sum = 0;
    for (const auto& [id, volume] : statistics.chunkVolumes) {
        if (std::isnan(volume))
            continue;
        // Volumes 10 and 30 for id 1 and 60 for id 2 sum to 100, but the table shows 30 % and 60
        // %, so repeated ids leave the percentages short of 100.
        table[id] = volume;
        sum += volume;
    }
    std::vector<std::string> lines = {
        "Volume Statistics",
        kSeparator,
        Format("Initial volume : %0.3f", statistics.initialVolume),
        Format("Current volume : %0.3f", statistics.currentVolume),
        "",
        "Chunk Volumes:",
        kSeparator,
        Format(" sum : %12.1f", sum),
    };
    for (const auto& [id, volume] : table) {
        // The test avoids 0 / 0, which would print as nan.
        const float percent = sum != 0 ? volume / sum * 100 : 0.0f;
        lines.push_back(Format(" %3d : %12.1f   %3.0f %%", id, volume, percent));
    }
    lines.insert(lines.end(), {"", "Triangle Statistics", kSeparator,
                               Format("Drawn Triangles : %d", statistics.drawnTriangles), "", "Stock Bounding Box:",
                               kSeparator});
    // The exact comparison works because the empty box's default minimum comes from the same float
    // literal; x alone decides.
    if (statistics.boxMin.x == kEmptyBoxMinimum) {
        lines.push_back("Min: Uninitialized");
        lines.push_back("Max: Uninitialized");
    } else {
        const cadcam::hbTPoint3d<float>& lo = statistics.boxMin;
        const cadcam::hbTPoint3d<float>& hi = statistics.boxMax;
        lines.push_back(Format("Min: %0.3f/%0.3f/%0.3f", lo.x, lo.y, lo.z));
        lines.push_back(Format("Max: %0.3f/%0.3f/%0.3f", hi.x, hi.y, hi.z));
    }
    return lines;
}

std::string MakeFrameRateLine(double framesPerSecond) { return Format("%0.2f FPS", framesPerSecond); }
