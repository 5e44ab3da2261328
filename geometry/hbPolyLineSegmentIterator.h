#pragma once
// cadcam::hbPolyLineSegmentIterator<Point, Line>: walks the segments of a polyline (2D or 3D)
// as lines, without copying the points.
//
// A position is a pointer to a point of the polyline. SegmentBegin sits on the first point and
// SegmentEnd on the last one (both on the same position for an empty polyline), so iterating
// from one to the other visits n - 1 segments of n >= 1 points and none of an empty polyline.
// Dereferencing gives the segment from the current point to the next one, rebuilt (with a
// stale box) after every move. Dereferencing the end position reads past the last point: a
// caller's error, as with any end iterator. The polyline's points must not be reallocated
// while an iterator is in use.
#include <cstddef>
#include <iterator>

namespace cadcam {

template <class Point, class Line>
class hbPolyLineSegmentIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Line;
    using difference_type = std::ptrdiff_t;
    using pointer = const Line*;
    using reference = const Line&;

    hbPolyLineSegmentIterator() = default;
    explicit hbPolyLineSegmentIterator(const Point* position) : current(position) {}
    hbPolyLineSegmentIterator(const hbPolyLineSegmentIterator& other) : current(other.current) {}
    hbPolyLineSegmentIterator& operator=(const hbPolyLineSegmentIterator& other) {
        current = other.current;
        lineStale = true;
        return *this;
    }

    const Line& operator*() const {
        if (lineStale) {
            line = Line(current[0], current[1]);
            lineStale = false;
        }
        return line;
    }
    const Line* operator->() const { return &**this; }

    hbPolyLineSegmentIterator& operator++() {
        ++current;
        lineStale = true;
        return *this;
    }
    hbPolyLineSegmentIterator operator++(int) {
        hbPolyLineSegmentIterator before(*this);
        ++*this;
        return before;
    }

    bool operator==(const hbPolyLineSegmentIterator& other) const { return current == other.current; }

    // The point the current segment starts at.
    const Point* GetCurrent() const { return current; }

private:
    const Point* current = nullptr;
    mutable bool lineStale = true;
    mutable Line line;
};

} // namespace cadcam
