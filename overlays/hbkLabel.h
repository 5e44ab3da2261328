#pragma once
// The labels of the label handler (hbkLabelHandler): selected surface points, measured
// distances, and the gouge and excess spots the engine reports against the target part.
//
// Every label begins with the same head. Its box is written by the drawing pass (GL window
// coordinates: x to the right, y up from the bottom of the viewport, pixels, plus the window
// depth) and read by hit tests and dragging; its drag offset is the box's shift from its
// computed place, in window pixels, with z always 0. A new label has a zero head.
#include <cstdint>

#include "engine/api/hbMotraxCalvex.h"

namespace CalvexUtil {

// The kinds of label, as the label order records them.
enum hbkLabelKind : int32_t {
    hbkPointLabelKind = 0,
    hbkDistanceLabelKind = 1,
    hbkGougeLabelKind = 2,
    hbkExcessLabelKind = 3,
};

struct hbkLabelHead {
    hbkPoint3f boxMin;      // lower left corner of the box
    hbkPoint3f boxMax;      // upper right corner
    hbkPoint3f dragOffset;  // pixels; z stays 0

    // The window point lies strictly inside the box (its edges do not count).
    bool BoxContains(float x, float y) const { return boxMin.x < x && x < boxMax.x && boxMin.y < y && y < boxMax.y; }
};

// One selected surface point: the head, then what the engine knows of the point, in the
// order the engine reports it (hbkPickedPointInfo).
struct hbkPointLabel : hbkLabelHead, hbkPickedPointInfo {};

// One measured distance between two picked surface points (world millimetres).
struct hbkDistanceLabel : hbkLabelHead {
    hbkPoint3f firstEnd;
    hbkPoint3f secondEnd;
    hbkPoint3f direction;  // half the sum of the surface normals at both ends; the leader direction
    float distance = 0;    // Euclidean distance of the two ends
};

// One gouge or excess spot; invalid while the engine does not report its position any more.
struct hbkDeviationLabel : hbkLabelHead {
    hbkDeviationRecord record;
    bool valid = false;
};

// One entry of the label order: the kind and the label's index in the list of that kind.
struct hbkLabelOrderEntry {
    hbkLabelKind kind = hbkPointLabelKind;
    int32_t index = 0;

    bool operator==(const hbkLabelOrderEntry&) const = default;
};

} // namespace CalvexUtil
