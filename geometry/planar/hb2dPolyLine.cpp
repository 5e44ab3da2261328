/*
 * Keeps an ordered list of points and derives length, box and closedness from it on demand, so
 * edits through GetPoints need no notification. Two notions of equality work side by side:
 * IsClosed compares exactly, while Close and the append methods use the coincidence tolerance to
 * drop near duplicates. Close and SetBegin therefore store an exact copy of the first point at the
 * end, which is what IsClosed looks for.
 */
#include "geometry/planar/hb2dPolyLine.h"

#include <algorithm>
#include <utility>

#include "foundation/hbDebugWindowLink.h"
#include "foundation/hbException.h"
#include "foundation/hbcadcamException.h"
#include "geometry/planar/hbWhereText.h"

namespace cadcam {

namespace {

constexpr int32_t emptyPolyLineEnds = 2230;
constexpr int32_t emptyClosednessCheck = 2190;
constexpr int32_t cannotClose = 2216;
constexpr int32_t debugPolyLineKind = 5;

} // namespace

template <hbCoordinate T>
const hb2dBoundingBox<T>& hb2dPolyLine<T>::GetBoundingBox() const {
    box.SetEmpty();
    if (!points.empty()) {
        // The box starts at the first point and grows point by point; uniting the first point
        // again changes nothing.
        box.SetFromPoints(points.front(), points.front());
        for (const hbTPoint2d<T>& p : points) {
            hb2dBoundingBox<T> pointBox;
            pointBox.SetFromPoints(p, p);
            box.Unite(pointBox);
        }
    }
    return box;
}

template <hbCoordinate T>
const hbTPoint2d<T>& hb2dPolyLine<T>::GetStartPoint() const {
    if (points.empty()) {
        throw hbcadcamException(emptyPolyLineEnds);
    }
    return points.front();
}

template <hbCoordinate T>
const hbTPoint2d<T>& hb2dPolyLine<T>::GetEndPoint() const {
    if (points.empty()) {
        throw hbcadcamException(emptyPolyLineEnds);
    }
    return points.back();
}

template <hbCoordinate T>
T hb2dPolyLine<T>::GetLength() const {
    T length = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        length += Distance(points[i - 1], points[i]);
    }
    return length;
}

template <hbCoordinate T>
void hb2dPolyLine<T>::Reverse() {
    std::reverse(points.begin(), points.end());
}

template <hbCoordinate T>
void hb2dPolyLine<T>::DebugDraw() const {
    std::vector<misc::hbDebugWindowPoint> sent;
    sent.reserve(points.size());
    for (const hbTPoint2d<T>& p : points) {
        sent.push_back({static_cast<float>(p.x), static_cast<float>(p.y), 0.0f});
    }
    misc::SendPointsToDebugWindow(std::move(sent), debugPolyLineKind);
}

template <hbCoordinate T>
bool hb2dPolyLine<T>::IsClosed() const {
    if (points.empty()) {
        throw hbcadcamException(emptyClosednessCheck);
    }
    return points.front() == points.back();
}

template <hbCoordinate T>
void hb2dPolyLine<T>::Close() {
    // This test comes before IsClosed, so an empty polyline fails with 2216 instead of 2190, and a
    // single point fails although IsClosed accepts it.
    if (points.size() < 2) {
        throw hbcadcamException(cannotClose);
    }
    if (IsClosed()) {
        return;
    }
    // Example: (0,0), (1,0), (1,1), (5e-13,0) loses its last point and gets (0,0) in its place.
    // The size test inside the loop stops it before the first point is compared with itself.
    while (ArePointsCoincident(points.front(), points.back())) {
        points.pop_back();
        if (points.size() < 2) {
            throw hbcadcamException(cannotClose);
        }
    }
    const hbTPoint2d<T> first = points.front();
    points.push_back(first);
}

template <hbCoordinate T>
typename hb2dPolyLine<T>::Position hb2dPolyLine<T>::RemovePoint(Position position) {
    // Only the end position is detected; the position must belong to this polyline. Erasing
    // invalidates iterators from the position onwards.
    if (position == points.end()) {
        throw misc::hbException(0, WhereText<T>(L"hb2dPolyLine", L"RemovePoint") + L"End point can't be removed");
    }
    return points.erase(position);
}

template <hbCoordinate T>
void hb2dPolyLine<T>::SetBegin(Position position) {
    if (!IsClosed()) {
        throw misc::hbException(0, WhereText<T>(L"hb2dPolyLine", L"SetBegin") + L"Can't cycle begin point on open polyline.");
    }
    if (position == points.end()) {
        throw misc::hbException(0, WhereText<T>(L"hb2dPolyLine", L"SetBegin") + L"Invalid input iterator");
    }
    // Both positions hold the same point in a closed polyline, so there is nothing to rotate.
    if (position == points.begin() || position == points.end() - 1) {
        return;
    }
    // The duplicate end point is removed before rotating, or it would end up in the middle.
    // Example: A B C D A with position C has index 2, becomes A B C D, then C D A B, and finally C
    // D A B C.
    const auto index = position - points.begin();
    points.pop_back();
    std::rotate(points.begin(), points.begin() + index, points.end());
    const hbTPoint2d<T> first = points.front();
    points.push_back(first);
}

template <hbCoordinate T>
void hb2dPolyLine<T>::AppendGeometryEnds(const hb2dGeometry<T>& geometry) {
    // Copies, because the getters return references: if the geometry is this polyline, push_back
    // could reallocate the storage they refer to.
    const hbTPoint2d<T> start = geometry.GetStartPoint();
    const hbTPoint2d<T> end = geometry.GetEndPoint();
    if (points.empty() || !ArePointsCoincident(start, points.back())) {
        points.push_back(start);
    }
    // The points cannot be empty here, so back() is valid. A zero-length geometry adds at most one
    // point.
    if (!ArePointsCoincident(end, points.back())) {
        points.push_back(end);
    }
}

template <hbCoordinate T>
void hb2dPolyLine<T>::AppendPolyLine(const hb2dPolyLine& other) {
    const Points source = other.points; // a copy: other may be this polyline
    auto first = source.begin();
    if (!points.empty()) {
        // If all the other points coincide with the last one, nothing is appended. Duplicates
        // further inside the other polyline are kept.
        while (first != source.end() && ArePointsCoincident(*first, points.back())) {
            ++first;
        }
    }
    points.insert(points.end(), first, source.end());
}

template <hbCoordinate T>
bool hb2dPolyLine<T>::IsLongerThan(T limit, T& total) const {
    T sum = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        sum += Distance(points[i - 1], points[i]);
        if (sum > limit) {
            return true;
        }
    }
    total = sum;
    return false;
}

template <hbCoordinate T>
bool hb2dPolyLine<T>::IsZeroLength(T tolerance) const {
    T total = 0;
    // Stops at the first segment that takes the sum over the tolerance. Polylines with fewer than
    // two points have length 0 and count as zero length for a tolerance of 0 or more.
    return !IsLongerThan(tolerance, total);
}

template class hb2dPolyLine<float>;
template class hb2dPolyLine<double>;

} // namespace cadcam
