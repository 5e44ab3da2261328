/*
 * Finds a tangent direction by double dispatch: GetDirection builds a visitor around the
 * parameter, the geometry calls back the Visit for its kind, and the result is read from the
 * visitor. Lines and arcs are solved directly. A contour picks one member, converts the parameter
 * to that member's own and sends it a second visitor, whose results are copied back.
 */
#include "geometry/construction/hb2dGeometryTangentCalc.h"

#include <cmath>

#include "foundation/hbcadcamException.h"
#include "geometry/hbMathKernels.h"

namespace cadcam {

namespace {

constexpr double radiansPerDegree = 0.017453292519943295;
constexpr double parameterTolerance = 1e-12;
constexpr int32_t nullVectorError = 2189;

} // namespace

template <hbCoordinate T>
hb2dGeometryTangentCalc<T>::hbDirectionCalcVisitor::hbDirectionCalcVisitor(T t)
    : hb2dGeometryConstVisitorParam<T>(&hb2dGeometryConstVisitorParam<T>::RaiseNotImplemented) {
    // Set raises for t outside 0 to 1, so no Visit runs with an unchecked parameter.
    parameter.Set(t);
}

template <hbCoordinate T>
void hb2dGeometryTangentCalc<T>::hbDirectionCalcVisitor::Visit(const hb2dLine<T>& line) {
    direction = line.GetEnd() - line.GetStart();
    tangentLine = line;
}

template <hbCoordinate T>
void hb2dGeometryTangentCalc<T>::hbDirectionCalcVisitor::Visit(const hb2dArc<T>& arc) {
    const T t = parameter.value;
    const T sweep = arc.GetSweepAngle();
    const hbTPoint2d<T>& centre = arc.GetCentre();
    hbTPoint2d<T> point;
    hbTPoint2d<T> v;
    if (std::abs(t - 1) <= parameterTolerance) {
        point = arc.GetEndPoint();
        v = point - centre;
    } else if (std::abs(t) <= parameterTolerance) {
        point = arc.GetStartPoint();
        v = point - centre;
    } else {
        // Turns the start radius about the centre. With s = (2, 0), a sweep of 90 and t = 0.5 the
        // angle is 45 degrees and v is about (1.414, 1.414).
        const hbTPoint2d<T> s = arc.GetStartPoint() - centre;
        const T angle = sweep * t * radiansPerDegree;
        const T c = FastCos(angle);
        const T n = FastSin(angle);
        v = hbTPoint2d<T>(s.x * c - s.y * n, s.x * n + s.y * c);
        // A start point on the centre leaves no radius to turn, and the division by Length(v)
        // below would be by zero.
        if (v.x == 0 && v.y == 0) {
            throw hbcadcamException(nullVectorError);
        }
        point = centre + v * (arc.GetRadius() / Length(v));
    }
    direction = hbTPoint2d<T>(-v.y, v.x);
    // The +90 degree turn fits counterclockwise travel only: v = (2, 0) gives (0, 2), which a
    // negative sweep flips to (0, -2).
    if (sweep < 0) {
        direction = -direction;
    }
    tangentLine = t < 0.5 ? hb2dLine<T>(point, point + direction) : hb2dLine<T>(point - direction, point);
}

template <hbCoordinate T>
void hb2dGeometryTangentCalc<T>::hbDirectionCalcVisitor::Visit(const hb2dContour<T>& contour) {
    if (contour.IsEmpty()) {
        throw misc::hbException(0, L"Can't determine tangent for empty contour");
    }
    const T t = parameter.value;
    const hb2dGeometry<T>* member = nullptr;
    T local = 0;
    if (std::abs(t) <= parameterTolerance) {
        member = &*contour.GetFirstMember();
        local = 0;
    } else if (std::abs(t - 1) <= parameterTolerance) {
        member = &*contour.GetLastMember();
        local = 1;
    } else {
        const T target = t * contour.GetLength();
        T walked = 0;
        for (const auto& m : contour) {
            const T length = m->GetLength();
            // At a joint the earlier member wins. With lengths 2 and 6, t = 0.25 gives target 2
            // and the first member's end, while t = 0.5 gives target 4 and the second member at (4
            // - 2) / 6.
            if (walked + length >= target - parameterTolerance) {
                member = &*m;
                local = (target - walked) / length;
                break;
            }
            walked += length;
        }
        if (member == nullptr) {
            throw misc::hbException(0, L"Can't reach geometry with needed param");
        }
    }
    hbDirectionCalcVisitor memberVisitor(local);
    member->Accept(memberVisitor);
    direction = memberVisitor.direction;
    tangentLine = memberVisitor.tangentLine;
}

template <hbCoordinate T>
hbTPoint2d<T> hb2dGeometryTangentCalc<T>::GetDirection(const hb2dGeometry<T>& geometry, T t) {
    hbDirectionCalcVisitor visitor(t);
    geometry.Accept(visitor);
    return visitor.GetDirection();
}

template class hb2dGeometryTangentCalc<double>;

} // namespace cadcam
