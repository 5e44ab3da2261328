/*
 * Cuts a triangle mesh by a plane through a coordinate axis and returns the half section above
 * that axis as simplified loops of (position along the axis, radius). PlaneSection links the cut
 * segments edge to edge into whole loops, UpperHalf clips these at the axis and closes the open
 * chains along it, and SimplifiedLoop drops points that are nearly in line. The loops run with the
 * material on their left, and the pairing of axis crossings rests on that direction. A section
 * that does not close raises an error.
 */
#include "engine/hbkRotationalSection.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/hbkEngineError.h"

namespace calvex {

namespace {

// The key is the same from either side: edges (7, 3) and (3, 7) both give 3 in the high half and 7
// in the low one, which is how two triangles sharing an edge find each other.
uint64_t EdgeKey(uint32_t a, uint32_t b) {
    return a < b ? (uint64_t(a) << 32 | b) : (uint64_t(b) << 32 | a);
}

// The closed loops of the full section by the plane x_(axis+1) = 0, in (u, v).
std::vector<hbkLoop2> PlaneSection(const cadcam::hbTMesh<float>& mesh, int axis) {
    const int across = (axis + 1) % 3, radial = (axis + 2) % 3;
    const auto& points = mesh.GetPoints();
    const auto coordinate = [&](uint32_t v, int k) { return double(k == 0 ? points[v].x : k == 1 ? points[v].y : points[v].z); };
    // A vertex exactly on the plane counts as not positive, so it needs no special case, and a
    // crossed edge has one end above 0 and one not, which keeps da - db from being 0.
    const auto positive = [&](uint32_t v) { return coordinate(v, across) > 0; };
    // the crossing of edge (a, b), computed from its smaller vertex index
    const auto crossing = [&](uint32_t a, uint32_t b) {
        if (a > b) {
            std::swap(a, b);
        }
        const double da = coordinate(a, across), db = coordinate(b, across);
        const double t = da / (da - db);
        return hbkVec2{coordinate(a, axis) + t * (coordinate(b, axis) - coordinate(a, axis)),
                       coordinate(a, radial) + t * (coordinate(b, radial) - coordinate(a, radial))};
    };
    struct Segment {
        uint64_t to;  // the edge it ends on
        hbkVec2 start;
        bool used = false;
    };
    std::unordered_map<uint64_t, Segment> fromEdge;
    for (const auto& triangle : mesh.GetTriangles()) {
        const uint32_t* v = triangle.vertexIndices;
        const bool side[3] = {positive(v[0]), positive(v[1]), positive(v[2])};
        if (side[0] == side[1] && side[1] == side[2]) {
            continue;
        }
        // the lone vertex, the one on its own side
        const int lone = side[0] == side[1] ? 2 : side[0] == side[2] ? 1 : 0;
        const uint32_t l = v[lone], next = v[(lone + 1) % 3], previous = v[(lone + 2) % 3];
        // material on the left: from the previous edge to the next one when the lone vertex is
        // on the positive side, else the other way
        uint64_t from = EdgeKey(previous, l), to = EdgeKey(l, next);
        hbkVec2 start = crossing(previous, l);
        if (!side[lone]) {
            std::swap(from, to);
            start = crossing(l, next);
        }
        // In a closed, evenly wound surface one triangle's segment leaves a cut edge and its
        // neighbour's arrives there, so a second segment starting on the same edge is an error.
        if (!fromEdge.emplace(from, Segment{to, start}).second) {
            ThrowEngineError("The surface is not closed: the section meets an edge twice.");
        }
    }
    std::vector<hbkLoop2> loops;
    // The map's order is unspecified, so neither the order of the loops nor the point each one
    // starts at may be relied on.
    for (auto& [key, first] : fromEdge) {
        if (first.used) {
            continue;
        }
        hbkLoop2 loop;
        Segment* at = &first;
        while (!at->used) {
            at->used = true;
            loop.push_back(at->start);
            const auto next = fromEdge.find(at->to);
            if (next == fromEdge.end()) {
                ThrowEngineError("The surface is not closed: its section ends at an edge.");
            }
            at = &next->second;
        }
        if (at != &first) {
            ThrowEngineError("The surface is not closed: its section branches.");
        }
        loops.push_back(std::move(loop));
    }
    return loops;
}

// The parts of the loops with v > 0, joined along the axis where the material reaches it.
std::vector<hbkLoop2> UpperHalf(const std::vector<hbkLoop2>& loops) {
    std::vector<hbkLoop2> result;
    // chains of the loops that cross the axis: each runs from an entry crossing (upwards) to an
    // exit crossing (downwards) through points above the axis
    std::vector<hbkLoop2> chains;
    struct Crossing {
        double u;
        bool exit;
        std::size_t chain;
    };
    std::vector<Crossing> crossings;
    for (const hbkLoop2& loop : loops) {
        const std::size_t n = loop.size();
        std::size_t firstEntry = n;
        for (std::size_t i = 0; i < n && firstEntry == n; ++i) {
            if (!(loop[i].y > 0) && loop[(i + 1) % n].y > 0) {
                firstEntry = i;
            }
        }
        if (firstEntry == n) {
            if (loop[0].y > 0) {
                result.push_back(loop);  // wholly above the axis
            }
            continue;
        }
        const auto onAxis = [&](std::size_t i) {
            const hbkVec2 a = loop[i % n], b = loop[(i + 1) % n];
            const double t = a.y / (a.y - b.y);
            // The height is a literal 0 rather than an interpolated value, because RevolvedBands
            // compares the radius with 0 to recognise the axis.
            return hbkVec2{a.x + t * (b.x - a.x), 0.0};
        };
        // Starting at an entry means a chain is open before any point is added. Growing chains may
        // move its elements, but that happens at an entry, where this pointer is taken anew.
        hbkLoop2* chain = nullptr;
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t i = firstEntry + k;
            const bool aboveHere = loop[i % n].y > 0, aboveNext = loop[(i + 1) % n].y > 0;
            if (!aboveHere && aboveNext) {
                chains.push_back({onAxis(i)});
                chain = &chains.back();
                crossings.push_back({chain->front().x, false, chains.size() - 1});
            } else if (aboveHere && !aboveNext) {
                chain->push_back(onAxis(i));
                crossings.push_back({chain->back().x, true, chains.size() - 1});
                chain = nullptr;
            }
            if (aboveNext) {
                chain->push_back(loop[(i + 1) % n]);
            }
        }
    }
    // Along the axis the material lies between an exit and the entry after it.
    std::sort(crossings.begin(), crossings.end(), [](const Crossing& a, const Crossing& b) {
        return a.u < b.u || (a.u == b.u && a.exit && !b.exit);
    });
    std::vector<std::size_t> nextChain(chains.size());
    for (std::size_t i = 0; i < crossings.size(); i += 2) {
        if (i + 1 >= crossings.size() || !crossings[i].exit || crossings[i + 1].exit) {
            ThrowEngineError("The section of the surface cannot be closed along the axis.");
        }
        nextChain[crossings[i].chain] = crossings[i + 1].chain;
    }
    std::vector<bool> used(chains.size(), false);
    for (std::size_t c = 0; c < chains.size(); ++c) {
        hbkLoop2 loop;
        // Each chain has one exit and one entry, so following nextChain comes back to c; a chain
        // already taken gives an empty loop, which is skipped.
        for (std::size_t at = c; !used[at]; at = nextChain[at]) {
            used[at] = true;
            loop.insert(loop.end(), chains[at].begin(), chains[at].end());
        }
        if (!loop.empty()) {
            result.push_back(std::move(loop));
        }
    }
    return result;
}

double DistanceToLine(const hbkVec2& p, const hbkVec2& a, const hbkVec2& b) {
    const hbkVec2 d = b - a;
    const double length = Length(d);
    if (length == 0) {
        return Length(p - a);
    }
    return std::fabs(Cross(d, p - a)) / length;
}

// Marks the point between from and to that lies farthest from their line, if beyond tolerance, and
// repeats on both sides of it. The caller has already kept from and to, and the indices wrap round
// the end of the loop.
void KeepFarthest(const hbkLoop2& loop, std::size_t from, std::size_t to, double tolerance, std::vector<bool>& keep) {
    const std::size_t n = loop.size();
    double farthest = tolerance;
    std::size_t at = n;
    for (std::size_t i = (from + 1) % n; i != to; i = (i + 1) % n) {
        const double d = DistanceToLine(loop[i], loop[from], loop[to]);
        if (d > farthest) {
            farthest = d;
            at = i;
        }
    }
    if (at == n) {
        return;
    }
    keep[at] = true;
    KeepFarthest(loop, from, at, tolerance, keep);
    KeepFarthest(loop, at, to, tolerance, keep);
}

} // namespace

// The sum carries a sign, positive for counter-clockwise loops: the square (0, 0), (2, 0), (2, 2),
// (0, 2) adds 0 + 4 + 4 + 0 = 8, area 4.
double LoopArea(const hbkLoop2& loop) {
    double twice = 0;
    for (std::size_t i = 0; i < loop.size(); ++i) {
        twice += Cross(loop[i], loop[(i + 1) % loop.size()]);
    }
    return twice / 2;
}

hbkLoop2 SimplifiedLoop(const hbkLoop2& loop, double tolerance) {
    const std::size_t n = loop.size();
    if (n < 4) {
        return loop;
    }
    // the point farthest from the first, and the first point farthest from that one
    const auto farthestFrom = [&](std::size_t from) {
        std::size_t best = from;
        for (std::size_t i = 0; i < n; ++i) {
            if (Length(loop[i] - loop[from]) > Length(loop[best] - loop[from])) {
                best = i;
            }
        }
        return best;
    };
    // A closed loop has no ends to start from, so two points far apart are fixed and each side
    // between them is thinned by itself.
    const std::size_t a = farthestFrom(0), b = farthestFrom(a);
    if (a == b) {
        return loop;
    }
    std::vector<bool> keep(n, false);
    keep[a] = keep[b] = true;
    KeepFarthest(loop, a, b, tolerance, keep);
    KeepFarthest(loop, b, a, tolerance, keep);
    hbkLoop2 kept;
    for (std::size_t i = 0; i < n; ++i) {
        if (keep[i]) {
            kept.push_back(loop[i]);
        }
    }
    return kept;
}

std::vector<hbkLoop2> RotationalSection(const cadcam::hbTMesh<float>& mesh, int axis, double straightness) {
    if (axis < 0 || axis > 2) {
        ThrowEngineError("The axis " + std::to_string(axis) + " is not 0, 1 or 2.");
    }
    std::vector<hbkLoop2> loops = UpperHalf(PlaneSection(mesh, axis));
    for (hbkLoop2& loop : loops) {
        loop = SimplifiedLoop(loop, straightness);
    }
    // Thinning can leave just the two fixed points, and a loop that runs back along itself has
    // area 0; neither encloses material.
    std::erase_if(loops, [](const hbkLoop2& loop) { return loop.size() < 3 || LoopArea(loop) == 0; });
    return loops;
}

} // namespace calvex
