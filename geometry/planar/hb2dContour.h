#pragma once
// cadcam::hb2dContour<T>: an ordered chain of shared planar geometries, T float or double.
//
// Members (lines, arcs, points, polylines, contours) are held by misc::hbAutoPointer in one
// contiguous vector, in order along the contour: adding at the back is amortized constant,
// adding or removing at the front moves every member, and a change of the contour may move its
// members, so iterators and references into it do not survive one. Copying a contour shares
// its members (moving one hands them over), and a member is deleted when its last owner lets
// go. A member pointer is never expected to be empty: using one raises "Accessing HB_NULL
// pointer".
//
// The contour does not itself make its members join: IsContinuous and IsClosed tell whether
// they do. The box is the union of the members' boxes, rebuilt when marked stale; the member
// operations of this class mark it, but changing a member after it was added does not.
// Errors: an empty contour has no start or end point (hbcadcamException 2229) and cannot be
// tested for closedness (2190).
#include <cstddef>
#include <vector>
#include <utility>

#include "foundation/hbAutoPointer.h"
#include "geometry/planar/hb2dGeometry.h"
#include "geometry/planar/hb2dGeometryVisitor.h"

namespace cadcam {

template <hbCoordinate T>
class hb2dContour : public hb2dGeometry<T> {
public:
    using GeometryPointer = misc::hbAutoPointer<hb2dGeometry<T>>;
    using Members = std::vector<GeometryPointer>;
    using ConstIterator = typename Members::const_iterator;

    // No members, empty box marked stale.
    hb2dContour() = default;
    // Shares the members; copies box and stale flag.
    hb2dContour(const hb2dContour&) = default;
    hb2dContour& operator=(const hb2dContour&) = default;
    // Takes the members over without touching their counts; the source is left empty, its
    // box marked stale.
    hb2dContour(hb2dContour&& other) noexcept
        : hb2dGeometry<T>(other), members(std::move(other.members)), box(other.box), boxStale(other.boxStale) {
        other.boxStale = true;
    }
    hb2dContour& operator=(hb2dContour&& other) noexcept {
        if (this != &other) {
            hb2dGeometry<T>::operator=(other);
            members = std::move(other.members);
            other.members.clear();
            box = other.box;
            boxStale = other.boxStale;
            other.boxStale = true;
        }
        return *this;
    }
    ~hb2dContour() override = default;

    void Accept(hb2dGeometryVisitor<T>& visitor) override { visitor.Visit(*this); }
    void Accept(hb2dGeometryConstVisitor<T>& visitor) const override { visitor.Visit(*this); }
    const hb2dBoundingBox<T>& GetBoundingBox() const override;
    // The first member's start and the last member's end; 2229 on an empty contour.
    const hbTPoint2d<T>& GetStartPoint() const override;
    const hbTPoint2d<T>& GetEndPoint() const override;
    // Not for an empty contour; else every member is continuous and each member starts where
    // the previous one ends: exactly at tolerance 0, within tolerance (squared distance at
    // most tolerance^2) otherwise.
    bool IsContinuous(T tolerance) const override;
    // The sum of the members' lengths.
    T GetLength() const override;
    // Reverses the order of the members, then each member. A member that cannot reverse (a
    // point) raises "Not implemented" and leaves the contour partly reversed. An empty contour
    // stays as it is.
    void Reverse() override;
    // Continuous at tolerance 0 and start point == end point exactly; 2190 when empty.
    virtual bool IsClosed() const;

    // Appends a shared member at the end.
    void AddGeometry(const GeometryPointer& geometry);
    // The same, taking the pointer's share over without touching its count.
    void AddGeometry(GeometryPointer&& geometry);
    // Puts a shared member at the front.
    void AddGeometryAtFront(const GeometryPointer& geometry);
    // Moves all members of other to the end of this contour, in order; other is left empty.
    void MoveMembersToEnd(hb2dContour& other);
    void RemoveAllMembers();
    // Removing from an empty contour raises 2229.
    void RemoveFirstMember();
    void RemoveLastMember();
    // Marks the box for recomputation (after a member was changed in place).
    void MarkBoxStale() { boxStale = true; }

    std::size_t GetMemberCount() const { return members.size(); }
    bool IsEmpty() const { return members.empty(); }
    const Members& GetMembers() const { return members; }
    ConstIterator begin() const { return members.begin(); }
    ConstIterator end() const { return members.end(); }
    // 2229 on an empty contour.
    const GeometryPointer& GetFirstMember() const;
    const GeometryPointer& GetLastMember() const;

    // Adds up the members' lengths in order; true as soon as the sum exceeds
    // length + tolerance.
    bool IsLongerThan(T length, T tolerance = T(hbLengthTolerance)) const;
    // False as soon as the absolute running sum of the members' lengths exceeds tolerance;
    // true for an empty contour.
    bool IsZeroLength(T tolerance = T(hbLengthTolerance)) const;

private:
    Members members;
    mutable hb2dBoundingBox<T> box;
    mutable bool boxStale = true;
};

extern template class hb2dContour<float>;
extern template class hb2dContour<double>;

} // namespace cadcam
