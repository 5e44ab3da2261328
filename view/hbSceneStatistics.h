#pragma once
// The texts the view writes over the image: the statistics block and the frame-rate line, as
// lines of narrow text, formatted with printf conventions in the "C" locale (a dot always).
//
// Statistics lines, in order: "Volume Statistics", the separator (25 hyphens), "Initial
// volume : %0.3f", "Current volume : %0.3f", "", "Chunk Volumes:", the separator, " sum :
// %12.1f", one " %3d : %12.1f   %3.0f %%" line per chunk (id ascending; volume; percentage of
// the sum), "", "Triangle Statistics", the separator, "Drawn Triangles : %d", "", "Stock
// Bounding Box:", the separator, then "Min: %0.3f/%0.3f/%0.3f" and "Max: ..." or, for an
// empty box (minimum x = 3e38), "Min: Uninitialized" and "Max: Uninitialized".
//
// Chunk table: the engine's volumes in the order of its id list; a NaN volume is left out of
// the table and the sum; a repeated id keeps its last volume in the table while every volume
// counts in the sum. A zero sum gives every chunk 0 % (not "nan").
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "geometry/hbTPoint3d.h"

class hbMotraxCalvex;

struct hbSceneStatistics {
    float initialVolume = 0;  // mm^3
    float currentVolume = 0;
    std::vector<std::pair<int32_t, float>> chunkVolumes;  // (id, volume) in the engine's order
    int32_t drawnTriangles = 0;
    cadcam::hbTPoint3d<float> boxMin{3e38f, 3e38f, 3e38f};
    cadcam::hbTPoint3d<float> boxMax{-3e38f, -3e38f, -3e38f};
};

// The statistics of the engine's current stock: volumes, every chunk id's volume from the
// chunk set, drawn triangles, the stock's box.
hbSceneStatistics ReadSceneStatistics(hbMotraxCalvex& engine);

std::vector<std::string> MakeStatisticsLines(const hbSceneStatistics& statistics);

// "%0.2f FPS" of the average frame rate (frames per second).
std::string MakeFrameRateLine(double framesPerSecond);
