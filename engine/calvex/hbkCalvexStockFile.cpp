/*
 * Saves a workpiece as a header section and three grid sections, and rebuilds it with its counts,
 * sizes and depths checked on the way. ReadStock first proves the header consistent with itself
 * and with the bytes left, and only then constructs the stock. The constructor receives a callback
 * that reads the grids through ReadGrid and hands their tiles over together. Sections are expected
 * in the order they were written, so the writing and reading halves must change in step.
 */
#include "engine/calvex/hbkCalvexStockFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace calvex {

namespace {

constexpr uint32_t kStockTag = SectionTag("STCK");
constexpr uint32_t kGridTags[3] = {SectionTag("GRD0"), SectionTag("GRD1"), SectionTag("GRD2")};
// The bytes of a tile's record in the file besides its counts and segments.
constexpr std::size_t kTileHeadBytes = 5;
constexpr std::size_t kSegmentBytes = 14;

// Bytes needed for a tile's largest ray count: 255 gives 1, 256 gives 2, 65535 still 2 and 65536
// gives 4.
uint8_t CountWidth(uint32_t largest) { return largest <= 0xFF ? 1 : largest <= 0xFFFF ? 2 : 4; }

// Advances at past the bytes copied, so consecutive calls lay fields end to end. There is no
// bounds check: the caller must have sized the buffer first.
void Store(uint8_t*& at, const void* bytes, std::size_t size) {
    std::memcpy(at, bytes, size);
    at += size;
}

void WriteGrid(hbkByteWriter& out, const hbkDexelGrid& grid) {
    out.Put<uint64_t>(grid.SegmentCount());
    std::vector<uint8_t>& bytes = out.Bytes();
    uint32_t start[kTileRays + 1];
    for (int t = 0; t < grid.TileCount(); ++t) {
        const hbkDexelTile& tile = grid.Tile(t);
        const uint32_t segments = tile.SegmentCount();
        if (segments == 0) {
            out.Put<uint32_t>(0);
            out.Put<uint8_t>(0);
            continue;
        }
        tile.RayStarts(start);
        // One width serves the whole tile, so its fullest ray decides it.
        uint32_t largest = 0;
        for (int r = 0; r < kTileRays; ++r)
            largest = std::max(largest, start[r + 1] - start[r]);
        const uint8_t width = CountWidth(largest);
        const std::size_t size = kTileHeadBytes + kTileRays * std::size_t{width} + kSegmentBytes * segments;
        const std::size_t first = bytes.size();
        bytes.resize(first + size);
        // Taken anew for each tile, since the resize may have moved the buffer.
        uint8_t* at = bytes.data() + first;
        Store(at, &segments, 4);
        Store(at, &width, 1);
        for (int r = 0; r < kTileRays; ++r) {
            const uint32_t count = start[r + 1] - start[r];
            Store(at, &count, width);  // little-endian: the low bytes
        }
        // All depths come before all normals; ReadGrid takes them as two separate blocks.
        for (uint32_t s = 0; s < segments; ++s) {
            const float depths[2] = {tile.Lo(s), tile.Hi(s)};
            Store(at, depths, 8);
        }
        for (uint32_t s = 0; s < segments; ++s) {
            const uint32_t lo = tile.NormalLo(s), hi = tile.NormalHi(s);
            Store(at, &lo, 3);
            Store(at, &hi, 3);
        }
    }
}

// Reads one grid's tiles into tiles (grid's geometry), checking every ray.
void ReadGrid(hbkByteReader& in, const hbkDexelGrid& grid, std::vector<hbkDexelTile>& tiles) {
    const uint64_t total = in.Get<uint64_t>("the grid's segment count");
    // Dividing the bytes left avoids the wrap-around that multiplying a damaged total by 14 could
    // cause. With 1400 bytes left, 100 segments pass and 101 fail.
    if (total > in.Remaining() / kSegmentBytes)
        in.Fail("the grid claims " + std::to_string(total) + " segments, more than its " +
                std::to_string(in.Remaining()) + " bytes hold");
    // Depths are stored as floats, so the limit is rounded the same way; otherwise a segment
    // ending exactly at the ray's end could exceed the unrounded length.
    const float length = static_cast<float>(grid.Length());
    tiles.resize(static_cast<std::size_t>(grid.TileCount()));
    std::vector<hbkDexelSegment> segments;
    uint32_t counts[kTileRays];
    uint64_t seen = 0;
    for (int t = 0; t < grid.TileCount(); ++t) {
        const uint64_t tileAt = in.FileOffset();
        const std::string tileName = "tile " + std::to_string(t);
        const std::size_t count = in.GetCount32("a tile's segments", kSegmentBytes);
        const uint8_t width = in.Get<uint8_t>("a tile's count width");
        if (count == 0) {
            if (width != 0)
                in.FailAt(tileAt, tileName + " has no segments but a count width of " + std::to_string(width));
            continue;
        }
        // Also keeps the copy of width bytes into the 4-byte c below within bounds.
        if (width != 1 && width != 2 && width != 4)
            in.FailAt(tileAt, tileName + " has the count width " + std::to_string(width) + ", not 1, 2 or 4");
        const uint8_t* countBytes = in.Take(kTileRays * std::size_t{width}, "a tile's ray counts");
        const uint8_t* depthBytes = in.Take(8 * count, "a tile's depths");
        const uint8_t* normalBytes = in.Take(6 * count, "a tile's normals");
        // Tiles run along U first: with 10 tiles in U, tile 23 is ti = 3, tj = 2.
        const int ti = t % grid.TilesU(), tj = t / grid.TilesU();
        // 64 bits wide, since counts such as 4294967295 and 2 would wrap to 1 in 32 bits and could
        // match a false count.
        uint64_t sum = 0;
        for (int r = 0; r < kTileRays; ++r) {
            // Zeroed because the copy fills only the low width bytes.
            uint32_t c = 0;
            std::memcpy(&c, countBytes + r * std::size_t{width}, width);
            counts[r] = c;
            sum += c;
            // Tiles on the far edges reach past the grid's last ray when its ray numbers are not
            // multiples of kTileSide; those surplus rays must be empty.
            const int i = ti * kTileSide + r % kTileSide, j = tj * kTileSide + r / kTileSide;
            if (c != 0 && (i >= grid.RaysU() || j >= grid.RaysV()))
                in.FailAt(tileAt, tileName + " holds material in ray " + std::to_string(r) +
                                      ", which lies beyond the grid");
        }
        // Must precede the loop below, where s follows the ray counts and indexes segments and
        // both byte blocks without a check of its own.
        if (sum != count)
            in.FailAt(tileAt, tileName + "'s ray counts add up to " + std::to_string(sum) + ", not its " +
                                  std::to_string(count) + " segments");
        segments.resize(count);
        std::size_t s = 0;
        for (int r = 0; r < kTileRays; ++r) {
            float previousHi = 0;
            for (uint32_t n = 0; n < counts[r]; ++n, ++s) {
                hbkDexelSegment& segment = segments[s];
                std::memcpy(&segment.lo, depthBytes + 8 * s, 4);
                std::memcpy(&segment.hi, depthBytes + 8 * s + 4, 4);
                // The vector is reused from tile to tile and the copies below fill three bytes, so
                // the rest must be cleared of old data.
                segment.nlo = 0;
                segment.nhi = 0;
                std::memcpy(&segment.nlo, normalBytes + 6 * s, 3);
                std::memcpy(&segment.nhi, normalBytes + 6 * s + 3, 3);
                // Material may start at depth 0, but later segments need a gap: 0 to 5 followed by
                // 5 to 8 fails, followed by 5.5 to 8 passes if the ray is long enough.
                const bool ordered = segment.lo >= 0 && segment.lo < segment.hi && segment.hi <= length &&
                                     (n == 0 || previousHi < segment.lo);
                if (!ordered)  // also NaN
                    in.FailAt(tileAt, tileName + ", ray " + std::to_string(r) + ", segment " + std::to_string(n) +
                                          ": the depths " + std::to_string(segment.lo) + " to " +
                                          std::to_string(segment.hi) +
                                          " are not in order within the ray's length of " + std::to_string(length));
                previousHi = segment.hi;
            }
        }
        tiles[static_cast<std::size_t>(t)].Write(segments.data(), counts);
        seen += count;
    }
    if (seen != total)
        in.Fail("the grid's tiles hold " + std::to_string(seen) + " segments, not the " + std::to_string(total) +
                " it claims");
    in.ExpectEnd("the grid");
}

} // namespace

void WriteStock(hbkFileWriter& file, hbkCalvexStock& workpiece) {
    const hbkTriDexelStock& core = workpiece.Core();
    hbkByteWriter head;
    for (const hbkVec3* corner : {&workpiece.BoxMin(), &workpiece.BoxMax()})
        for (int a = 0; a < 3; ++a)
            head.Put<double>((*corner)[a]);
    head.Put<double>(core.Pitch());
    // the cells per axis: grid k's rays run along axis k and span the other two
    head.Put<int32_t>(core.Grid(1).RaysV());
    head.Put<int32_t>(core.Grid(2).RaysV());
    head.Put<int32_t>(core.Grid(0).RaysV());
    head.Put<double>(core.InitialVolume());
    head.Put<double>(workpiece.InitialVolume());
    for (int k = 0; k < 3; ++k)
        head.Put<uint32_t>(static_cast<uint32_t>(core.Grid(k).TileCount()));
    file.Section(kStockTag, head);
    hbkByteWriter grid;
    for (int k = 0; k < 3; ++k) {
        grid.Clear();
        const uint64_t segments = core.Grid(k).SegmentCount();
        // A size estimate that is exact when every tile has segments and 1-byte counts; wider
        // counts need more, empty tiles less.
        grid.Reserve(static_cast<std::size_t>(8 + kSegmentBytes * segments +
                                              (kTileHeadBytes + kTileRays) * core.Grid(k).TileCount()));
        WriteGrid(grid, core.Grid(k));
        file.Section(kGridTags[k], grid);
    }
}

std::unique_ptr<hbkCalvexStock> ReadStock(hbkFileReader& file, std::size_t memoryLimit) {
    const hbkFileSection headSection = file.Expect(kStockTag);
    hbkByteReader head = file.Payload(headSection);
    hbkVec3 boxMin, boxMax;
    for (hbkVec3* corner : {&boxMin, &boxMax})
        for (int a = 0; a < 3; ++a)
            (*corner)[a] = head.GetFiniteDouble("a corner of the grid box");
    const uint64_t pitchAt = head.FileOffset();
    const double pitch = head.GetFiniteDouble("the pitch");
    if (!(pitch > 0))
        head.FailAt(pitchAt, "the pitch " + std::to_string(pitch) + " is not positive");
    int32_t cells[3];
    for (int a = 0; a < 3; ++a) {
        const uint64_t at = head.FileOffset();
        cells[a] = head.Get<int32_t>("the cells of an axis");
        // The 1e-9 absorbs rounding in the division: a quotient of 100.0000000001 gives 100 cells,
        // not 101.
        const double expected = std::ceil((boxMax[a] - boxMin[a]) / pitch - 1e-9);
        // The max lets a box far thinner than the pitch, for which expected is 0, have its one
        // cell. The comparison is made in double because expected may be too large for an int32.
        if (!(boxMin[a] < boxMax[a]) || cells[a] < 1 || cells[a] > (1 << 24) ||
            static_cast<double>(std::max(1, cells[a])) != std::max(1.0, expected))
            head.FailAt(at, "the grid box " + std::to_string(boxMin[a]) + " to " + std::to_string(boxMax[a]) +
                                " at the pitch " + std::to_string(pitch) + " does not have the " +
                                std::to_string(cells[a]) + " cells given on axis " + std::to_string(a));
    }
    const double coreInitialVolume = head.GetFiniteDouble("the grids' initial volume");
    const double initialVolume = head.GetFiniteDouble("the initial volume");
    // Each tile takes at least kTileHeadBytes of the file: a stock whose grids would need more
    // tiles than the file can hold is refused before its grids are made.
    uint64_t tiles = 0;
    for (int k = 0; k < 3; ++k) {
        const uint64_t at = head.FileOffset();
        const uint32_t given = head.Get<uint32_t>("a grid's tile count");
        // Grid k spans axes k + 1 and k + 2, wrapping around: grid 1 takes u from axis 2 and v
        // from axis 0, which is why WriteStock reads axis 0 from Grid(1).RaysV(). A partly filled
        // tile counts whole.
        const uint64_t u = (static_cast<uint64_t>(cells[(k + 1) % 3]) + kTileSide - 1) / kTileSide;
        const uint64_t v = (static_cast<uint64_t>(cells[(k + 2) % 3]) + kTileSide - 1) / kTileSide;
        if (given != u * v)
            head.FailAt(at, "grid " + std::to_string(k) + " has " + std::to_string(given) + " tiles, not the " +
                                std::to_string(u * v) + " of its cells");
        tiles += given;
    }
    head.ExpectEnd("the stock's section");
    if (tiles > file.BytesLeft() / kTileHeadBytes)
        head.Fail("the stock's " + std::to_string(tiles) + " tiles cannot fit into the " +
                  std::to_string(file.BytesLeft()) + " bytes that follow");
    // Captures by reference, so it must run before ReadStock returns. RestoreTiles is reached only
    // after all three grids have passed their checks, so no half-read set of tiles is handed over.
    const auto restore = [&](hbkTriDexelStock& stock) {
        std::vector<hbkDexelTile> grids[3];
        for (int k = 0; k < 3; ++k) {
            const hbkFileSection section = file.Expect(kGridTags[k]);
            // the tiles as they will be in memory, and the surface that will be extracted
            const double segments = static_cast<double>(section.size) / kSegmentBytes;
            // Comes before the payload is read and the tiles are made. Each segment has two ends:
            // 1400 bytes count as 100 segments and 200 ends. The size includes tile heads and ray
            // counts, so the segment number errs high.
            stock.MemoryBudget().Check("The stock read from the file",
                                       static_cast<double>(section.size) +
                                           2.0 * segments * hbkTriDexelStock::kSurfaceBytesPerEnd,
                                       stock.MemoryBytes(), pitch);
            hbkByteReader in = file.Payload(section);
            ReadGrid(in, stock.Grid(k), grids[k]);
        }
        stock.RestoreTiles(grids, coreInitialVolume);
    };
    return std::make_unique<hbkCalvexStock>(boxMin, boxMax, pitch, memoryLimit, restore, initialVolume);
}

} // namespace calvex
