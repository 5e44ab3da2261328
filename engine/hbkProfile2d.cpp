/*
 * Gives profile elements their geometry and checks whole profiles before use. An arc is stored by
 * its ends, centre and direction, so its angle is worked out on demand: PointAt relies on Sweep,
 * and Sweep relies on the direction flag to choose between the two ways round. ValidateProfile
 * walks the elements in order and throws at the first fault.
 */
#include "engine/hbkProfile2d.h"

#include <cmath>
#include <numbers>

#include "engine/hbkEngineError.h"
#include "engine/hbkNumberText.h"

namespace calvex {

double hbkProfileElement::Sweep() const {
    const double a0 = std::atan2(start.y - centre.y, start.x - centre.x);
    const double a1 = std::atan2(end.y - centre.y, end.x - centre.x);
    double sweep = a1 - a0;
    const double turn = 2.0 * std::numbers::pi;
    // The difference of two atan2 values can have the wrong sign for the direction. From 170 to
    // -170 degrees it is -340: counter-clockwise adds a turn and gives 20, clockwise keeps -340.
    if (counterClockwise) {
        while (sweep <= 0.0) {
            sweep += turn;
        }
    } else {
        while (sweep >= 0.0) {
            sweep -= turn;
        }
    }
    // start == end (within tolerance) is a full circle
    if (Length(end - start) <= kProfileTolerance) {
        sweep = counterClockwise ? turn : -turn;
    }
    return sweep;
}

hbkVec2 hbkProfileElement::PointAt(double fraction) const {
    if (kind == Kind::line) {
        return start + fraction * (end - start);
    }
    const double a0 = std::atan2(start.y - centre.y, start.x - centre.x);
    const double a = a0 + fraction * Sweep();
    // The radius comes from the start point, so fraction 1 meets end only within the tolerance
    // ValidateProfile grants.
    const double r = Radius();
    return {centre.x + r * std::cos(a), centre.y + r * std::sin(a)};
}

hbkProfileElement hbkProfileElement::Reversed() const {
    hbkProfileElement e = *this;
    e.start = end;
    e.end = start;
    // Swapping the ends alone would select the other part of the circle; the flag must flip with
    // them.
    e.counterClockwise = !counterClockwise;
    return e;
}

void ValidateProfile(const hbkProfile& profile, bool closed, const std::string& what) {
    if (profile.empty()) {
        ThrowEngineError("The " + what + " has no elements.");
    }
    for (std::size_t i = 0; i < profile.size(); ++i) {
        const hbkProfileElement& e = profile[i];
        const std::string where = "element " + std::to_string(i) + " of the " + what;
        const double coords[6] = {e.start.x, e.start.y, e.end.x, e.end.y, e.centre.x, e.centre.y};
        // Must come first: comparisons with NaN are false, so the length and gap checks below
        // would let it pass.
        for (double v : coords) {
            if (!std::isfinite(v)) {
                ThrowEngineError("The " + where + " has a coordinate that is not a finite number.");
            }
        }
        if (e.kind == hbkProfileElement::Kind::line) {
            if (Length(e.end - e.start) <= kProfileTolerance) {
                ThrowEngineError("The " + where + " is a line of zero length.");
            }
        } else {
            const double r0 = Length(e.start - e.centre);
            const double r1 = Length(e.end - e.centre);
            if (r0 <= kProfileTolerance) {
                ThrowEngineError("The " + where + " is an arc of zero radius.");
            }
            // The allowance grows with the radius: at r0 = 99 mm the two radii may differ by 1e-4
            // mm.
            if (std::fabs(r0 - r1) > kProfileTolerance * (1.0 + r0)) {
                ThrowEngineError("The " + where + " is an arc whose end is not on its circle (radius " +
                                 NumberText(r0) + " at the start, " + NumberText(r1) + " at the end).");
            }
        }
        if (i > 0 && Length(e.start - profile[i - 1].end) > kProfileTolerance) {
            ThrowEngineError("The " + where + " does not start where the previous element ends.");
        }
    }
    if (closed && Length(profile.front().start - profile.back().end) > kProfileTolerance) {
        ThrowEngineError("The " + what + " is not closed: its last element does not end where the first starts.");
    }
}

} // namespace calvex
