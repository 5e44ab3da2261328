#pragma once
// calvex::CompareStocks: whether two tri-dexel stocks hold the same material, ray by ray.
//
// Two stocks are equal when their grids lie alike (the same ray counts, origins and pitch
// within the depth tolerance) and every ray of the three grids holds as many segments as its
// twin, each end within the depth tolerance of its twin's and its normal within the angle
// tolerance (radians) of its twin's. With chunks compared, each z segment must also belong to
// the chunk of the same id (hbkChunks.h) and the stocks must have as many chunks.
//
// The result counts the differing rays and describes the first few of them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/hbkTriDexelStock.h"

namespace calvex {

struct hbkStockComparison {
    bool equal = true;
    uint64_t differingRays = 0;
    std::vector<std::string> differences;  // the first ones, one line each
};

struct hbkStockTolerances {
    double depth = 0;        // mm
    double normalAngle = 0;  // radians
    bool chunks = true;      // compare the chunk ids of the z segments
};

hbkStockComparison CompareStocks(const hbkTriDexelStock& current, const hbkTriDexelStock& stored,
                                 const hbkStockTolerances& tolerances, std::size_t describe = 10);

} // namespace calvex
