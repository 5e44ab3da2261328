#pragma once
// hbkBoxConstants<float>: the two boxes of the refinement code (minimum corner, then maximum).
// - Empty: minimum (FLT_MAX, FLT_MAX, FLT_MAX), maximum (-FLT_MAX, ...): the start of a box
//   grown point by point. A box grown from it without any point keeps +-FLT_MAX, which differs
//   from the empty cadcam::hb3dBoundingBox (+-3e38).
// - Infinite: -1e30 to 1e30 on every axis: the whole scene.
#include <limits>

#include "geometry/hb3dBoundingBox.h"

namespace hbkBoxConstantsDetail {

constexpr cadcam::hb3dBoundingBox<float> MakeBox(float low, float high) {
    cadcam::hb3dBoundingBox<float> box;
    box.min = {low, low, low};
    box.max = {high, high, high};
    return box;
}

} // namespace hbkBoxConstantsDetail

template <typename T>
struct hbkBoxConstants;

template <>
struct hbkBoxConstants<float> {
    static constexpr cadcam::hb3dBoundingBox<float> Empty =
        hbkBoxConstantsDetail::MakeBox(std::numeric_limits<float>::max(), -std::numeric_limits<float>::max());
    static constexpr cadcam::hb3dBoundingBox<float> Infinite = hbkBoxConstantsDetail::MakeBox(-1e30f, 1e30f);
};
