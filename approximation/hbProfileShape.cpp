#include "approximation/hbProfileShape.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <boost/shared_ptr.hpp>

#include "contour/hb2dContourOffsetter.h"
#include "geometry/intersection/hbGetIntersections.h"
#include "geometry/planar/hb2dGeometryPolygonizer.h"
#include "geometry/planar/hb2dLine.h"
#include "geometry/planar/hb2dPoint.h"

namespace cadcam {
namespace {

using Point = hbTPoint2d<double>;
using Member = hb2dContour<double>::GeometryPointer;

constexpr double shortest = 1e-12;

std::wstring Text(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::wstring(buffer, result.ptr);
}

std::wstring Text(const Point& p) { return L"(" + Text(p.x) + L", " + Text(p.y) + L")"; }

double Distance(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// A line along the tool axis: a stretch of radius 0, which bounds no volume.
bool LiesOnAxis(const hb2dGeometry<double>& member) {
    return dynamic_cast<const hb2dLine<double>*>(&member) && std::abs(member.GetStartPoint().x) <= shortest &&
           std::abs(member.GetEndPoint().x) <= shortest;
}

void Flatten(const hb2dContour<double>& contour, std::vector<Member>& members) {
    for (const Member& member : contour) {
        if (const auto* nested = dynamic_cast<const hb2dContour<double>*>(member.get()))
            Flatten(*nested, members);
        else if (!dynamic_cast<const hb2dPoint<double>*>(member.get()) && member->GetLength() > shortest &&
                 !LiesOnAxis(*member))
            members.push_back(member);
    }
}

void AppendLine(std::vector<Member>& loop, const Point& from, const Point& to) {
    if (Distance(from, to) > shortest)
        loop.push_back(Member(new hb2dLine<double>(from, to)));
}

double LargestCoordinate(const std::vector<Member>& loop) {
    double size = 1;
    for (const Member& member : loop) {
        const hb2dBoundingBox<double>& box = member->GetBoundingBox();
        size = std::max({size, std::abs(box.min.x), std::abs(box.min.y), std::abs(box.max.x), std::abs(box.max.y)});
    }
    return size;
}

// Twice the signed area the chain of geometries encloses when closed by a line from its end
// to its start, arcs by chords within the tolerance.
double DoubleArea(const std::vector<const hb2dGeometry<double>*>& chain, double chordTolerance) {
    hb2dPolyLine<double> polyLine;
    hb2dGeometryPolygonizer<double> polygonizer(polyLine, chordTolerance);
    for (const hb2dGeometry<double>* member : chain)
        member->Accept(polygonizer);
    const auto& points = polyLine.GetPoints();
    double sum = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point& a = points[i];
        const Point& b = points[(i + 1) % points.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

// The part of a line or an arc between two parameters (clamped to [0, 1]).
hb2dContourOffsetter::hbGeometryCopyParamConstVisitor<double, boost::shared_ptr>::SharedGeometry
Part(const hb2dGeometry<double>& geometry, double from, double to) {
    hb2dContourOffsetter::hbGeometryCopyParamConstVisitor<double, boost::shared_ptr> copy(std::clamp(from, 0.0, 1.0),
                                                                                        std::clamp(to, 0.0, 1.0));
    geometry.Accept(copy);
    return copy.GetResult();
}

} // namespace

std::optional<std::wstring> FindProfileShapeFault(const hb2dContour<double>& profile, double allowedFold) {
    std::vector<Member> loop;
    Flatten(profile, loop);
    if (loop.empty())
        return std::nullopt;
    const Point start = loop.front()->GetStartPoint();
    const Point end = loop.back()->GetEndPoint();
    const std::size_t profileMembers = loop.size();
    AppendLine(loop, end, Point(0, end.y));
    AppendLine(loop, Point(0, end.y), Point(0, start.y));
    const std::size_t axis = loop.size() - 1;  // the closing line along the axis, if any
    const bool hasAxis = loop.size() > profileMembers && LiesOnAxis(*loop[axis]);
    AppendLine(loop, Point(0, start.y), start);

    const double size = LargestCoordinate(loop);
    const double chordTolerance = 1e-4 * size;
    std::vector<const hb2dGeometry<double>*> whole;
    for (const Member& member : loop)
        whole.push_back(member.get());
    const double total = DoubleArea(whole, chordTolerance);
    // Where two members touch (a line along an arc's tangent, two tangent arcs) the computed
    // common points scatter by about the square root of the rounding, so neighbours may meet
    // anywhere this close to their joint.
    const double jointTolerance = 1e-6 * size;
    // Folds smaller than a square of 1e-4 of the size (far below any drawing or cutting
    // tolerance: a corner arc reaching 0.015 past a face mill's outer radius of 16) and the
    // steps of about the profile tolerance that the formulas leave are let pass.
    const double allowedSide = allowedFold + 1e-4 * size;
    const double allowedArea = 2 * allowedSide * allowedSide;
    const std::size_t n = loop.size();
    std::vector<hb2dBoundingBox<double>> boxes;
    for (const Member& member : loop)
        boxes.push_back(member->GetBoundingBox());
    const auto apart = [&](std::size_t i, std::size_t j) {
        const hb2dBoundingBox<double>& a = boxes[i];
        const hb2dBoundingBox<double>& b = boxes[j];
        return a.max.x + jointTolerance < b.min.x || b.max.x + jointTolerance < a.min.x ||
               a.max.y + jointTolerance < b.min.y || b.max.y + jointTolerance < a.min.y;
    };
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            if (apart(i, j))
                continue;
            const bool next = j == i + 1;
            const bool wraps = i == 0 && j == n - 1 && n > 2;
            for (const auto& record : GetIntersections(*loop[i], *loop[j])) {
                if (next && Distance(record.point, loop[i]->GetEndPoint()) <= jointTolerance)
                    continue;
                if (wraps && Distance(record.point, loop[i]->GetStartPoint()) <= jointTolerance)
                    continue;
                // A profile member that ends on the axis touches the closing line there: the
                // tool narrows to a point (a stretch along the axis left out), which is no fold.
                if (hasAxis && (i == axis || j == axis)) {
                    const hb2dGeometry<double>& other = *loop[i == axis ? j : i];
                    if (std::abs(record.point.x) <= jointTolerance &&
                        (Distance(record.point, other.GetStartPoint()) <= jointTolerance ||
                         Distance(record.point, other.GetEndPoint()) <= jointTolerance))
                        continue;
                }
                // The loop meets itself here and parts into two lobes: from the common point
                // along member i to member j and back to the point, and the rest. In a sound
                // outline both run counter-clockwise (a touch) or one has no area (a line run
                // out and back over itself); a lobe running clockwise is a fold, the outline
                // turned inside out there. Folds within the allowance (the formulas' own
                // steps of about the profile tolerance) pass.
                const auto first = Part(*loop[i], record.firstParameter, 1);
                const auto last = Part(*loop[j], 0, record.secondParameter);
                std::vector<const hb2dGeometry<double>*> lobe{first.get()};
                for (std::size_t k = i + 1; k < j; ++k)
                    lobe.push_back(loop[k].get());
                lobe.push_back(last.get());
                const double inner = DoubleArea(lobe, chordTolerance);
                const double fold = std::max(0.0, -std::min(inner, total - inner)) / 2;
                if (fold > allowedArea)
                    return L"folds back over itself where it crosses itself at " + Text(record.point) +
                           L", turning an area of " + Text(fold) + L" inside out";
            }
        }
    }
    if (!(total > 0))
        return std::wstring(L"runs clockwise round the region it bounds (inside out)");
    return std::nullopt;
}

} // namespace cadcam
