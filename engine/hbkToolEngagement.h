#pragma once
// calvex::MeasureEngagement: where a revolved tool engages the stock at the end of a move.
//
// A point of the tool's surface is engaged when, at the move's end, it moves into the material
// (its outward normal has a part along the move's direction) and touches it (the stock holds
// material just outside the surface there). The first condition leaves out what the tool only
// rubs: the walls beside and behind it, and the floor under a flat end mill moving sideways.
// So a full-width slot engages the front half of the tool's side, half immersion a quarter, and
// a plunge the whole bottom face.
//
// Angles (radians, in [0, 2 pi)) go round the tool axis a clockwise as seen looking down it
// from the holder (the spindle's usual turn), from the direction a x f at 0 through the feed
// direction f at pi / 2: a full-width slot engages [0, pi], down-milling at half immersion
// [pi / 2, pi] (material on the side of -(a x f)), up-milling [0, pi / 2]. The feed direction
// is the move's direction less its part along the axis; a plunge has none, and the angles
// then start from a fixed direction across the axis (a x x, or a x y when a lies along x).
//
// Two lists of slices of width w:
//  - side (the height list): slice k covers heights [k w, (k + 1) w) along the axis above
//    the tool's reference point; its intervals are those of the surface of revolution at the
//    slice's middle height (the profile's outermost radius there);
//  - bottom (the radius list): slice k covers radii [k w, (k + 1) w) of the flat face at the
//    profile's lowest height (none for a tool without one, like a ball-end mill).
// Each slice is sampled every degree round the axis and the ends of its intervals found to
// 1e-4 radians. depth is the height of the highest engaged side point above the tool's lowest
// point, to 1e-3 w (0 when only the bottom or nothing engages).
//
// The stock knows its material per ray: a point's material is read on the ray of the grid
// most nearly along the surface's normal that passes closest to it, where the tangent plane
// of the tool crosses that ray, so that a plane or cylindrical wall is read within its sag
// over half a pitch.
#include <utility>
#include <vector>

#include "engine/hbkProfile2d.h"
#include "engine/hbkTriDexelStock.h"
#include "engine/hbkVec3.h"

namespace calvex {

struct hbkToolEngagement {
    using Slice = std::vector<std::pair<float, float>>;
    std::vector<Slice> side;    // by height
    std::vector<Slice> bottom;  // by radius
    double depth = 0;
};

// profile: the half-profile (radius, height) of the tool's cutting part (hbkRevolvedTool.h);
// tip: the tool's reference point at the move's end; axis: the unit tool axis there;
// direction: the move's direction at its end (any length; zero: nothing engages);
// width: the slice width w > 0.
hbkToolEngagement MeasureEngagement(const hbkTriDexelStock& stock, const hbkProfile& profile, const hbkVec3& tip,
                                    const hbkVec3& axis, const hbkVec3& direction, double width);

} // namespace calvex
