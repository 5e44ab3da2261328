#pragma once
// calvex::hbkGroupVolume: one surface block's share of the volume estimate (hbkSurfaceVolume.h),
// from the block's triangles as the extraction gives them (before flat regions are merged:
// the curvature terms need every cell vertex and its normal).
#include <cstddef>
#include <vector>

#include "engine/hbkSurfaceBlock.h"
#include "engine/hbkVec3.h"

namespace calvex {

struct hbkShapeFit;

// Work memory of one thread, kept between groups.
struct hbkGroupVolumeScratch {
    hbkGroupVolumeScratch();
    ~hbkGroupVolumeScratch();
    std::vector<hbkVec3> e1, e2;
    std::vector<char> sharp;
    std::vector<hbkShapeFit> fits;
    std::vector<double> shift;
};

class hbkGroupVolume {
public:
    explicit hbkGroupVolume(const hbkTriDexelStock& stock);

    // The share of the group's first `triangles` triangles (the block's own, ahead of its
    // halo's), mm^3.
    double operator()(const hbkSurfaceGroup& group, std::size_t triangles, hbkGroupVolumeScratch& scratch) const;

    // Normals of two ends of an edge further apart than this mark a sharp edge, which takes no
    // curvature term.
    static constexpr double kSmoothDegrees = 15;

private:
    hbkVec3 m_reference; // the middle of the grid box
    hbkVec3 m_origin;    // the lower corner of the grid box
    double m_pitch = 1;
    int m_cells[3] = {}; // lattice cells per axis
};

} // namespace calvex
