#pragma once
// calvex::hbkAxisFrame: a right-handed orthonormal frame (e1, e2, axis) built from one unit
// axis, used as the frame of a revolved tool or stock: local (x, y, z) = (p.e1, p.e2, p.axis).
//
// The frame follows Duff et al., "Building an orthonormal basis, revisited" (2017): it is
// continuous except across axis.z = 0 and, for an axis along +-x, +-y or +-z, every entry is
// exactly 0 or +-1, so axis-aligned tools and rays stay exact in the local frame.
#include <cmath>

#include "engine/hbkVec3.h"

namespace calvex {

struct hbkAxisFrame {
    hbkVec3 e1{1, 0, 0}, e2{0, 1, 0}, axis{0, 0, 1};

    // axis must be a unit vector (the caller normalises; see hbkRevolvedTool and the stocks).
    static hbkAxisFrame FromAxis(const hbkVec3& a) {
        const double sign = std::copysign(1.0, a.z);
        const double k = -1.0 / (sign + a.z);
        const double b = a.x * a.y * k;
        hbkAxisFrame f;
        f.e1 = {1.0 + sign * a.x * a.x * k, sign * b, -sign * a.x};
        f.e2 = {b, sign + a.y * a.y * k, -a.y};
        f.axis = a;
        return f;
    }

    hbkVec3 ToLocal(const hbkVec3& w) const { return {Dot(w, e1), Dot(w, e2), Dot(w, axis)}; }
    hbkVec3 ToWorld(const hbkVec3& l) const { return l.x * e1 + l.y * e2 + l.z * axis; }
};

} // namespace calvex
