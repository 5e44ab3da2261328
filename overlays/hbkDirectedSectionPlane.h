#pragma once
// hbkDirectedSectionPlane: a section plane (normal . x = shift) with an in-plane direction, a
// unit vector perpendicular to the normal along which the plane's quad is drawn and which
// turns with the plane.
//
// The direction of a normal (a, b, c) / |(a, b, c)| = (a, b, c) unit:
// w = (c^2 - a b, a^2 - b c, b^2 - c a), perpendicular to the normal; when all three
// components are exactly 0 (the normal along +-(1, 1, 1)) w = (c, 0, -a); the direction is
// w / |w|.
#include "overlays/hbkSectionPlane.h"

struct hbkDirectedSectionPlane : hbkSectionPlane {
    // Stores the three unchanged and derives the direction from the normal. A zero normal
    // raises hbcadcamException 2189, a normal that is not finite misc::hbException.
    hbkDirectedSectionPlane(const cadcam::hbTPoint3d<float>& planeNormal, float planeShift, bool planeEnabled);

    // The in-plane direction of normal, as above; the same errors.
    static cadcam::hbTPoint3d<float> GetInPlaneDirection(const cadcam::hbTPoint3d<float>& normal);

    cadcam::hbTPoint3d<float> direction;
};
