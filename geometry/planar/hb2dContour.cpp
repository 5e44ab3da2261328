/*
 * Keeps an ordered list of shared geometries and answers questions about the whole chain by asking
 * its members in turn. Operations that change the list mark the cached box stale, and the next box
 * request unites the member boxes again. End points come from the first and last member, so
 * closedness builds on those and on the continuity test. Since members are shared, changing one in
 * place shows in other contours that hold it.
 */
#include "geometry/planar/hb2dContour.h"

#include <cmath>
#include <iterator>
#include <utility>

#include "foundation/hbcadcamException.h"

namespace cadcam {

namespace {

constexpr int32_t emptyContourEnds = 2229;
constexpr int32_t emptyClosednessCheck = 2190;

} // namespace

template <hbCoordinate T>
const hb2dBoundingBox<T>& hb2dContour<T>::GetBoundingBox() const {
    if (boxStale) {
        box.SetEmpty();
        for (const GeometryPointer& member : members) {
            box.Unite(member->GetBoundingBox());
        }
        boxStale = false;
    }
    return box;
}

template <hbCoordinate T>
const hbTPoint2d<T>& hb2dContour<T>::GetStartPoint() const {
    return GetFirstMember()->GetStartPoint();
}

template <hbCoordinate T>
const hbTPoint2d<T>& hb2dContour<T>::GetEndPoint() const {
    return GetLastMember()->GetEndPoint();
}

template <hbCoordinate T>
bool hb2dContour<T>::IsContinuous(T tolerance) const {
    if (members.empty()) {
        return false;
    }
    const hb2dGeometry<T>* previous = nullptr;
    for (const GeometryPointer& member : members) {
        // Checking the member first matters for nested contours: an empty one returns false here,
        // before asking for its start point could raise an exception.
        if (!member->IsContinuous(tolerance)) {
            return false;
        }
        if (previous) {
            const hbTPoint2d<T>& end = previous->GetEndPoint();
            const hbTPoint2d<T>& start = member->GetStartPoint();
            // Comparing squares avoids a square root: with tolerance 0.1, a gap of (0.03, 0.04)
            // gives 0.0025 against 0.01 and counts as joined.
            const bool joined = tolerance == 0 ? start == end : SquaredDistance(start, end) <= tolerance * tolerance;
            if (!joined) {
                return false;
            }
        }
        previous = member.get();
    }
    return true;
}

template <hbCoordinate T>
T hb2dContour<T>::GetLength() const {
    T length = 0;
    for (const GeometryPointer& member : members) {
        length += member->GetLength();
    }
    return length;
}

template <hbCoordinate T>
void hb2dContour<T>::Reverse() {
    if (members.empty()) {
        return;
    }
    // Marked before any member is touched, so the box is rebuilt even if a member's Reverse
    // throws.
    boxStale = true;
    auto front = members.begin();
    auto back = std::prev(members.end());
    while (front != back) {
        front->Swap(*back);
        ++front;
        // With an even count the iterators would cross without this test. For four members, the
        // second swap leaves front on the third, where back already stands; for three, the loop
        // condition ends it at the middle.
        if (front == back) {
            break;
        }
        --back;
    }
    for (GeometryPointer& member : members) {
        // This acts on the shared object itself, so another contour holding the member sees it
        // reversed too, and a member listed twice is reversed twice.
        member->Reverse();
    }
}

template <hbCoordinate T>
bool hb2dContour<T>::IsClosed() const {
    if (members.empty()) {
        throw hbcadcamException(emptyClosednessCheck);
    }
    if (!IsContinuous(0)) {
        return false;
    }
    return GetStartPoint() == GetEndPoint();
}

template <hbCoordinate T>
void hb2dContour<T>::AddGeometry(const GeometryPointer& geometry) {
    members.push_back(geometry);
    boxStale = true;
}

template <hbCoordinate T>
void hb2dContour<T>::AddGeometry(GeometryPointer&& geometry) {
    members.push_back(std::move(geometry));
    boxStale = true;
}

template <hbCoordinate T>
void hb2dContour<T>::AddGeometryAtFront(const GeometryPointer& geometry) {
    members.insert(members.begin(), geometry);
    boxStale = true;
}

template <hbCoordinate T>
void hb2dContour<T>::MoveMembersToEnd(hb2dContour& other) {
    // Inserting a vector's own range into itself is not allowed, and the clear below would then
    // drop the members.
    if (&other == this) {
        return;
    }
    if (members.empty()) {
        // Swapping hands over the whole storage without moving single members and leaves the other
        // contour with the empty list.
        members.swap(other.members);
    } else {
        members.insert(members.end(), std::make_move_iterator(other.members.begin()),
                       std::make_move_iterator(other.members.end()));
        other.members.clear();
    }
    boxStale = true;
    other.boxStale = true;
}

template <hbCoordinate T>
void hb2dContour<T>::RemoveAllMembers() {
    members.clear();
    boxStale = true;
}

template <hbCoordinate T>
void hb2dContour<T>::RemoveFirstMember() {
    if (members.empty()) {
        throw hbcadcamException(emptyContourEnds);
    }
    members.erase(members.begin());
    boxStale = true;
}

template <hbCoordinate T>
void hb2dContour<T>::RemoveLastMember() {
    if (members.empty()) {
        throw hbcadcamException(emptyContourEnds);
    }
    members.pop_back();
    boxStale = true;
}

template <hbCoordinate T>
const typename hb2dContour<T>::GeometryPointer& hb2dContour<T>::GetFirstMember() const {
    if (members.empty()) {
        throw hbcadcamException(emptyContourEnds);
    }
    return members.front();
}

template <hbCoordinate T>
const typename hb2dContour<T>::GeometryPointer& hb2dContour<T>::GetLastMember() const {
    if (members.empty()) {
        throw hbcadcamException(emptyContourEnds);
    }
    return members.back();
}

template <hbCoordinate T>
bool hb2dContour<T>::IsLongerThan(T length, T tolerance) const {
    T sum = 0;
    for (const GeometryPointer& member : members) {
        sum += member->GetLength();
        // Stopping early spares the remaining length computations: for length 10, tolerance 0.5
        // and members of 4 each, the third sum, 12, exceeds 10.5.
        if (sum > length + tolerance) {
            return true;
        }
    }
    return false;
}

template <hbCoordinate T>
bool hb2dContour<T>::IsZeroLength(T tolerance) const {
    T sum = 0;
    for (const GeometryPointer& member : members) {
        sum += member->GetLength();
        if (std::abs(sum) > tolerance) {
            return false;
        }
    }
    return true;
}

template class hb2dContour<float>;
template class hb2dContour<double>;

} // namespace cadcam
