/*
 * Turns a contour of single-precision lines and arcs into the closed outline, in double, that is
 * revolved about the axis. RevolvedStockProfile converts each member to a PlaneElement, finds the
 * side of the axis the outline lies on, closes the joints, checks for crossings and only then maps
 * the elements to the core's plane. The order matters: the crossing check and the mapping both
 * work on the closed joints. Faults found on the way leave through Refuse as an exception, so a
 * caller never gets a partial profile.
 */
#include "engine/calvex/hbkCalvexProfileStock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "engine/calvex/hbkCalvexErrors.h"
#include "engine/calvex/hbkCalvexMessages.h"
#include "foundation/hbException.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dArcOrLineVisitor.h"
#include "geometry/planar/hb2dLine.h"
#include "geometry/planar/hb2dSelfIntersectionChecker.h"

namespace calvex {

namespace {

// Chords stand for arcs in the crossing check within this distance (mm).
constexpr double kChordSagitta = 1e-4;
constexpr double kDegree = std::numbers::pi / 180.0;

// One element in the program's plane (u along the axis, v away from it), in double.
struct PlaneElement {
    // For a line only start and end are filled; the centre, radius and angles are read only when
    // arc is set.
    bool arc = false;
    hbkVec2 start, end, centre;
    double radius = 0, startAngle = 0, sweep = 0; // arcs: radians, sweep signed
};

// Nine significant digits are enough to tell any two different floats apart in a message.
std::string Text(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", value);
    return buffer;
}
std::string Text(hbkVec2 p) {
    // appended in turn: a literal prefixed to a temporary string makes GCC 12 see an
    // overlapping copy in Release builds
    std::string text(1, '(');
    text += Text(p.x);
    text += ", ";
    text += Text(p.y);
    text += ')';
    return text;
}
// Messages count from 1: index 0 reads "element 1".
std::string Element(std::size_t i) { return "element " + std::to_string(i + 1); }

// Every refusal carries kErrorValueOutOfRange; CheckNoCrossing relies on that code to tell a
// refusal from a failure of the checker. An exception given as cause is passed on with the new
// one.
[[noreturn]] void Refuse(const char* operation, const std::string& what, const misc::hbException* cause = nullptr) {
    const std::string message =
        std::string(FindCalvexMessage(kErrorValueOutOfRange)) + ": " + operation + ": the stock profile's " + what;
    throw misc::hbException(kErrorValueOutOfRange, misc::hbString(message), cause);
}

// Reads one member and refuses it if it is degenerate, so later steps can divide by the radius and
// count on elements of some length. index serves only to name the element in messages.
PlaneElement Convert(const cadcam::hb2dGeometry<float>& member, std::size_t index, const char* operation) {
    cadcam::hb2dArcOrLineConstVisitor<float> kind;
    // An exception from Accept is taken to mean a member of another kind. Past this block the
    // member is a line or an arc, which is why GetArc is dereferenced without a test once GetLine
    // has given null.
    try {
        member.Accept(kind);
    } catch (const misc::hbException& error) {
        Refuse(operation, Element(index) + " is neither a line nor an arc", &error);
    }
    PlaneElement e;
    if (const cadcam::hb2dLine<float>* line = kind.GetLine()) {
        e.start = {line->GetStartPoint().x, line->GetStartPoint().y};
        e.end = {line->GetEndPoint().x, line->GetEndPoint().y};
        if (!(std::isfinite(e.start.x) && std::isfinite(e.start.y) && std::isfinite(e.end.x) && std::isfinite(e.end.y)))
            Refuse(operation, Element(index) + " is a line with a coordinate that is not a finite number");
        if (!(Length(e.end - e.start) > kProfileTolerance))
            Refuse(operation, Element(index) + " is a line of zero length at " + Text(e.start));
        return e;
    }
    const cadcam::hb2dArc<float>& arc = *kind.GetArc();
    e.arc = true;
    e.centre = {arc.GetCentre().x, arc.GetCentre().y};
    e.radius = arc.GetRadius();
    e.startAngle = double(arc.GetStartAngle()) * kDegree;
    e.sweep = double(arc.GetSweepAngle()) * kDegree;
    if (!(std::isfinite(e.centre.x) && std::isfinite(e.centre.y) && std::isfinite(e.radius)))
        Refuse(operation, Element(index) + " is an arc with a value that is not a finite number");
    if (!(e.radius > kProfileTolerance))
        Refuse(operation, Element(index) + " is an arc of zero radius about " + Text(e.centre));
    // The arc's length is |sweep| times radius, with the sweep in radians: 1 degree at radius 10
    // is about 0.175 mm. The sign only gives the direction, and a NaN sweep fails here too.
    if (!(std::fabs(e.sweep) * e.radius > kProfileTolerance))
        Refuse(operation, Element(index) + " is an arc of zero length about " + Text(e.centre));
    e.start = e.centre + e.radius * hbkVec2{std::cos(e.startAngle), std::sin(e.startAngle)};
    const double endAngle = e.startAngle + e.sweep;
    e.end = e.centre + e.radius * hbkVec2{std::cos(endAngle), std::sin(endAngle)};
    // The sine and cosine of an angle one turn on can differ in the last digits, so the end is
    // copied from the start to close the circle exactly.
    if (std::fabs(e.sweep) >= 2.0 * std::numbers::pi - 1e-12)
        e.end = e.start; // a full circle
    return e;
}

// The points of an element from its start to its end; arcs as chords.
std::vector<hbkVec2> Points(const PlaneElement& e) {
    if (!e.arc)
        return {e.start, e.end};
    // A chord over the angle step lies at most radius * (1 - cos(step / 2)) from its arc; setting
    // that to kChordSagitta gives the step. Radius 10 gives about 0.00894 rad, so a quarter circle
    // takes 176 chords. The max keeps acos within its domain for radii below half the sagitta.
    const double step = 2.0 * std::acos(std::max(-1.0, 1.0 - kChordSagitta / e.radius));
    // Clamped while still a double, so the cast to int cannot overflow. At least two chords keep a
    // point between the ends, without which a full circle would shrink to a single point.
    const double count = std::clamp(std::ceil(std::fabs(e.sweep) / step), 2.0, 100000.0);
    const int n = int(count);
    std::vector<hbkVec2> points{e.start};
    for (int k = 1; k < n; ++k) {
        const double a = e.startAngle + e.sweep * double(k) / n;
        points.push_back(e.centre + e.radius * hbkVec2{std::cos(a), std::sin(a)});
    }
    // The stored end is used, not one computed again, so the chain ends exactly where the element
    // does.
    points.push_back(e.end);
    return points;
}

// The smallest and largest v an element reaches.
void VRange(const PlaneElement& e, double& low, double& high) {
    low = std::min(e.start.y, e.end.y);
    high = std::max(e.start.y, e.end.y);
    if (!e.arc)
        return;
    // the circle's lowest and highest points, where they lie on the arc
    for (const double extreme : {0.5 * std::numbers::pi, -0.5 * std::numbers::pi}) {
        // The angle travelled from the start, in the direction of the sweep, until the extreme is
        // reached. With start 0 and sweep -90 degrees the lowest point is 90 degrees on and
        // counts; the highest is 270 degrees on and does not.
        double rel = e.sweep >= 0 ? extreme - e.startAngle : e.startAngle - extreme;
        // fmod keeps the sign of its argument, so a negative remainder gets a full turn added.
        rel = std::fmod(rel, 2.0 * std::numbers::pi);
        if (rel < 0)
            rel += 2.0 * std::numbers::pi;
        if (rel <= std::fabs(e.sweep)) {
            low = std::min(low, e.centre.y + e.radius * std::sin(extreme));
            high = std::max(high, e.centre.y + e.radius * std::sin(extreme));
        }
    }
}

cadcam::hb2dPolyLine<double> Polyline(const std::vector<hbkVec2>& points) {
    cadcam::hb2dPolyLine<double> line;
    for (const hbkVec2& p : points)
        line.GetPoints().push_back({p.x, p.y});
    return line;
}

// Whether elements i < j of the chains (each chain starts where the previous one ends) cross
// or touch other than at their common joints.
bool Meet(const std::vector<std::vector<hbkVec2>>& chains, std::size_t i, std::size_t j) {
    const std::size_t n = chains.size();
    // Tests two neighbours as one polyline with their common point held once, so the joint itself
    // is not taken for a contact. The first chain must end where the second starts.
    auto joined = [&](std::size_t first, std::size_t second, bool closed) {
        std::vector<hbkVec2> points = chains[first];
        points.insert(points.end(), chains[second].begin() + 1, chains[second].end());
        if (closed)
            points.back() = points.front();
        return cadcam::hb2dSelfIntersectionChecker::IsSelfIntersecting(Polyline(points));
    };
    // Two elements share both of their joints, so they are tested as one closed loop.
    if (n == 2)
        return joined(0, 1, true);
    if (j == i + 1)
        return joined(i, j, false);
    // The last element runs into the first, so it goes in front here.
    if (i == 0 && j == n - 1)
        return joined(j, i, false);
    // These two share no joint, so any contact between them counts.
    return cadcam::hb2dSelfIntersectionChecker::HasIntersections({Polyline(chains[i]), Polyline(chains[j])});
}

// Tests the whole outline in one go and compares pairs only if that fails, to find the two
// elements to name. A good outline therefore costs a single test.
void CheckNoCrossing(const std::vector<PlaneElement>& elements, const char* operation) {
    std::vector<std::vector<hbkVec2>> chains;
    std::vector<hbkVec2> all;
    for (const PlaneElement& e : elements) {
        chains.push_back(Points(e));
    }
    // The checker needs joints that are equal to the last digit. Where two arcs leave a small gap,
    // the first chord of the later one starts at the earlier one's end and so stands for the
    // bridging line as well.
    for (std::size_t k = 1; k < chains.size(); ++k)
        chains[k].front() = chains[k - 1].back();
    chains.back().back() = chains.front().front();
    // Each chain after the first leaves out its first point, which is already there as the end of
    // the chain before.
    for (const auto& chain : chains)
        all.insert(all.end(), all.empty() ? chain.begin() : chain.begin() + 1, chain.end());
    try {
        if (!cadcam::hb2dSelfIntersectionChecker::IsSelfIntersecting(Polyline(all)))
            return;
        for (std::size_t i = 0; i < chains.size(); ++i)
            for (std::size_t j = i + 1; j < chains.size(); ++j)
                if (Meet(chains, i, j))
                    Refuse(operation, Element(i) + " and " + Element(j) + " cross or touch each other");
    } catch (const misc::hbException& error) {
        // The Refuse in the loop above throws the same exception type and lands here; its code
        // lets it pass unchanged, while other errors are wrapped with their cause.
        if (error.GetCode() == kErrorValueOutOfRange)
            throw;
        Refuse(operation, "elements could not be checked for crossings", &error);
    }
    // Reached when the outline fails as a whole but no pair does, as with a single element, which
    // has no partner to name.
    Refuse(operation, "outline crosses or touches itself");
}

} // namespace

hbkProfile RevolvedStockProfile(const cadcam::hb2dContour<float>& contour, const char* operation) {
    if (contour.IsEmpty())
        Refuse(operation, "contour has no elements");
    std::vector<PlaneElement> elements;
    for (const auto& member : contour.GetMembers()) {
        if (!member)
            Refuse(operation, Element(elements.size()) + " is missing");
        elements.push_back(Convert(*member, elements.size(), operation));
    }
    const std::size_t n = elements.size();

    // One side of the axis.
    double low = HUGE_VAL, high = -HUGE_VAL;
    std::size_t lowest = 0, highest = 0;
    for (std::size_t i = 0; i < n; ++i) {
        double l, h;
        VRange(elements[i], l, h);
        if (l < low)
            low = l, lowest = i;
        if (h > high)
            high = h, highest = i;
    }
    // Reaching past the axis by no more than the tolerance is allowed. An outline from v = -5 to
    // 20 is refused, one from 0 to 20 is kept as it is, and one from -20 to 0 is mirrored.
    if (low < -kProfileTolerance && high > kProfileTolerance)
        Refuse(operation, "outline crosses the axis: " + Element(lowest) + " reaches v = " + Text(low) + ", " +
                              Element(highest) + " v = " + Text(high) + "; it must lie on one side of it");
    const bool mirrored = high <= kProfileTolerance;

    // Joints, closed exactly; two arcs get the short line between them.
    std::vector<bool> bridge(n, false); // a line after element i
    // The last element is joined to the first. With a single element a and b are the same object,
    // so an arc has to come back to its own start.
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t next = (i + 1) % n;
        PlaneElement& a = elements[i];
        PlaneElement& b = elements[next];
        const double gap = Length(b.start - a.end);
        // Written negated so that a NaN gap is refused as well.
        if (!(gap <= kProfileJoinTolerance)) {
            if (next == 0)
                Refuse(operation, "outline is not closed: " + Element(i) + " ends at " + Text(a.end) + ", " +
                                      Text(gap) + " mm from the start of " + Element(0) + " at " + Text(b.start));
            Refuse(operation, Element(next) + " starts at " + Text(b.start) + ", " + Text(gap) + " mm from the end of " +
                                  Element(i) + " at " + Text(a.end));
        }
        // The line gives way because moving an arc's end would take it off its circle. Two arcs
        // therefore keep their ends and get a bridge, unless the gap is at most half of
        // kProfileTolerance, which is left as it is.
        if (!b.arc)
            b.start = a.end;
        else if (!a.arc)
            a.end = b.start;
        else if (gap > 0.5 * kProfileTolerance)
            bridge[i] = true;
    }
    // Closing the joints can move both ends of a line, so a short one that passed Convert may have
    // shrunk to nothing. Arcs are exempt: their ends have not moved, and a full circle starts
    // where it ends.
    for (std::size_t i = 0; i < n; ++i)
        if (!(Length(elements[i].end - elements[i].start) > kProfileTolerance) && !elements[i].arc)
            Refuse(operation, Element(i) + " is a line of zero length once joined to its neighbours");
    CheckNoCrossing(elements, operation);

    // The core's plane: x = |v|, y = u; swapping the axes reverses the turn of arcs, and so
    // does mirroring.
    const auto map = [&](hbkVec2 p) { return hbkVec2{mirrored ? -p.y : p.y, p.x}; };
    // Mirrored, the point (30, -12) becomes radius 12 at height 30.
    hbkProfile profile;
    for (std::size_t i = 0; i < n; ++i) {
        const PlaneElement& e = elements[i];
        // Unmirrored, the swap alone reverses the turn, so a positive sweep passes false;
        // mirrored, the two reversals cancel and it passes true.
        if (e.arc)
            profile.push_back(
                hbkProfileElement::Arc(map(e.start), map(e.end), map(e.centre), (e.sweep > 0) == mirrored));
        else
            profile.push_back(hbkProfileElement::Line(map(e.start), map(e.end)));
        // The bridge follows its arc at once to keep the chain in order. From here on the
        // profile's numbering can run ahead of the contour's.
        if (bridge[i])
            profile.push_back(hbkProfileElement::Line(map(e.end), map(elements[(i + 1) % n].start)));
    }
    return profile;
}

} // namespace calvex
