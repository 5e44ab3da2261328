/*
 * Cuts a triangle surface by a plane, returns the cut as nested loops, and fills it with
 * triangles. SectionOutlines turns each crossing triangle into a directed segment whose ends carry
 * the key of the surface edge they lie on; segments are chained by matching keys, not by comparing
 * computed points. It then projects the loops into the plane to get area, nesting and orientation.
 * SectionCap works from that finished result, one region per loop of even depth with its children,
 * and needs the same normal so that its projection agrees with the orientation already set.
 */
#include "engine/hbkSectionOutline.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "engine/hbkAxisFrame.h"
#include "engine/hbkPolygonTriangulation.h"

namespace calvex {

namespace {

// A surface edge by its two corners' positions, the smaller first (lexicographically).
struct EdgeKey {
    // Compared and hashed as raw bytes, so both triangles of an edge must hold its corners with
    // identical bits; 0.0 and -0.0 make different keys.
    float a[3], b[3];
    bool operator==(const EdgeKey& o) const { return std::memcmp(this, &o, sizeof(EdgeKey)) == 0; }
};

// Mixes the same 24 bytes that operator== compares, so equal keys hash alike. The result depends
// on the corner order, which CrossingOf fixes.
struct EdgeKeyHash {
    std::size_t operator()(const EdgeKey& k) const {
        uint32_t words[6];
        std::memcpy(words, &k, sizeof words);
        uint64_t h = 1469598103934665603ull;
        for (uint32_t w : words)
            h = (h ^ w) * 1099511628211ull;
        return static_cast<std::size_t>(h);
    }
};

bool Before(const float* p, const float* q) { return std::lexicographical_compare(p, p + 3, q, q + 3); }

struct Crossing {
    EdgeKey key;
    hbkVec3 point;
};

// The crossing of the edge p q (signed distances dp, dq of opposite sides), the same whichever
// triangle asks.
Crossing CrossingOf(const float* p, const float* q, double dp, double dq) {
    // The distances must be swapped along with the corners. Both triangles then do the same
    // arithmetic and get the same point to the last bit.
    if (Before(q, p)) {
        std::swap(p, q);
        std::swap(dp, dq);
    }
    Crossing c;
    std::memcpy(c.key.a, p, sizeof c.key.a);
    std::memcpy(c.key.b, q, sizeof c.key.b);
    // One distance is below 0 and the other is not, so the divisor cannot be 0. With dp = -1 and
    // dq = 3, t is 0.25; with dq = 0, t is 1 and the crossing is q itself.
    const double t = dp / (dp - dq);
    for (int k = 0; k < 3; ++k)
        c.point[k] = p[k] + t * (static_cast<double>(q[k]) - p[k]);
    return c;
}

struct Segment {
    Crossing from, to;
    bool used = false;
};

// Shoelace sum over a loop whose first point is not repeated, positive when it runs
// counter-clockwise in the given coordinates.
double SignedArea(const std::vector<hbkPoint2>& points) {
    double area = 0;
    for (std::size_t i = 0, n = points.size(); i < n; ++i) {
        const hbkPoint2& a = points[i];
        const hbkPoint2& b = points[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    return area / 2;
}

// Counts the edges crossed by a ray from p towards greater x; an odd count is inside. The
// half-open comparison in y counts a vertex on the ray once where the polygon passes through, and
// skips level edges, which would divide by zero.
bool Inside(const hbkPoint2& p, const std::vector<hbkPoint2>& polygon) {
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const hbkPoint2& a = polygon[i];
        const hbkPoint2& b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// Leaves out the repeated last point, as SignedArea and Inside close the polygon themselves.
std::vector<hbkPoint2> InPlane(const std::vector<hbkVec3>& closed, const hbkAxisFrame& frame) {
    std::vector<hbkPoint2> points;
    for (std::size_t i = 0; i + 1 < closed.size(); ++i)
        points.push_back({Dot(closed[i], frame.e1), Dot(closed[i], frame.e2)});
    return points;
}

} // namespace

hbkSectionOutlines SectionOutlines(const hbkStockSurface& surface, const hbkVec3& normal, double shift) {
    hbkSectionOutlines result;
    // Each crossing triangle's segment runs from the crossing of its edge that passes from the
    // far side to the near side (in the triangle's corner order) to the crossing of the edge that
    // passes back: the neighbour across either edge runs it the other way, so the segments chain.
    std::vector<Segment> segments;
    for (int32_t id = 0; id < surface.GroupCount(); ++id) {
        const hbkSurfaceGroup& group = surface.Group(id);
        for (std::size_t t = 0; t < group.TriangleCount(); ++t) {
            const float* corner[3];
            double d[3];
            bool near[3];
            for (int c = 0; c < 3; ++c) {
                corner[c] = &group.positions[3 * static_cast<std::size_t>(group.indices[3 * t + static_cast<std::size_t>(c)])];
                d[c] = normal.x * corner[c][0] + normal.y * corner[c][1] + normal.z * corner[c][2] - shift;
                near[c] = d[c] < 0;
            }
            if (near[0] == near[1] && near[1] == near[2])
                continue;
            Segment segment;
            // Mixed sides change exactly twice round the triangle, so both ends get set. With d =
            // -1, 1, 2, edge 0-1 leaves the near side and sets to; edge 2-0 comes back and sets
            // from.
            for (int c = 0; c < 3; ++c) {
                const int n = (c + 1) % 3;
                if (near[c] == near[n])
                    continue;
                (near[c] ? segment.to : segment.from) = CrossingOf(corner[c], corner[n], d[c], d[n]);
            }
            segments.push_back(segment);
        }
    }
    // On a closed surface with consistent corner order, a crossed edge starts one segment and ends
    // another, so one entry per key is enough; emplace keeps the first if a key comes twice.
    std::unordered_map<EdgeKey, std::size_t, EdgeKeyHash> startingAt;
    startingAt.reserve(segments.size());
    for (std::size_t s = 0; s < segments.size(); ++s)
        startingAt.emplace(segments[s].from.key, s);
    for (std::size_t s = 0; s < segments.size(); ++s) {
        if (segments[s].used)
            continue;
        hbkSectionLoop loop;
        std::size_t at = s;
        bool closed = false;
        while (true) {
            Segment& segment = segments[at];
            segment.used = true;
            loop.points.push_back(segment.from.point);
            // Tested before the lookup, because the first segment is already marked used and would
            // otherwise look like a dead end.
            if (segment.to.key == segments[s].from.key) {
                closed = true;
                break;
            }
            const auto next = startingAt.find(segment.to.key);
            // Stopping at a used segment keeps the walk finite when a chain runs into one taken
            // earlier.
            if (next == startingAt.end() || segments[next->second].used)
                break;
            at = next->second;
        }
        // A chain that closes with fewer than three points encloses no area and is counted with
        // the open ones.
        if (!closed || loop.points.size() < 3) {
            ++result.openChains;
            continue;
        }
        loop.points.push_back(loop.points.front());
        result.loops.push_back(std::move(loop));
    }

    // nesting: each loop lies directly in the smallest larger loop that holds its first point
    const hbkAxisFrame frame = hbkAxisFrame::FromAxis(normal);
    std::vector<std::vector<hbkPoint2>> flat;
    // Kept beside loop.area, which loses the sign; the sign is needed again when the loops are
    // oriented.
    std::vector<double> signedArea;
    for (hbkSectionLoop& loop : result.loops) {
        flat.push_back(InPlane(loop.points, frame));
        signedArea.push_back(SignedArea(flat.back()));
        loop.area = std::abs(signedArea.back());
    }
    std::vector<int> bySize(result.loops.size());
    for (std::size_t i = 0; i < bySize.size(); ++i)
        bySize[i] = static_cast<int>(i);
    // Largest first, so that a parent has its final depth before the loops inside it are looked
    // at.
    std::stable_sort(bySize.begin(), bySize.end(),
                     [&](int a, int b) { return result.loops[std::size_t(a)].area > result.loops[std::size_t(b)].area; });
    for (std::size_t r = 0; r < bySize.size(); ++r) {
        hbkSectionLoop& loop = result.loops[std::size_t(bySize[r])];
        // Goes from the next larger loop up to the largest, so the first hit is the direct parent.
        // With nested areas 100, 40 and 9, the loop of 9 tries 40 first and gets depth 2, as 40
        // already has depth 1. One point decides, since the loops of a section do not cross each
        // other.
        for (std::size_t q = r; q-- > 0;) {
            const int candidate = bySize[q];
            if (Inside(flat[std::size_t(bySize[r])].front(), flat[std::size_t(candidate)])) {
                loop.parent = candidate;
                loop.depth = result.loops[std::size_t(candidate)].depth + 1;
                break;
            }
        }
    }
    // Runs in index order, so roots and children are listed in the order the loops were found.
    // Reversing a loop keeps it closed, because its first and last points are equal.
    for (std::size_t i = 0; i < result.loops.size(); ++i) {
        hbkSectionLoop& loop = result.loops[i];
        if (loop.parent < 0)
            result.roots.push_back(static_cast<int>(i));
        else
            result.loops[std::size_t(loop.parent)].children.push_back(static_cast<int>(i));
        // outer loops counter-clockwise seen from +normal, holes clockwise
        if ((signedArea[i] > 0) != (loop.depth % 2 == 0))
            std::reverse(loop.points.begin(), loop.points.end());
    }
    return result;
}

bool SectionCap(const hbkSectionOutlines& outlines, const hbkVec3& normal, std::vector<hbkVec3>& corners) {
    const hbkAxisFrame frame = hbkAxisFrame::FromAxis(normal);
    bool complete = true;
    for (const hbkSectionLoop& outer : outlines.loops) {
        // Loops of odd depth are holes and come in as children of the loop around them; an island
        // inside a hole has even depth and forms a region of its own.
        if (outer.depth % 2 != 0)
            continue;
        std::vector<hbkVec3> points;
        std::vector<std::vector<uint32_t>> loops;
        std::vector<const hbkSectionLoop*> members{&outer};
        for (int child : outer.children)
            members.push_back(&outlines.loops[std::size_t(child)]);
        // Numbers run on across the region's loops: an outer loop of four points gets 0 to 3, a
        // hole of three gets 4 to 6. The repeated last point is skipped.
        for (const hbkSectionLoop* loop : members) {
            std::vector<uint32_t>& numbers = loops.emplace_back();
            for (std::size_t i = 0; i + 1 < loop->points.size(); ++i) {
                numbers.push_back(static_cast<uint32_t>(points.size()));
                points.push_back(loop->points[i]);
            }
        }
        // Must stay parallel to points, since the triangles' indices are made from flat but read
        // back through points.
        std::vector<hbkPoint2> flat;
        for (const hbkVec3& p : points)
            flat.push_back({Dot(p, frame.e1), Dot(p, frame.e2)});
        std::vector<uint32_t> triangles;
        // A region that fails adds nothing to corners, as its triangles are still local here; the
        // remaining regions are still filled.
        if (!TriangulatePolygon(flat, loops, triangles)) {
            complete = false;
            continue;
        }
        for (uint32_t index : triangles)
            corners.push_back(points[index]);
    }
    return complete;
}

} // namespace calvex
