#pragma once
// calvex::hbkProfileElement: one element (line or circular arc) of a 2D profile, in mm.
//
// An arc runs from start to end about centre, counter-clockwise when counterClockwise is
// true (the usual orientation of the (x, y) plane), clockwise otherwise; start == end makes
// a full circle. A profile is a sequence of elements, each starting where the previous one
// ends (within kProfileTolerance).
//
// For a revolved tool the plane is (radius, height along the tool axis); for a stock it is
// the plane named by the stock (see hbkProfileSolid.h).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/hbkVec3.h"

namespace calvex {

// Points closer than this (mm) are the same point; radii and lengths below it are zero.
inline constexpr double kProfileTolerance = 1e-6;

struct hbkProfileElement {
    enum class Kind : uint8_t { line, arc };

    Kind kind = Kind::line;
    hbkVec2 start, end, centre;
    bool counterClockwise = true;

    static hbkProfileElement Line(hbkVec2 a, hbkVec2 b) { return {Kind::line, a, b, {}, true}; }
    static hbkProfileElement Arc(hbkVec2 a, hbkVec2 b, hbkVec2 c, bool ccw) { return {Kind::arc, a, b, c, ccw}; }

    double Radius() const { return Length(start - centre); }
    // Signed sweep of an arc in radians: positive counter-clockwise, |sweep| in (0, 2 pi].
    double Sweep() const;
    hbkVec2 PointAt(double fraction) const; // fraction 0 = start, 1 = end
    hbkProfileElement Reversed() const;
};

using hbkProfile = std::vector<hbkProfileElement>;

// Checks that every coordinate is finite, every element has length, every arc's ends lie on
// its circle and each element starts where the previous one ends; closed also asks the last
// to end where the first starts. Throws misc::hbException naming the element and the fault;
// what names the profile in the message ("cutting part profile", ...).
void ValidateProfile(const hbkProfile& profile, bool closed, const std::string& what);

} // namespace calvex
