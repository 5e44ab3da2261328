#pragma once
// The geometry of the view's floor effects: a floor 5 below the stock, a soft shadow of the
// stock on it and a mirror image of the scene in it (doc/view.md, "Floor, shadow and mirror").
//
// Floor decision: d = centre - eye, normalised; f = (1 - |d.z|) * 0.5 + 0.5 in [0.5, 1], the
// floor's opacity. The floor is shown when the reflection or the shadow is on, the eye is
// above the floor and above the centre (the camera looks down), and f <= 0.95 (|d.z| >= 0.1).
//
// Shadow capture: the stock's silhouette seen from straight above, orthographic over the
// stock box's exact x and y limits (the shadow quads use the same limits, so the silhouette
// lands under the stock, and a stock narrower than 1 still has a projection), near 1 and far
// z1 - z0 + 5 from an eye 2 above the stock's top.
//
// Shadow quads: n x n copies of the silhouette, offset by a = -s/2 + i s/n and b = -s/2 +
// j s/n (i, j = 0 .. n-1; i the outer loop), each of alpha 1/n.
//
// Floor square: side 400000, centred on the scene box's centre in x and y, at floorZ.
#include <array>
#include <cstdint>
#include <vector>

#include "geometry/hbTPoint3d.h"

using hbFloorPoint = cadcam::hbTPoint3d<float>;

// The floor's height under a stock whose lowest z is stockMinZ.
float FloorHeight(float stockMinZ);

struct hbFloorDecision {
    bool shown = false;
    float opacity = 0;  // f
};

// Raises hbcadcamException 2189 when eye and centre coincide.
hbFloorDecision DecideFloor(const hbFloorPoint& eye, const hbFloorPoint& centre, float floorZ, bool floorReflection,
                            bool floorShadow);

struct hbShadowCapture {
    double left = 0, right = 0, bottom = 0, top = 0, nearPlane = 0, farPlane = 0;  // glOrtho
    hbFloorPoint eye;     // looking straight down, up (0, 1, 0)
    hbFloorPoint centre;  // 1 below the eye
    bool hasExtent = false;  // false: no projection (left >= right or bottom >= top)
};
hbShadowCapture MakeShadowCapture(const hbFloorPoint& stockMin, const hbFloorPoint& stockMax);

struct hbShadowOffset {
    float a = 0, b = 0;
};
// The n * n offsets in drawing order; none for n below 1.
std::vector<hbShadowOffset> MakeShadowOffsets(int32_t n, float jitter);

// The floor square's corners, counter-clockwise seen from above.
std::array<hbFloorPoint, 4> MakeFloorSquare(const hbFloorPoint& sceneMin, const hbFloorPoint& sceneMax, float floorZ);
