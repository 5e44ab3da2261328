#pragma once
// SnapRotationAxis: the horizontal turning axis of a rotation with auto alignment. It measures
// how far each world axis X, Y, Z extends vertically on the screen and snaps to the one that is
// clearly the most vertical.
//
// Measures m_k:
// - orthographic: |v_k|, v the screen's up in world coordinates;
// - perspective: with M the modelview and P the projection (16 floats each, column-major) and
//   N = P M, ze the eye-space z of the pivot and W = ((P[9] + 1) / P[5]) ze (-0.5) (a quarter
//   of the visible height at the pivot's depth): m_k = |yN(pivot + sign(v_k) e_k W) - yN(pivot)|,
//   yN the clip y divided by the clip w under N.
// A flat scene box (dz (dx + dy) < dx dy for its extents) multiplies m_z by 5. The largest m
// wins, ties to the later axis; a winner U more than twice each other measure gives
// sign(v_U) e_U (zero when v_U is 0). Otherwise the current axis stays, negated when it points
// against v.
#include "geometry/hbTPoint3d.h"

struct hbAxisSnappingInput {
    using Point = cadcam::hbTPoint3d<float>;

    Point v;
    Point currentAxis;
    bool orthographic = false;
    const float* modelView = nullptr;   // 16 floats; perspective only
    const float* projection = nullptr;  // 16 floats; perspective only
    Point pivot;
    Point sceneBoxMin;
    Point sceneBoxMax;
};

cadcam::hbTPoint3d<float> SnapRotationAxis(const hbAxisSnappingInput& input);
