#pragma once
// hbNCProfileElement: one line or arc of a 2D profile in a process definition; the same record
// serves profile stocks and the inline contours of tool parts.
//
// The six fields mean, by type:
//   line: (x1, y1) start point, (x2, y2) end point; sweepAngle unused.
//   arc:  (x1, y1) centre, x2 radius, y2 start angle, sweepAngle sweep (both in degrees,
//         counter-clockwise for a positive sweep).
// The record itself checks nothing: values land in the fields as the statement gives them and
// the consumers (tool construction, the profile-stock handler) interpret them by type.
#include <cstdint>
#include <vector>

namespace CalvexUtil {

enum class hbNCProfileElementType : int32_t { Line = 0, Arc = 1 };

struct hbNCProfileElement {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    double sweepAngle = 0;
    hbNCProfileElementType type = hbNCProfileElementType::Line;

    hbNCProfileElement() = default;
    // A new element of the given type with every coordinate 0.
    explicit hbNCProfileElement(hbNCProfileElementType elementType) : type(elementType) {}

    bool operator==(const hbNCProfileElement&) const = default;
};

// A profile: its elements in statement order.
using hbNCProfileContour = std::vector<hbNCProfileElement>;

// Appends a new element of the given type (all coordinates 0) and returns the stored element.
// The reference stays valid until the next element is added to the same contour.
hbNCProfileElement& AddElement(hbNCProfileContour& contour, hbNCProfileElementType type);

} // namespace CalvexUtil
