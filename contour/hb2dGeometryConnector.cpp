/*
 * Sorts the end points of copied pieces and grows chains from them greedily. Init must run first,
 * since it fills the pieces, the sorted records and the used flags that the other methods share.
 * BuildChains picks seeds and hands each to BuildChain, which asks FindNearestEndPoint for a
 * candidate at both ends and has TakePiece attach one. End points are passed around as positions
 * in the records, so the records must keep their order after Init. Chaining uses the pieces up: a
 * second BuildChains without a new Init returns no chains.
 */
#include "contour/hb2dGeometryConnector.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <tuple>

#include "geometry/planar/hb2dGeometryVisitorParam.h"
#include "geometry/planar/hbGeometryCopy.h"

namespace cadcam {

namespace {

constexpr double backwardPreference = 1e-12;

} // namespace

namespace {

// The order of operator<, written where the sort can inline it (the records' sort was the
// larger part of a connection).
inline bool RecordBefore(const hb2dGeometryConnector::EndPointRecord& a, const hb2dGeometryConnector::EndPointRecord& b) {
    // Piece index and end flag make every key distinct, so the unstable sort in Init has just one
    // possible result.
    return std::tie(a.x, a.y, a.piece, a.isEnd) < std::tie(b.x, b.y, b.piece, b.isEnd);
}

} // namespace

// The bisection in FindNearestEndPoint uses this operator while Init sorts with RecordBefore; both
// must give the same order.
bool operator<(const hb2dGeometryConnector::EndPointRecord& a, const hb2dGeometryConnector::EndPointRecord& b) {
    return RecordBefore(a, b);
}

namespace {

// The deep copies ToContour makes (a contour's members one by one, any other geometry whole),
// appended straight to the pieces instead of to a contour first.
class PiecesCopier : public hb2dGeometryConstVisitorParam<double> {
public:
    using Pieces = std::vector<hb2dGeometryConnector::GeometryPointer>;

    explicit PiecesCopier(Pieces& target)
        : hb2dGeometryConstVisitorParam<double>(
              [this](const hb2dGeometry<double>& geometry) { pieces.push_back(hbGeometryCopy::CopyToAutoPointer(geometry)); }),
          pieces(target) {}

    using hb2dGeometryConstVisitorParam<double>::Visit;
    void Visit(const hb2dContour<double>& source) override { CopyMembers(source); }
    void Visit(const hb2dClosedContour<double>& source) override { CopyMembers(source); }

private:
    // Only the top level is split: a member that is itself a contour stays one piece.
    void CopyMembers(const hb2dContour<double>& source) {
        hbGeometryCopy::hb2dGeometryCopyVisitor<double, misc::hbAutoPointer> copy;
        pieces.reserve(pieces.size() + source.GetMemberCount());
        for (const auto& member : source) {
            member->Accept(copy);
            pieces.push_back(copy.GetResult());
        }
    }

    Pieces& pieces;
};

} // namespace

// The copies are made in a local vector and swapped in afterwards, so an error while copying
// leaves the earlier pieces and records in place.
void hb2dGeometryConnector::Init(const hb2dGeometry<double>& geometry, double t) {
    std::vector<GeometryPointer> copies;
    PiecesCopier copier(copies);
    geometry.Accept(copier);
    pieces.swap(copies);
    tolerance = t;
    records.clear();
    records.reserve(2 * pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const hbTPoint2d<double>& start = pieces[i]->GetStartPoint();
        const hbTPoint2d<double>& end = pieces[i]->GetEndPoint();
        // Records hold coordinates by value and are not updated when TakePiece reverses a piece;
        // its used flag keeps them from being read again.
        records.push_back({start.x, start.y, i, false});
        records.push_back({end.x, end.y, i, true});
    }
    std::sort(records.begin(), records.end(),
              [](const EndPointRecord& a, const EndPointRecord& b) { return RecordBefore(a, b); });
    used.assign(pieces.size(), false);
}

hb2dGeometryConnector::NearestEndPoint hb2dGeometryConnector::FindNearestEndPoint(
    const hbTPoint2d<double>& point) const {
    NearestEndPoint best{noRecord, noDistance};
    const auto examine = [&](std::size_t position) {
        const EndPointRecord& record = records[position];
        if (used[record.piece]) {
            return;
        }
        const double distance = Distance(point, hbTPoint2d<double>(record.x, record.y));
        if (distance <= tolerance && (best.record == noRecord || distance < best.distance)) {
            best = {position, distance};
        }
    };
    // Piece 0 with a start flag sorts before any other record at the same coordinates, so records
    // exactly at the point lie on the higher side.
    const EndPointRecord key{point.x, point.y, 0, false};
    const std::size_t start =
        static_cast<std::size_t>(std::lower_bound(records.begin(), records.end(), key) - records.begin());
    std::size_t lower = start;  // the next lower record is lower - 1
    std::size_t higher = start;
    bool lowerOpen = true;
    bool higherOpen = true;
    // Since x is sorted, the first record beyond the tolerance closes its side. With t = 0.1,
    // point x = 5 and records at x = 4.85, 4.95, 5.02, 5.2, only 4.95 and then 5.02 are examined.
    // Distance in y is left to examine.
    while (lowerOpen || higherOpen) {
        if (lowerOpen) {
            if (lower > 0 && std::abs(records[lower - 1].x - point.x) <= tolerance) {
                examine(--lower);
            } else {
                lowerOpen = false;
            }
        }
        if (higherOpen) {
            if (higher < records.size() && std::abs(records[higher].x - point.x) <= tolerance) {
                examine(higher++);
            } else {
                higherOpen = false;
            }
        }
    }
    return best;
}

// The contour and the pieces list share the object, so Reverse shows in both. Afterwards the piece
// starts at the matched end point, ready to continue the chain. A position out of range, such as
// noRecord, throws before anything changes.
void hb2dGeometryConnector::TakePiece(hb2dContour<double>& contour, std::size_t record) {
    const EndPointRecord& taken = records.at(record);
    const GeometryPointer& piece = pieces[taken.piece];
    if (taken.isEnd) {
        piece->Reverse();
    }
    contour.AddGeometry(piece);
    used[taken.piece] = true;
}

hb2dContour<double> hb2dGeometryConnector::BuildChain(std::size_t seed) {
    hb2dContour<double> forward;
    hb2dContour<double> backward;
    TakePiece(forward, seed);
    hbTPoint2d<double> head = forward.GetLastMember()->GetEndPoint();
    hbTPoint2d<double> tail = forward.GetFirstMember()->GetStartPoint();
    for (;;) {
        // Both ends are searched anew in each pass, because the piece just taken may have been the
        // other end's candidate. Meeting of head and tail does not stop the growth; only a lack of
        // candidates at both ends does.
        const NearestEndPoint atHead = FindNearestEndPoint(head);
        const NearestEndPoint atTail = FindNearestEndPoint(tail);
        if (atHead.record == noRecord && atTail.record == noRecord) {
            break;
        }
        // A missing candidate has distance 1e308, so this one test also covers a single candidate:
        // tail 0.02 against head 1e308 takes the tail, the reverse takes the head. Equal distances
        // go to the head.
        if (atTail.distance < atHead.distance - backwardPreference) {
            TakePiece(backward, atTail.record);
            tail = backward.GetLastMember()->GetEndPoint();
        } else {
            TakePiece(forward, atHead.record);
            head = forward.GetLastMember()->GetEndPoint();
        }
    }
    // The backward pieces were collected walking away from the seed; reversed, they lead towards
    // its start.
    backward.Reverse();
    // One result object, so that the chain is returned without a copy of its member list.
    hb2dContour<double> chain;
    // With seed S, then F taken at the head and B1, B2 at the tail, a closed chain is S F B2 B1
    // and an open one B2 B1 S F.
    if (Distance(head, tail) <= tolerance) {
        chain.MoveMembersToEnd(forward);
        chain.MoveMembersToEnd(backward);
    } else {
        chain.MoveMembersToEnd(backward);
        chain.MoveMembersToEnd(forward);
    }
    return chain;
}

std::vector<hb2dContour<double>> hb2dGeometryConnector::BuildChains() {
    // The chains are collected where growing does not copy them, their members then moved
    // into the result (a contour copied shares every member once more).
    std::deque<hb2dContour<double>> built;
    std::vector<std::size_t> group;
    for (std::size_t first = 0; first < records.size();) {
        group.clear();
        std::size_t next = first;
        // The width is measured from the group's first record, not from the previous one: with t =
        // 0.1, x values 0, 0.08, 0.15 give the groups {0, 0.08} and {0.15}.
        while (next < records.size() && std::abs(records[next].x - records[first].x) <= tolerance) {
            group.push_back(next++);
        }
        // Only the positions are sorted; the records themselves must stay in x order for the
        // bisection.
        std::stable_sort(group.begin(), group.end(),
                         [this](std::size_t a, std::size_t b) { return records[a].y < records[b].y; });
        for (const std::size_t position : group) {
            const EndPointRecord& record = records[position];
            // The flag is read at this moment because a chain built earlier in this loop may have
            // taken the piece. Each piece has one start record, so it ends up in exactly one
            // chain.
            if (!record.isEnd && !used[record.piece]) {
                hb2dContour<double> chain = BuildChain(position);
                built.emplace_back().MoveMembersToEnd(chain);
            }
        }
        first = next;
    }
    std::vector<hb2dContour<double>> chains(built.size());
    for (std::size_t k = 0; k < built.size(); ++k) {
        chains[k].MoveMembersToEnd(built[k]);
    }
    return chains;
}

} // namespace cadcam
