/*
 * Unprojects the drawn pixels of a depth image into boxes and derives from the pixel size how far
 * each box should be refined. CollectDepthCells runs CellWork::Collect for each grid cell in
 * parallel and gathers the entries; LayoutRefineBoxes calls it at most once and repeats the
 * entries over passes for every item. ComputeRefineBoxes is that layout with fixed items. Pixel
 * coordinates and depths are mapped to -1..1 before unprojection, and the depth tolerance is in
 * those same units.
 */
#include "render/hbRefineBoxes.h"

#include <omp.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "foundation/hbException.h"
#include "render/hbkBoxConstants.h"

namespace CalvexUtil::hbRefineHelpers {
namespace {

using Box = cadcam::hb3dBoundingBox<float>;

constexpr int kGridSize = 32;    // cells per row and per column
constexpr int kSlabCount = 32;   // depth slabs per cell
constexpr float kMinExtent = 1e-6f;
constexpr float kOneOverSqrt2 = 0.707106769f;  // 1 / sqrtf(2) in float
constexpr int32_t kLevelLimit = 1024;          // greatest level a layout item may ask for
constexpr std::size_t kReserve = 8192;

struct Point {
    float x, y, z;
};

// matrix x (x, y, z, 1), divided by w.
Point Unproject(const hbkMatrix4& matrix, float x, float y, float z) {
    float out[4];
    for (int i = 0; i < 4; ++i)
        out[i] = matrix.m[i][0] * x + matrix.m[i][1] * y + matrix.m[i][2] * z + matrix.m[i][3];
    return {out[0] / out[3], out[1] / out[3], out[2] / out[3]};
}

void Grow(Box& box, const Point& p) {
    box.min.x = std::min(box.min.x, p.x);
    box.min.y = std::min(box.min.y, p.y);
    box.min.z = std::min(box.min.z, p.z);
    box.max.x = std::max(box.max.x, p.x);
    box.max.y = std::max(box.max.y, p.y);
    box.max.z = std::max(box.max.z, p.z);
}

// The union: smallest minimum and greatest maximum per axis, so merging Empty changes nothing.
void Merge(Box& box, const Box& other) {
    box.min.x = std::min(box.min.x, other.min.x);
    box.min.y = std::min(box.min.y, other.min.y);
    box.min.z = std::min(box.min.z, other.min.z);
    box.max.x = std::max(box.max.x, other.max.x);
    box.max.y = std::max(box.max.y, other.max.y);
    box.max.z = std::max(box.max.z, other.max.z);
}

// An extent of 1e-6 or less on some axis (or not a number): the box holds nothing usable.
bool IsThin(const Box& box) {
    return !(box.max.x - box.min.x > kMinExtent) || !(box.max.y - box.min.y > kMinExtent) ||
           !(box.max.z - box.min.z > kMinExtent);
}

float SquaredDistance(const Point& a, const Point& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

// The depth tolerance e: twice one step of the depth buffer (24 bits when unknown), at least
// twice 1e-6.
float DepthTolerance(int32_t depthBits) {
    // With 16 bits the step is 1 / 65535, giving about 3.05e-5; from 20 bits up the 1e-6 floor
    // wins and the result is 2e-6. The factor 2 also matches the normalised depth range, which is
    // twice as long as the 0..1 range of the buffer.
    const int bits = depthBits > 0 ? depthBits : 24;
    return 2.0f * std::max(1.0f / (std::ldexp(1.0f, bits) - 1.0f), 1e-6f);
}

// The two corners of a pixel (lower left, upper right) at the normalised depths z0 and z1 grow
// the box; returns the squared pixel diagonal at z0.
float GrowByPixel(Box& box, const hbkMatrix4& unproject, int column, int row, float px, float py, float z0,
                  float z1) {
    // px is 2 / width, so pixel edges run from -1 to 1: at width 800, column 400 starts at 400 *
    // 0.0025 - 1 = 0.
    const float x0 = static_cast<float>(column) * px - 1.0f, x1 = static_cast<float>(column + 1) * px - 1.0f;
    const float y0 = static_cast<float>(row) * py - 1.0f, y1 = static_cast<float>(row + 1) * py - 1.0f;
    const Point nearLow = Unproject(unproject, x0, y0, z0);
    const Point nearHigh = Unproject(unproject, x1, y1, z0);
    Grow(box, nearLow);
    Grow(box, nearHigh);
    Grow(box, Unproject(unproject, x0, y0, z1));
    Grow(box, Unproject(unproject, x1, y1, z1));
    return SquaredDistance(nearLow, nearHigh);
}

// The smallest power of two not below v (1 when v is below 2), at most maxLevel.
int32_t LevelFor(float v, int32_t maxLevel) {
    // Written as a negation so that NaN also ends up at level 1.
    if (!(v >= 2.0f))
        return 1;
    // 64 bits keep the doubling from overflowing when maxLevel is near the int32_t maximum. With
    // maxLevel 32, v = 5 goes 2, 4, 8 and returns 8, and v = 100 stops at 32. A maxLevel that is
    // no power of two can itself be returned: v = 5 with maxLevel 6 gives 6.
    int64_t level = 2;
    while (level < maxLevel && static_cast<float>(level) < v)
        level *= 2;
    return static_cast<int32_t>(std::min<int64_t>(level, maxLevel));
}

// The entries of cell k, appended to cell (slab entries, then the cell entry); nothing when
// the cell holds no drawn pixel.
struct CellWork {
    // Held by reference, so the image must outlive the CellWork. The members are filled by
    // position in CollectDepthCells, so their order must match the initialiser there.
    const DepthImage& image;
    float scale;
    int32_t maxLevel;
    int32_t pass;
    float px, py, tolerance;
    hbkMatrix4 inverseProjection;
    hbkMatrix4 unproject;
    int cellWidth, cellHeight;

    // Distance in front of the eye, the negated view-space z, taken at the near side of the depth
    // tolerance. The x and y terms of the inverse projection are left out, which holds for
    // projections whose view depth does not depend on the pixel's position.
    float ViewDistance(float depth) const {
        const float n = 2.0f * depth - 1.0f - tolerance;
        return -(inverseProjection.m[2][2] * n + inverseProjection.m[2][3]) /
               (inverseProjection.m[3][2] * n + inverseProjection.m[3][3]);
    }

    void Collect(int k, std::vector<float>& samples, std::vector<RefineBox>& cell) const {
        // Cells are numbered row by row. In an image 100 pixels wide cells are 4 wide, so grid
        // column 31 would start at 124; its loops then run zero times and the cell counts as
        // empty.
        const int column0 = cellWidth * (k % kGridSize), row0 = cellHeight * (k / kGridSize);
        const int column1 = std::min(column0 + cellWidth, image.width);
        const int row1 = std::min(row0 + cellHeight, image.height);
        samples.clear();
        for (int row = row0; row < row1; ++row)
            for (int column = column0; column < column1; ++column) {
                const float d = image.depth[static_cast<std::size_t>(row) * image.width + column];
                if (d < 1.0f)
                    samples.push_back(d);
            }
        if (samples.empty())
            return;
        std::sort(samples.begin(), samples.end());
        // The farthest hundredth is dropped as outliers.
        const std::size_t kept = std::max<std::size_t>(1, samples.size() * 99 / 100);
        // 250 samples keep 250 * 99 / 100 = 247, so df is the 247th smallest depth. A single
        // sample is kept by the minimum of 1.
        const float dn = samples.front(), df = samples[kept - 1];
        const float zn = ViewDistance(dn), zf = ViewDistance(df);

        const float zNear = 2.0f * dn - 1.0f - tolerance;
        const Point first = Unproject(unproject, static_cast<float>(column0) * px - 1.0f,
                                      static_cast<float>(row0) * py - 1.0f, zNear);
        const Point last = Unproject(unproject, static_cast<float>(column1) * px - 1.0f,
                                     static_cast<float>(row1) * py - 1.0f, zNear);
        const float diagonal = std::sqrt(SquaredDistance(first, last));
        // A slab is at least about as thick as the cell is wide, the diagonal of a square divided
        // by sqrt(2) being its side. With a width of 1, a depth span of 10 gives thickness 1 and
        // uses few slabs, while a span of 64 gives 64 / 32 = 2 and uses them all.
        const float thickness = std::max(diagonal * kOneOverSqrt2, (zf - zn) / static_cast<float>(kSlabCount));

        Box slabs[kSlabCount];
        float smallest[kSlabCount];
        for (int i = 0; i < kSlabCount; ++i) {
            slabs[i] = hbkBoxConstants<float>::Empty;
            smallest[i] = 1e30f;
        }
        for (int row = row0; row < row1; ++row)
            for (int column = column0; column < column1; ++column) {
                const float d = image.depth[static_cast<std::size_t>(row) * image.width + column];
                // Skips the outliers dropped above, and also the background, because df is below
                // 1.
                if (!(d <= df))
                    continue;
                // The farthest kept pixel can compute slab 32 and is clamped to 31 while still a
                // float, before the conversion to int. If thickness is 0 the quotient is NaN,
                // which fails the comparison and goes to slab 0.
                const float slab = std::floor((ViewDistance(d) - zn) / thickness);
                const int index = slab >= 0.0f ? static_cast<int>(std::min(slab, float(kSlabCount - 1))) : 0;
                const float pixel = GrowByPixel(slabs[index], unproject, column, row, px, py, 2.0f * d - 1.0f - tolerance,
                                                2.0f * d - 1.0f + tolerance);
                // Squared diagonals are compared here; the root is taken once per slab below.
                smallest[index] = std::min(smallest[index], pixel);
            }

        Box cellBox = hbkBoxConstants<float>::Empty;
        for (int i = 0; i < kSlabCount; ++i) {
            // Also skips slabs that received no pixel, whose box is still Empty.
            if (IsThin(slabs[i]))
                continue;
            // The pixel's side is its diagonal divided by sqrt(2). For precision 1 the scale is 5:
            // a side of 0.06 gives 1 / 0.3 = 3.33, rounded up to 4, and a step of 1 / 4 is within
            // the 0.3 that five pixels span.
            const float v = std::ceil(1.0f / (std::sqrt(smallest[i]) * kOneOverSqrt2 * scale));
            const int32_t level = LevelFor(v, maxLevel);
            // A slab of level 1 gets no entry of its own but still widens the cell box.
            if (level > 1)
                cell.push_back({slabs[i], level, pass});
            Merge(cellBox, slabs[i]);
        }
        cell.push_back({cellBox, 1, pass});
    }
};

// The negated comparison catches NaN as well as zero and negative values.
void CheckPositiveFinite(float value, const char* caller, const char* what) {
    if (!(value > 0.0f) || !std::isfinite(value))
        throw misc::hbException(0, misc::hbString(std::string("CalvexUtil::hbRefineHelpers::") + caller + ": the " +
                                                  what + " " + std::to_string(value) +
                                                  " is not a positive finite number"));
}

} // namespace

Box GetDepthImageBoundingBox(const DepthImage& image) {
    image.CheckConsistent("GetDepthImageBoundingBox");
    Box result = hbkBoxConstants<float>::Empty;
    if (image.width > 0 && image.height > 0) {
        const float px = 2.0f / static_cast<float>(image.width), py = 2.0f / static_cast<float>(image.height);
        const float tolerance = DepthTolerance(image.depthBits);
        const hbkMatrix4 unproject = (image.projection * image.modelview).Inverse();
#pragma omp parallel num_threads(omp_get_max_threads())
        {
            // Each thread grows its own box and takes the lock only once, to merge it. A union
            // does not depend on the merge order, so the result is the same for any scheduling.
            Box local = hbkBoxConstants<float>::Empty;
#pragma omp for schedule(static, 32)
            for (int row = 0; row < image.height; ++row)
                for (int column = 0; column < image.width; ++column) {
                    const float d = image.depth[static_cast<std::size_t>(row) * image.width + column];
                    if (d < 1.0f)
                        GrowByPixel(local, unproject, column, row, px, py, 2.0f * d - 1.0f - tolerance,
                                    2.0f * d - 1.0f + tolerance);
                }
#pragma omp critical
            Merge(result, local);
        }
    }
    // An image without drawn pixels leaves result at Empty, which counts as thin too.
    if (IsThin(result))
        return Box();
    return result;
}

void CollectDepthCells(std::vector<RefineBox>& result, const DepthImage& image, float scale, int32_t maxLevel,
                       int32_t pass) {
    // Returns before the scale and the image are checked, so neither has to be valid when no
    // refinement is asked for.
    if (maxLevel < 2)
        return;
    CheckPositiveFinite(scale, "CollectDepthCells", "cell scale");
    image.CheckConsistent("CollectDepthCells");
    result.reserve(result.size() + kReserve);
    if (image.width <= 0 || image.height <= 0)
        return;

    // The cell size is rounded up so that 32 cells cover the whole image: 800 pixels give 799 / 32
    // + 1 = 25, and 801 give 26.
    const CellWork work{image,
                        scale,
                        maxLevel,
                        pass,
                        2.0f / static_cast<float>(image.width),
                        2.0f / static_cast<float>(image.height),
                        DepthTolerance(image.depthBits),
                        image.projection.Inverse(),
                        (image.projection * image.modelview).Inverse(),
                        (image.width - 1) / kGridSize + 1,
                        (image.height - 1) / kGridSize + 1};

    std::exception_ptr error;
#pragma omp parallel num_threads(omp_get_max_threads())
    {
        std::vector<float> samples;  // reused for the cells of this thread
        std::vector<RefineBox> cell;
#pragma omp for schedule(dynamic, 2)
        for (int k = 0; k < kGridSize * kGridSize; ++k) {
            // No exception may leave a parallel region: the first one is kept and raised after it.
            try {
                cell.clear();
                work.Collect(k, samples, cell);
            } catch (...) {
#pragma omp critical
                // Unnamed critical sections share one lock, so this block and the one below cannot
                // touch error at the same time.
                if (!error)
                    error = std::current_exception();
                // Discards a partly filled cell, so the insert below adds nothing for it.
                cell.clear();
            }
#pragma omp critical
            {
                try {
                    result.insert(result.end(), cell.begin(), cell.end());
                } catch (...) {
                    if (!error)
                        error = std::current_exception();
                }
            }
        }
    }
    // Entries of the cells that succeeded remain in result when the exception is raised.
    if (error)
        std::rethrow_exception(error);
}

void LayoutRefineBoxes(std::vector<RefineBox>& result, const DepthImage& image, float scale,
                       const std::vector<RefineLayoutItem>& items) {
    // Flags and maximum levels are combined over all items so that the cells or the box are
    // computed once and shared by the items.
    int32_t flags = 0;
    int32_t maxLevel = 0;
    for (const RefineLayoutItem& item : items) {
        flags |= item.flags;
        maxLevel = std::max(maxLevel, item.maxLevel);
    }

    std::vector<RefineBox> entries;
    int32_t greatestLevel = 0;
    Box overall = hbkBoxConstants<float>::Empty;
    if (flags & 1) {
        CollectDepthCells(entries, image, scale, maxLevel, 0);
        for (const RefineBox& entry : entries) {
            greatestLevel = std::max(greatestLevel, entry.level);
            if (flags & 2)
                Merge(overall, entry.box);
        }
    } else if (flags & 2) {
        overall = GetDepthImageBoundingBox(image);
    }

    for (const RefineLayoutItem& item : items) {
        // An item whose level is below 2 is skipped and uses up no pass.
        const int32_t m = std::min(item.maxLevel, kLevelLimit);
        if (m < 2)
            continue;
        // The start is read from the last entry, so trailing passes in which the previous item
        // appended nothing are reused: if item (9, 32) finds no level above 4, it fills passes 0
        // and 1 and the next item starts at 2.
        int32_t pass = result.empty() ? 0 : result.back().pass + 1;
        // Without flag 8 the loop runs once, at m. With it, m = 32 gives 2, 4, 8, 16, 32, while m
        // = 20 ends at 16.
        for (int32_t o = (item.flags & 8) ? 2 : m; o <= m; o *= 2, ++pass) {
            if ((item.flags & 1) && !(item.flags & 8)) {
                for (const RefineBox& entry : entries)
                    result.push_back({entry.box, std::min(entry.level, o), pass});
            }
            if ((item.flags & 1) && (item.flags & 8) && greatestLevel >= o) {
                // A slab of level 8 is repeated at levels 2, 4 and 8. The cell entries, being
                // level 1, never qualify since o starts at 2.
                for (const RefineBox& entry : entries)
                    if (entry.level >= o)
                        result.push_back({entry.box, o, pass});
            }
            if (item.flags & 2)
                result.push_back({overall, -o, pass});
            if (item.flags & 4)
                result.push_back({hbkBoxConstants<float>::Infinite, -o, pass});
        }
    }
}

std::vector<RefineBox> ComputeRefineBoxes(const DepthImage& image, float resolution) {
    // Checked before the division. A resolution so tiny that 5 / resolution becomes infinite
    // passes here and is refused by CollectDepthCells.
    CheckPositiveFinite(resolution, "ComputeRefineBoxes", "resolution");
    std::vector<RefineBox> result;
    LayoutRefineBoxes(result, image, 5.0f / resolution, {{9, 32}, {2, 32}, {4, 32}});
    return result;
}

std::vector<RefineBox> ComputeFeatureLayout() {
    RefineBox everything;
    // The bounds stay finite, just inside the float maximum of about 3.4e38.
    everything.box.min = {-3e38f, -3e38f, -3e38f};
    everything.box.max = {3e38f, 3e38f, 3e38f};
    everything.level = 0;
    everything.pass = 0;
    return {everything};
}

std::vector<RefineBox> ComputeRegionLayout(const cadcam::hb3dBoundingBox<float>& box, int32_t level) {
    if (level <= 1)
        return {};
    return {RefineBox{box, level, 0}};
}

} // namespace CalvexUtil::hbRefineHelpers
