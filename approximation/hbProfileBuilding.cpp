// The operations the approximation kinds build their profiles with: points, lines, the shoulder
// or straight shank above the cutting edge, and the check of a finished profile.
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <optional>
#include <string>
#include <typeinfo>

#include "approximation/hbProfileShape.h"
#include "approximation/hbRevolvedToolApproximation.h"
#include "approximation/hbSplitAtCuttingLength.h"
#include "foundation/hbException.h"
#include "foundation/hbcadcamException.h"
#include "tools/classify/hbCasting2TypedRevolvedChecker.h"

namespace cadcam {

namespace {

using Point = hbTPoint2d<double>;

// Points no farther apart than this count as the same point, and a profile may reach this far left
// of the axis.
constexpr double zero = 1e-12;

bool IsFinite(const Point& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Six significant digits, whatever the process locale: a point a hair across the axis still
// shows how far.
std::wstring Text(double value) {
    // Six digits with sign and exponent fit easily in 64 characters. to_chars writes no
    // terminating null, so the string is built up to result.ptr; 0.1234567 becomes "0.123457".
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::wstring(buffer, result.ptr);
}

std::wstring Text(const Point& p) { return L"(" + Text(p.x) + L", " + Text(p.y) + L")"; }

// Raises when a member's ends or box are not finite or its box reaches left of the axis.
void CheckPartContour(const hb2dContour<double>& contour, const wchar_t* kind) {
    for (const auto& member : contour) {
        const hb2dBoundingBox<double>& box = member->GetBoundingBox();
        // This test comes first because a NaN compares false and would slip through the axis test
        // below.
        if (!IsFinite(member->GetStartPoint()) || !IsFinite(member->GetEndPoint()) || !IsFinite(box.min) ||
            !IsFinite(box.max))
            throw misc::hbException(0, std::wstring(kind) + L": the tool's parameters give a profile point that is "
                                                            L"not a finite number");
        // The box is tested and not just the ends, since an arc can bulge over the axis between
        // two ends that lie right of it.
        if (box.min.x < -zero)
            throw misc::hbException(0, std::wstring(kind) + L": the tool's parameters give a profile that crosses "
                                                            L"the tool axis, reaching x = " +
                                           Text(box.min.x) + L" between " +
                                           Text(member->GetStartPoint()) + L" and " + Text(member->GetEndPoint()));
    }
}

} // namespace

hbRevolvedToolApproximation<double>::PointPointer hbRevolvedToolApproximation<double>::MakePoint(double x, double y) {
    return PointPointer(new hb2dPoint<double>(Point(x, y)));
}

// Null is accepted and adds nothing, so the result of MakeLine can be passed straight in even when
// the line vanished.
void hbRevolvedToolApproximation<double>::AppendGeometry(hb2dContour<double>& contour,
                                                         const GeometryPointer& geometry) {
    if (geometry)
        contour.AddGeometry(geometry);
}

// Appends a piece and first closes any gap to the contour's end with a straight line, so that the
// contour stays connected. Null adds nothing.
void hbRevolvedToolApproximation<double>::AppendBridged(hb2dContour<double>& contour,
                                                        const GeometryPointer& geometry) {
    if (!geometry)
        return;
    const auto* nested = dynamic_cast<const hb2dContour<double>*>(geometry.get());
    // An empty nested contour has no start point to bridge to, and an empty outer contour has no
    // end point to bridge from; in both cases the piece is added without a line.
    if (!contour.IsEmpty() && !(nested && nested->IsEmpty())) {
        const Point end = contour.GetEndPoint();
        const Point start = geometry->GetStartPoint();
        if (std::hypot(start.x - end.x, start.y - end.y) > zero)
            contour.AddGeometry(GeometryPointer(new hb2dLine<double>(end, start)));
    }
    contour.AddGeometry(geometry);
}

void hbRevolvedToolApproximation<double>::NormalizeAngle(double& angle) {
    // Adds a single turn, enough for angles from -360 up: -90 becomes 270, while -400 would only
    // become -40.
    if (angle < 0)
        angle += 360;
}

// Returns null when the two points coincide within the tolerance, so no zero-length line gets into
// a contour.
hbRevolvedToolApproximation<double>::LinePointer hbRevolvedToolApproximation<double>::MakeLine(const PointPointer& from,
                                                                                               const PointPointer& to) {
    const Point a = from->GetPoint();
    const Point b = to->GetPoint();
    if (std::hypot(b.x - a.x, b.y - a.y) <= zero)
        return LinePointer();
    return LinePointer(new hb2dLine<double>(a, b));
}

// Draws a vertical line from p to the height of the cutting length and returns its upper end, from
// which the caller goes on. When p already lies at that height no line is added, but the point is
// still returned.
hbRevolvedToolApproximation<double>::PointPointer
hbRevolvedToolApproximation<double>::ExtendToCuttingLength(const ContourPointer& contour, const PointPointer& p,
                                                           const hbTypedRevolvedTool& tool) const {
    const PointPointer q = MakePoint(p->GetPoint().x, tool.GetCuttingLength());
    AppendGeometry(*contour, MakeLine(p, q));
    return q;
}

hbRevolvedToolApproximation<double>::PointPointer
hbRevolvedToolApproximation<double>::ExtendToShoulderBase(const ContourPointer& contour, double shoulderRadius,
                                                          const hbTypedRevolvedTool& tool,
                                                          const PointPointer& p) const {
    const double baseLength = tool.GetShoulderDefinition().GetShoulderBaseLength();
    // At or above the shoulder base there is nothing to draw and p itself is handed back, with its
    // own x and not the shoulder radius; AddShoulder makes up that difference with its horizontal
    // step.
    if (!(p->GetPoint().y < baseLength))
        return p;
    // The line slants when p.x differs from the shoulder radius, which gives a conical transition.
    const PointPointer base = MakePoint(shoulderRadius, baseLength);
    AppendGeometry(*contour, MakeLine(p, base));
    return base;
}

// Draws the last line up to the tool length. It is vertical only if p already lies at x =
// shoulderRadius, which AddShoulder sees to beforehand.
void hbRevolvedToolApproximation<double>::ExtendToToolLength(const ContourPointer& contour, double shoulderRadius,
                                                             const hbTypedRevolvedTool& tool,
                                                             const PointPointer& p) const {
    AppendGeometry(*contour, MakeLine(p, MakePoint(shoulderRadius, tool.GetToolLength())));
}

// Gives a contour with one vertical line from p to the tool length, or an empty contour when p is
// already there.
hbRevolvedToolApproximation<double>::ContourPointer
hbRevolvedToolApproximation<double>::AddStraightShank(const PointPointer& p, const hbTypedRevolvedTool& tool) const {
    const ContourPointer result(new hb2dContour<double>());
    AppendGeometry(*result, MakeLine(p, MakePoint(p->GetPoint().x, tool.GetToolLength())));
    return result;
}

// Draws the part above the cutting edge, from start upwards. For start (5, 15), cutting length 20,
// shoulder base 30, tool length 80 and d = 8 the points are (5, 20), (8, 30) and (8, 80). With the
// base at 20 no slanted line is drawn, and the horizontal step leads from (5, 20) to (8, 20).
hbRevolvedToolApproximation<double>::ContourPointer
hbRevolvedToolApproximation<double>::AddShoulder(const PointPointer& start, const hbTypedRevolvedTool& tool) const {
    hbToolCaster::hbCasting2TypedRevolvedChecker checker;
    tool.Accept(checker);
    if (!tool.HasShoulder())
        return AddStraightShank(start, tool);
    const ContourPointer result(new hb2dContour<double>());
    // The shoulder's radius is half its diameter, drawn smaller by the profile tolerance.
    const double d = tool.GetShoulderDefinition().GetShoulderDiameter() * 0.5 - profileTolerance;
    const PointPointer p1 = ExtendToCuttingLength(result, start, tool);
    PointPointer p2 = ExtendToShoulderBase(result, d, tool, p1);
    // The horizontal step to the shoulder radius is always taken: it vanishes where p2 already
    // lies at x = d (the shoulder base point, or a shoulder as wide as the cutting edge).
    const PointPointer q = MakePoint(d, p2->GetPoint().y);
    AppendGeometry(*result, MakeLine(p2, q));
    p2 = q;
    ExtendToToolLength(result, d, tool, p2);
    return result;
}

// Checks the two parts for finite points and for crossing the axis, then the shape of the whole
// outline. It needs both part contours to be built already. Whole means the profile that
// SplitProfile kept, or the two parts joined when none was kept.
void hbRevolvedToolApproximation<double>::CheckBuiltProfile(const wchar_t* kind) const {
    CheckPartContour(GetCuttingPartContour(), kind);
    CheckPartContour(GetNonCuttingPartContour(), kind);
    // A copy, so that joining the parts below leaves builtProfile empty as it was.
    hb2dContour<double> profile = builtProfile;
    if (profile.IsEmpty()) {
        // A kind that draws its two parts directly: the cutting part runs into the non-cutting
        // part.
        for (const hb2dContour<double>* part : {&GetCuttingPartContour(), &GetNonCuttingPartContour()})
            for (const auto& member : *part)
                profile.AddGeometry(member);
    }
    // The formulas leave steps of about the profile tolerance (a bridge a little below the
    // bottom line): folds of that size are theirs, not the tool's.
    if (const std::optional<std::wstring> fault = FindProfileShapeFault(profile, 2 * profileTolerance)) {
        // The readable reason, with the tool's class and sizes, travels as the cause of the
        // numbered exception raised next.
        const misc::hbException cause(0, std::wstring(kind) + L" (" + DescribeTool() +
                                             L"): the tool's parameters give a profile that " + *fault);
        throw hbcadcamException(2243, &cause);
    }
}

// Divides a finished outline at the cutting length into its cutting and non-cutting parts, and
// raises 2243 before touching either when the outline's box is not finite.
void hbRevolvedToolApproximation<double>::SplitProfile(const hb2dContour<double>& profile, double cuttingLength,
                                                       hb2dContour<double>& cutting, hb2dContour<double>& nonCutting) {
    const hb2dBoundingBox<double>& box = profile.GetBoundingBox();
    if (!IsFinite(box.min) || !IsFinite(box.max)) {
        const misc::hbException cause(0, DescribeTool() + L": the tool's parameters give a profile point that is "
                                                          L"not a finite number");
        throw hbcadcamException(2243, &cause);
    }
    // Keeps the undivided outline, because CheckBuiltProfile judges the shape on it and not on the
    // pieces.
    builtProfile = profile;
    SplitAtCuttingLength(profile, cuttingLength, cutting, nonCutting);
}

// Gives the same six-digit, locale-independent text that the messages here use.
std::wstring hbRevolvedToolApproximation<double>::NumberText(double value) { return Text(value); }

std::wstring hbRevolvedToolApproximation<double>::DescribeTool() const {
    // typeid yields the mangled name of the tool's actual class; it stays in use as it is if
    // demangling fails and returns null.
    std::string name = typeid(tool).name();
    int status = 0;
    if (char* demangled = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status)) {
        name = demangled;
        // __cxa_demangle allocates its result with malloc, so it is released with free after the
        // copy.
        std::free(demangled);
    }
    // Drops the namespaces: "cadcam::hbBarrelMill" becomes "hbBarrelMill".
    if (const std::size_t colons = name.rfind("::"); colons != std::string::npos)
        name.erase(0, colons + 2);
    std::wstring text(name.begin(), name.end());
    // A tool that is not a typed revolved tool has no such sizes to ask for, so its class name
    // alone is the description.
    if (const auto* typed = dynamic_cast<const hbTypedRevolvedTool*>(&tool)) {
        text += L": diameter " + Text(typed->GetDiameter()) + L", flute length " + Text(typed->GetCuttingLength()) +
                L", tool length " + Text(typed->GetToolLength());
        const std::wstring parameters = KindParameterText();
        if (!parameters.empty())
            text += L", kind parameters " + parameters;
    }
    return text;
}

} // namespace cadcam
