#pragma once
// Each block's extraction with its halo as a fingerprint, block by block in the surface's
// order: the tests that follow a surface through moves compare these with a fresh extraction.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/hbkBlockFingerprint.h"
#include "engine/hbkStockSurface.h"
#include "engine/hbkSurfaceBlock.h"

namespace calvex::test {

inline std::vector<uint64_t> Fingerprints(const hbkTriDexelStock& stock, const hbkStockSurface& surface) {
    std::vector<uint64_t> prints;
    hbkExtractionScratch scratch;
    hbkSurfaceGroup raw;
    hbkBlockHalo halo;
    int cells[3];
    LatticeCells(stock, cells);
    const int b = surface.BlockCells();
    for (int z = 0; z < surface.BlocksAlong(2); ++z) {
        for (int y = 0; y < surface.BlocksAlong(1); ++y) {
            for (int x = 0; x < surface.BlocksAlong(0); ++x) {
                const int lo[3] = {x * b, y * b, z * b};
                const int hi[3] = {std::min(lo[0] + b, cells[0]), std::min(lo[1] + b, cells[1]),
                                   std::min(lo[2] + b, cells[2])};
                ExtractSurfaceBlock(stock, lo, hi, scratch, raw, halo);
                prints.push_back(BlockFingerprint(raw, halo));
            }
        }
    }
    return prints;
}

} // namespace calvex::test
