// GetRotationalProfile and GetInterpolatedRotationalProfile: the profile of a turned workpiece
// in the half-plane of the rotary axis (SetTurningRotaryAxis: the x, y or z axis through the
// origin), a point (u, v) being u along the axis and v away from it, the way SetContourStock
// takes a profile (engine/hbkRotationalSection.h says which half-plane and how).
//
// The section is taken of the surface the engine draws, after every buffered move. Every
// region of material in the half-plane gives a closed outline, counter-clockwise, with the
// piece along the axis where the material reaches it; a hole in a region (material all around
// it in the half-plane) gives a clockwise outline, listed after its region's. Regions come in
// the order of their smallest u.
//
//  - GetRotationalProfile(value): each outline as a polyline whose last point repeats its
//    first. value > 0 drops the points within value of the line between their neighbours
//    (mm); without a value (-3e38, the program's marker) or with 0 only points where the outline
//    runs straight on (within the surface's flatness, hbkSurfaceMerge.h) are dropped.
//  - GetInterpolatedRotationalProfile(tolerance): each region as one contour of lines and arcs
//    within tolerance (> 0, mm) of its outline (engine/hbkLineArcFit.h), its holes as nested
//    contours after its own elements.
// Without a workpiece both lists are empty: there is no material to outline.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/calvex/hbkCalvexEngine.h"
#include "engine/calvex/hbkCalvexErrors.h"
#include "engine/hbkLineArcFit.h"
#include "engine/hbkNumberText.h"
#include "engine/hbkRotationalSection.h"
#include "engine/hbkSurfaceExport.h"
#include "engine/hbkSurfaceMerge.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dLine.h"

namespace calvex {

namespace {

// The program's marker for a value not given.
constexpr float kNoValue = -3e38f;

// A region's outline and its holes.
struct Region {
    hbkLoop2 outline;
    std::vector<hbkLoop2> holes;
};

bool Inside(const hbkVec2& p, const hbkLoop2& loop) {
    bool inside = false;
    for (std::size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
        const hbkVec2 a = loop[i], b = loop[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x))
            inside = !inside;
    }
    return inside;
}

double SmallestU(const hbkLoop2& loop) {
    double u = loop.front().x;
    for (const hbkVec2& p : loop)
        u = std::min(u, p.x);
    return u;
}

// The loops as regions: each hole goes to the smallest region around it.
std::vector<Region> Regions(std::vector<hbkLoop2> loops) {
    std::vector<Region> regions;
    std::vector<hbkLoop2> holes;
    for (hbkLoop2& loop : loops)
        (LoopArea(loop) > 0 ? regions.emplace_back().outline : holes.emplace_back()) = std::move(loop);
    std::sort(regions.begin(), regions.end(),
              [](const Region& a, const Region& b) { return SmallestU(a.outline) < SmallestU(b.outline); });
    for (hbkLoop2& hole : holes) {
        Region* around = nullptr;
        for (Region& region : regions)
            if (Inside(hole.front(), region.outline) &&
                (!around || LoopArea(region.outline) < LoopArea(around->outline)))
                around = &region;
        if (around)
            around->holes.push_back(std::move(hole));
    }
    for (Region& region : regions)
        std::sort(region.holes.begin(), region.holes.end(),
                  [](const hbkLoop2& a, const hbkLoop2& b) { return SmallestU(a) < SmallestU(b); });
    return regions;
}

cadcam::hb2dPolyLine<float> Polyline(const hbkLoop2& loop) {
    cadcam::hb2dPolyLine<float> line;
    for (const hbkVec2& p : loop)
        line.GetPoints().push_back({float(p.x), float(p.y)});
    line.GetPoints().push_back(line.GetPoints().front());
    return line;
}

double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

// The fitted elements as a contour; a line beside an arc starts or ends exactly where the
// arc does.
cadcam::hb2dContour<float> Contour(const hbkProfile& profile) {
    using Geometry = cadcam::hb2dContour<float>::GeometryPointer;
    const std::size_t n = profile.size();
    std::vector<cadcam::hb2dArc<float>*> arcs(n, nullptr);
    std::vector<Geometry> members(n);
    for (std::size_t i = 0; i < n; ++i) {
        const hbkProfileElement& e = profile[i];
        if (e.kind != hbkProfileElement::Kind::arc)
            continue;
        double start = Degrees(std::atan2(e.start.y - e.centre.y, e.start.x - e.centre.x));
        if (start < 0)
            start += 360;
        auto* arc = new cadcam::hb2dArc<float>({float(e.centre.x), float(e.centre.y)}, float(e.Radius()),
                                               float(std::min(start, 360.0)), float(Degrees(e.Sweep())));
        arcs[i] = arc;
        members[i] = Geometry(arc);
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (arcs[i])
            continue;
        const hbkProfileElement& e = profile[i];
        const cadcam::hb2dArc<float>* before = arcs[(i + n - 1) % n];
        const cadcam::hb2dArc<float>* after = arcs[(i + 1) % n];
        const cadcam::hbTPoint2d<float> start =
            before ? before->GetEndPoint() : cadcam::hbTPoint2d<float>{float(e.start.x), float(e.start.y)};
        const cadcam::hbTPoint2d<float> end =
            after ? after->GetStartPoint() : cadcam::hbTPoint2d<float>{float(e.end.x), float(e.end.y)};
        members[i] = Geometry(new cadcam::hb2dLine<float>(start, end));
    }
    cadcam::hb2dContour<float> contour;
    for (const Geometry& member : members)
        contour.AddGeometry(member);
    return contour;
}

} // namespace

std::vector<hbkLoop2> hbkCalvexEngine::RotationalSectionLoops(double straightness) {
    if (!m_workpiece)
        return {};
    const cadcam::hbTMesh<float> mesh = ExportSurfaceMesh(m_workpiece->Surface());
    return RotationalSection(mesh, m_turningRotaryAxis, std::max(straightness, kFlatTolerance * m_workpiece->Pitch()));
}

misc::hbAutoPointer<std::vector<cadcam::hb2dPolyLine<float>>> hbkCalvexEngine::GetRotationalProfile(float value) {
    const char* operation = "hbMotraxCalvex::GetRotationalProfile";
    CheckValue(value == kNoValue || (std::isfinite(value) && value >= 0), operation,
               "the value " + NumberText(value) + " is neither a distance of 0 or more nor the marker -3e38");
    misc::hbAutoPointer<std::vector<cadcam::hb2dPolyLine<float>>> lines(new std::vector<cadcam::hb2dPolyLine<float>>);
    const std::vector<Region> regions = NamingOperation(
        operation, [&] { return Regions(RotationalSectionLoops(value == kNoValue ? 0.0 : double(value))); });
    for (const Region& region : regions) {
        lines->push_back(Polyline(region.outline));
        for (const hbkLoop2& hole : region.holes)
            lines->push_back(Polyline(hole));
    }
    return lines;
}

misc::hbAutoPointer<std::vector<cadcam::hb2dContour<float>>> hbkCalvexEngine::GetInterpolatedRotationalProfile(
    float tolerance) {
    const char* operation = "hbMotraxCalvex::GetInterpolatedRotationalProfile";
    CheckValue(std::isfinite(tolerance) && tolerance > 0, operation,
               "the tolerance " + NumberText(tolerance) + " is not a positive number");
    misc::hbAutoPointer<std::vector<cadcam::hb2dContour<float>>> contours(new std::vector<cadcam::hb2dContour<float>>);
    const std::vector<Region> regions =
        NamingOperation(operation, [&] { return Regions(RotationalSectionLoops(0.0)); });
    for (const Region& region : regions) {
        cadcam::hb2dContour<float> contour = Contour(FitLinesAndArcs(region.outline, tolerance));
        for (const hbkLoop2& hole : region.holes)
            contour.AddGeometry(cadcam::hb2dContour<float>::GeometryPointer(
                new cadcam::hb2dContour<float>(Contour(FitLinesAndArcs(hole, tolerance)))));
        contours->push_back(contour);
    }
    return contours;
}

} // namespace calvex
