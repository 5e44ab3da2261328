#pragma once
// hbkSectionPlane: one section plane, the set of points x with normal . x = shift (the one
// plane equation of the whole system: engine, handlers, keys and drags). The renderer keeps
// the side normal . x <= shift of what it cuts. Normals are expected to be of unit length;
// nothing here normalises them. The enabled flag is set directly by the plane's owners.
// Held through misc::hbAutoPointer, also as the base of hbkDirectedSectionPlane.
#include "geometry/hbTPoint3d.h"

struct hbkSectionPlane {
    hbkSectionPlane() = default;
    hbkSectionPlane(const cadcam::hbTPoint3d<float>& planeNormal, float planeShift, bool planeEnabled)
        : normal(planeNormal), shift(planeShift), enabled(planeEnabled) {}
    virtual ~hbkSectionPlane() = default;
    hbkSectionPlane(const hbkSectionPlane&) = default;
    hbkSectionPlane& operator=(const hbkSectionPlane&) = default;

    cadcam::hbTPoint3d<float> normal;
    float shift = 0;
    bool enabled = false;
};
