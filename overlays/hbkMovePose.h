#pragma once
// hbkMovePose: one pose of the tool, seven floats in this order: position x, y, z (model units,
// millimetres), then the orientation quaternion w, x, y, z (w first). The orientation turns
// the tool's own frame (tool axis +Z) into the model frame; the identity (1, 0, 0, 0) is a
// tool along +Z. A new pose is at the origin with the identity orientation.
#include "geometry/hbkQuaternion.h"
#include "geometry/hbkVectorFunctions.h"

struct hbkMovePose {
    hbkVector3 position;
    hbkQuaternion orientation;

    bool operator==(const hbkMovePose&) const = default;
};

static_assert(sizeof(hbkMovePose) == 7 * sizeof(float), "a pose is seven consecutive floats");
