#pragma once
// The other constants of the program's start-up, all literals (no initialiser touches a file,
// a library or the settings store):
// - hbkUnitDiagonal3f: the unit vector (1, 1, 1) / sqrtf(3), put in place of a vector too short
//   to normalise;
// - misc::hbSimdConstants: the lanes of the STL reader's tests, taken from the mesh library's
//   own limits so that both always agree;
// - hbkBoxConstants<float>: the empty box (+-FLT_MAX, the start of a box grown point by point)
//   and the "infinite" box (+-1e30);
// - hbFloatNaN: a quiet NaN, "no value given";
// - kMessageMapResourceType: the resource type of a message library's message map.
#include <array>
#include <cfloat>
#include <cstdint>
#include <limits>

#include "geometry/hbTPoint3d.h"
#include "mesh/stl/hbSTLTranslator.h"

namespace misc {

struct hbSimdConstants {
    static constexpr float kHuge = cadcam::hbSTLLimits<float>::largestCoordinate;
    static constexpr float kSqrtFltMin = cadcam::hbSTLLimits<float>::degenerateNormalComponent;
    static constexpr double kSqrtDblMin = cadcam::hbSTLLimits<double>::degenerateNormalComponent;

    static constexpr std::array<float, 4> HugeXYZ = {kHuge, kHuge, kHuge, 0.0f};
    static constexpr std::array<float, 4> SqrtFltMinXYZ = {kSqrtFltMin, kSqrtFltMin, kSqrtFltMin, 0.0f};
    static constexpr std::array<double, 3> SqrtDblMinXYZ = {kSqrtDblMin, kSqrtDblMin, kSqrtDblMin};
    static constexpr std::array<uint32_t, 4> AbsMask = {0x7FFFFFFFu, 0x7FFFFFFFu, 0x7FFFFFFFu, 0x7FFFFFFFu};
};

} // namespace misc

inline constexpr float hbkUnitDiagonal3fComponent = 0.577350259f;  // 1 / sqrtf(3)
inline constexpr cadcam::hbTPoint3d<float> hbkUnitDiagonal3f{hbkUnitDiagonal3fComponent, hbkUnitDiagonal3fComponent,
                                                         hbkUnitDiagonal3fComponent};

template <class T>
struct hbkBoxConstants;

template <>
struct hbkBoxConstants<float> {
    struct Box {
        std::array<float, 3> min;
        std::array<float, 3> max;
    };
    static constexpr Box Empty = {{FLT_MAX, FLT_MAX, FLT_MAX}, {-FLT_MAX, -FLT_MAX, -FLT_MAX}};
    static constexpr Box Infinite = {{-1e30f, -1e30f, -1e30f}, {1e30f, 1e30f, 1e30f}};
};

inline constexpr float hbFloatNaN = std::numeric_limits<float>::quiet_NaN();

inline constexpr char kMessageMapResourceType[] = "HBMSGMAP";
