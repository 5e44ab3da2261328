#pragma once
// cadcam::hb2dGeometryConnector: chains loose pieces (lines and arcs, in any order and
// direction) end to start within a tolerance t (absolute, model units).
//
// The connector works on deep copies of the pieces, so the caller's geometry is never changed;
// only those copies are reversed. Every piece gives two end-point records, (start, index,
// false) and (end, index, true), sorted by x, then y, then piece index, then start before end.
//
// A chain grows from a seed piece at both ends: at every step the unused end point nearest to
// the head H and the one nearest to the tail T (each within t) are found; the tail's candidate
// is taken only when it is nearer than the head's by more than 1e-12. A chain whose head and
// tail end up within t of each other is closed and starts at the seed piece's start; an open
// chain runs from its far tail to its head. The chains are not yet rebuilt: consecutive
// members end and start up to t apart (RebuildChainWithJoints closes the gaps).
//
// Cost: sorting the records is O(n log n); each nearest-point search bisects the records and
// scans outwards only over the records whose x lies within t of the point.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "geometry/planar/hb2dContour.h"

namespace cadcam {

class hb2dGeometryConnector {
public:
    using GeometryPointer = misc::hbAutoPointer<hb2dGeometry<double>>;

    struct EndPointRecord {
        double x;
        double y;
        uint64_t piece;
        bool isEnd;  // false: the piece's start point, true: its end point
    };

    // The answer of a nearest-point search: the record's position in GetRecords(), or noRecord
    // with distance 1e308 when no unused end point lies within t.
    struct NearestEndPoint {
        std::size_t record;
        double distance;
    };
    static constexpr std::size_t noRecord = std::numeric_limits<std::size_t>::max();
    static constexpr double noDistance = 1e308;

    hb2dGeometryConnector() = default;

    // Takes deep copies of the geometry's members as the pieces (ToContour: a contour member
    // by member, any other geometry as one piece), makes and sorts their records and clears
    // the used flags. Replaces whatever an earlier Init left.
    void Init(const hb2dGeometry<double>& geometry, double tolerance);

    // The unused end point nearest to the point within t. Records are examined outwards from
    // the first record not ordered before (q.x, q.y, 0, start), alternately the next lower and
    // the next higher, while a side's record has |x - q.x| <= t; ties go to the record examined
    // first.
    NearestEndPoint FindNearestEndPoint(const hbTPoint2d<double>& point) const;

    // Appends the record's piece (shared) to the contour, reversing it first when the record is
    // an end record, and marks it used.
    void TakePiece(hb2dContour<double>& contour, std::size_t record);

    // The chain grown from the seed record's piece (see above).
    hb2dContour<double> BuildChain(std::size_t seed);

    // Every chain, in seed order: the records are taken in groups (a group is a first record
    // not yet grouped and every following record whose x lies within t of its x), each group
    // ordered by y and then by record position; every start record of an unused piece seeds a
    // chain.
    std::vector<hb2dContour<double>> BuildChains();

    const std::vector<EndPointRecord>& GetRecords() const { return records; }
    const std::vector<GeometryPointer>& GetPieces() const { return pieces; }

private:
    std::vector<GeometryPointer> pieces;
    double tolerance = 0;
    std::vector<EndPointRecord> records;
    std::vector<bool> used;
};

// Records ordered by x, then y, then piece index, then start before end.
bool operator<(const hb2dGeometryConnector::EndPointRecord& a, const hb2dGeometryConnector::EndPointRecord& b);

} // namespace cadcam
