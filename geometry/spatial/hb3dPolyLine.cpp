/*
 * Implements the polyline over its point vector, which callers may change at any time through
 * GetPoints. For that reason box and length are computed afresh on each call. The end points and
 * the closedness test need at least one point and throw on an empty polyline, while length, box,
 * reversal and debug output accept it.
 */
#include "geometry/spatial/hb3dPolyLine.h"

#include <algorithm>
#include <utility>

#include "foundation/hbDebugWindowLink.h"
#include "foundation/hbcadcamException.h"

namespace cadcam {

namespace {

constexpr int32_t emptyPolyLineEnds = 2230;
constexpr int32_t emptyClosednessCheck = 2190;
constexpr int32_t debugPolyLineKind = 5;

} // namespace

template <hbCoordinate T>
const hb3dBoundingBox<T>& hb3dPolyLine<T>::GetBoundingBox() const {
    // Emptied first, since the box still holds the result of the previous call. A reference
    // returned earlier refers to this same member and changes with it.
    box.SetEmpty();
    for (const hbTPoint3d<T>& p : points) {
        box.Unite(hb3dBoundingBox<T>(p, p));
    }
    return box;
}

template <hbCoordinate T>
const hbTPoint3d<T>& hb3dPolyLine<T>::GetStartPoint() const {
    if (points.empty()) {
        throw hbcadcamException(emptyPolyLineEnds);
    }
    return points.front();
}

template <hbCoordinate T>
const hbTPoint3d<T>& hb3dPolyLine<T>::GetEndPoint() const {
    if (points.empty()) {
        throw hbcadcamException(emptyPolyLineEnds);
    }
    return points.back();
}

template <hbCoordinate T>
T hb3dPolyLine<T>::GetLength() const {
    T length = 0;
    // n points give n - 1 segments. With no point or a single one, begin and end are the same
    // position and the sum stays 0.
    for (SegmentIterator it = SegmentBegin(); it != SegmentEnd(); ++it) {
        length += it->GetLength();
    }
    return length;
}

template <hbCoordinate T>
void hb3dPolyLine<T>::Reverse() {
    std::reverse(points.begin(), points.end());
}

template <hbCoordinate T>
void hb3dPolyLine<T>::DebugDraw() const {
    std::vector<misc::hbDebugWindowPoint> sent;
    sent.reserve(points.size());
    for (const hbTPoint3d<T>& p : points) {
        sent.push_back({static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)});
    }
    misc::SendPointsToDebugWindow(std::move(sent), debugPolyLineKind);
}

template <hbCoordinate T>
bool hb3dPolyLine<T>::IsClosed() const {
    if (points.empty()) {
        throw hbcadcamException(emptyClosednessCheck);
    }
    // A polyline of one point compares that point with itself and therefore counts as closed.
    return points.front() == points.back();
}

template class hb3dPolyLine<float>;
template class hb3dPolyLine<double>;

} // namespace cadcam
