#pragma once
// cadcam::hbUniquePointsSet<double>: a set of plane points whose nearly equal coordinates are
// merged, so that every user of a point shares bit-identical coordinates.
//
// Two phases. Collecting: Insert appends points. Finalized (after Finalize): Find,
// GetPointsInBox and GetPoints answer; Insert raises. Queries before Finalize raise.
//
// Merging works on each axis separately, with the absolute tolerance given at construction
// (length units): the x values of all points are sorted and walked; a value within the
// tolerance of the last value kept is dropped, any other is kept. Each run of values from a
// kept value to the last one within the tolerance of it collapses into that kept value, the
// smallest of the run. A value further than the tolerance from the last kept value starts a
// new run even when it lies within the tolerance of a dropped value. The same for y. Every
// point is stored once with its two representatives; points that merge to the same
// coordinates are stored once. Merging sorts each axis once (n log n). The merged points are
// also kept in a point index, so a box query costs O(log n + k) for k points found, however
// many points share the box's rows or columns.
//
// Errors are misc::hbException, code 0, "cadcam::hbUniquePointsSet<double>::<operation>: "
// and the text: Insert after Finalize, a query before it, a coordinate without a
// representative (UnifyValue) and a Find whose merged point is not stored.
#include <vector>

#include "geometry/hb2dBoundingBox.h"
#include "geometry/hbTPoint2d.h"
#include "geometry/planar/hbPointIndex.h"

namespace cadcam {

template <class T>
class hbUniquePointsSet;

template <>
class hbUniquePointsSet<double> {
public:
    using Point = hbTPoint2d<double>;

    // Orders points by y, then x; a tolerance of 0 (the set's) makes equality exact. With a
    // tolerance tol: a < b when, if |a.y - b.y| <= tol, a.x < b.x - tol, else a.y < b.y - tol.
    struct PointLess {
        double tolerance = 0.0;
        bool operator()(const Point& a, const Point& b) const;
    };

    explicit hbUniquePointsSet(double mergeTolerance);

    // Appends a point (collecting phase only).
    void Insert(const Point& point);
    // Builds the sorted representatives of each axis and the set of merged points, then
    // enters the finalized phase.
    void Finalize();
    // Raises unless the set is finalized.
    void ValidateFinalization() const;
    // The representative of v among the sorted values: the last value not greater than v, when
    // v lies within the tolerance of it; otherwise raises.
    double UnifyValue(double value, const std::vector<double>& sortedValues) const;
    // The stored point that represents point: both coordinates replaced by their
    // representatives, which must form a stored point (a point near each coordinate is not
    // enough); otherwise raises.
    Point Find(const Point& point) const;
    // The stored points strictly inside the box (a point on its border is left out), ordered
    // by y, then x. O(log n + k) for k points in the box.
    std::vector<Point> GetPointsInBox(const hb2dBoundingBox<double>& box) const;
    // All stored points, ordered by y, then x.
    std::vector<Point> GetPoints() const;

private:
    std::vector<Point> points;
    bool finalized = false;
    double tolerance;
    std::vector<double> xValues;
    std::vector<double> yValues;
    std::vector<Point> ordered;  // the merged points, each once, ordered by y then x, once finalized
    hbPointIndex index;          // over ordered
};

} // namespace cadcam
