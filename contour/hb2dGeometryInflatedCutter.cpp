/*
 * Works out which parts of a line or an arc stay outside a cutter. Each visit asks the derived
 * class whether the whole geometry lies on the boundary, and if not, takes its cut parameters and
 * passes them to KeepOutsideStretches. The outcome is left in keptIntervals, which the next visit
 * overwrites.
 */
#include "contour/hb2dGeometryInflatedCutter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "contour/hbCutterIntervals.h"
#include "foundation/hbException.h"
#include "geometry/evaluation/hbPointFromParameter.h"

namespace intersect {

namespace {

// Marks "no interval open".
constexpr double noParameter = -1.0;

} // namespace

void hb2dGeometryInflatedCutter<double>::Visit(const cadcam::hb2dArc<double>& arc) {
    if (IsArcOnBoundary(arc)) {
        keptIntervals.assign({0.0, 1.0});
        return;
    }
    // KeepOutsideStretches only adds intervals, so those of an earlier visit must go first.
    keptIntervals.clear();
    KeepOutsideStretches(arc, GetArcIntersectionParameters(arc));
}

void hb2dGeometryInflatedCutter<double>::Visit(const cadcam::hb2dLine<double>& line) {
    if (IsLineOnBoundary(line)) {
        keptIntervals.assign({0.0, 1.0});
        return;
    }
    keptIntervals.clear();
    KeepOutsideStretches(line, GetLineIntersectionParameters(line));
}

const cadcam::hb2dContour<double>& hb2dGeometryInflatedCutter<double>::GetContour() {
    if (!contour) {
        BuildContour();
    }
    return *contour;
}

double CheckCutterOffset(double offset, const wchar_t* className) {
    if (!(std::isfinite(offset) && offset >= 0)) {
        throw misc::hbException(0, std::wstring(L"intersect::") + className + L"<double>::" + className +
                                       L": Offset must be a finite number not below 0.");
    }
    return offset;
}

std::vector<double> hb2dGeometryInflatedCutter<double>::FinishParameters(std::vector<double> parameters) {
    // Intersection parameters lie in [0, 1] up to rounding; a value a hair outside would make
    // a stretch of the geometry beyond its ends.
    for (double& t : parameters) {
        t = std::clamp(t, 0.0, 1.0);
    }
    parameters.reserve(parameters.size() + 2);
    parameters.push_back(0.0);
    parameters.push_back(1.0);
    std::sort(parameters.begin(), parameters.end());
    // Equal values must be neighbours for unique to drop them, hence the sort before it. Cuts
    // {1.0000001, 0.4} are clamped to {1, 0.4} and end as {0, 0.4, 1}.
    parameters.erase(std::unique(parameters.begin(), parameters.end()), parameters.end());
    return parameters;
}

void hb2dGeometryInflatedCutter<double>::KeepOutsideStretches(const cadcam::hb2dGeometry<double>& geometry,
                                                              const std::vector<double>& p) {
    double f = noParameter;
    double e = noParameter;
    for (std::size_t i = 1; i < p.size(); ++i) {
        const double middle = (p[i - 1] + p[i]) / 2;
        if (IsPointInside(cadcam::hbGeometryEvaluator::GetPointFromParameter(geometry, middle))) {
            continue;
        }
        // Exact equality is enough, because e is a copy of an element of p. For p = {0, 0.3, 0.6,
        // 1} with only the middle 0.8 inside, the first two stretches join into [0, 0.6].
        if (p[i - 1] == e) {
            e = p[i];
            continue;
        }
        if (e != noParameter) {
            AddInterval(keptIntervals, f, e, 0.0);
        }
        f = p[i - 1];
        e = p[i];
    }
    // The loop writes a run only when a later one starts after a gap, so the last run is still
    // open here.
    if (e != noParameter) {
        AddInterval(keptIntervals, f, e, 0.0);
    }
}

} // namespace intersect
