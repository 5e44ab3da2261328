#include "engine/hbkTargetDistance.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <utility>

#include "engine/hbkEngineError.h"
#include "engine/hbkParallelSort.h"
#include "engine/hbkWorkerPool.h"

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

namespace calvex {

namespace {

constexpr uint32_t kLeafSize = 4;
// Subtrees of at most this many triangles are built each on one thread; the top of the tree
// above them on the calling thread. A fixed size, so that the tree is the same for any thread
// count.
constexpr uint32_t kSubtreeSize = 8192;

// The leaves of a subtree of n triangles (it has twice as many nodes less one).
uint32_t Leaves(uint32_t n) { return n <= kLeafSize ? 1 : Leaves(n / 2) + Leaves(n - n / 2); }

// Runs body(begin, end) over [0, count) in pieces spread over threads.
template <class Body>
void InPieces(std::size_t count, int threads, Body&& body) {
    const int pieces = int(std::min<std::size_t>(256, std::max<std::size_t>(1, count / 4096)));
    ParallelFor(pieces, threads, [&](int i, int) {
        body(count * std::size_t(i) / std::size_t(pieces), count * std::size_t(i + 1) / std::size_t(pieces));
    });
}

[[noreturn]] void Refuse(const std::string& what) { ThrowEngineError("the target surface: " + what); }

// The float nearest to x from above (x itself where it is one; infinite beyond the floats).
float FloatAbove(double x) {
    const float f = float(x);
    return double(f) < x ? std::nextafter(f, HUGE_VALF) : f;
}

float FloatBelow(double x) {
    const float f = float(x);
    return double(f) > x ? std::nextafter(f, -HUGE_VALF) : f;
}

// Shrinks a float sum of three squares below the exact value of what it rounded: each of its
// five roundings adds at most 2^-24 of the value, and a frame's float axes may lengthen a
// vector by some 2^-22 of its length.
constexpr float kRoundedDown = 1.0f - 0x1p-19f;

// A query point as the box tests of the nodes take it: its coordinates as floats and how far
// a node's frame may have moved it by rounding.
struct BoxPoint {
    explicit BoxPoint(const hbkVec3& p)
        : x(float(p.x)), y(float(p.y)), z(float(p.z)),
          // the rounding of the coordinates to floats, of the products and sums that turn them
          // into a frame (together some 2^-22 of the sum of their magnitudes), and of the
          // subtraction of slack itself: all within half of it
          slack(float(0x1p-18 * (std::abs(p.x) + std::abs(p.y) + std::abs(p.z))) + 0x1p-100f) {}
    float x, y, z, slack;
};

// Per child of a four-wide node (its boxes lo[axis][child], hi, along the axes of its frame,
// whose columns are axes[k][axis] for the model's axis k), a lower bound of the squared distance
// from the point to its box: the point turned into the frame, per axis the gap between the box
// and the point's coordinate moved by the slack to its far side, squared and summed, shrunk by
// more than the roundings could have added (a NaN of overflowing coordinates becomes a gap of 0).
// Four lanes at once; without SSE lane by lane, with the same operations.
void BoxDistancesBelow(const float lo[3][4], const float hi[3][4], const float axes[3][4], const BoxPoint& point,
                       float out[4]) {
#if defined(__SSE2__)
    const __m128 turned = _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_loadu_ps(axes[0]), _mm_set1_ps(point.x)),
                                                _mm_mul_ps(_mm_loadu_ps(axes[1]), _mm_set1_ps(point.y))),
                                     _mm_mul_ps(_mm_loadu_ps(axes[2]), _mm_set1_ps(point.z)));
    const __m128 below = _mm_sub_ps(turned, _mm_set1_ps(point.slack));
    const __m128 above = _mm_add_ps(turned, _mm_set1_ps(point.slack));
    const __m128 lanes[2][3] = {{_mm_shuffle_ps(below, below, 0x00), _mm_shuffle_ps(below, below, 0x55),
                                 _mm_shuffle_ps(below, below, 0xAA)},
                                {_mm_shuffle_ps(above, above, 0x00), _mm_shuffle_ps(above, above, 0x55),
                                 _mm_shuffle_ps(above, above, 0xAA)}};
    __m128 sum = _mm_setzero_ps();
    for (int k = 0; k < 3; ++k) {
        const __m128 before = _mm_sub_ps(_mm_loadu_ps(lo[k]), lanes[1][k]);
        const __m128 after = _mm_sub_ps(lanes[0][k], _mm_loadu_ps(hi[k]));
        const __m128 gap = _mm_max_ps(_mm_max_ps(before, after), _mm_setzero_ps());
        sum = _mm_add_ps(sum, _mm_mul_ps(gap, gap));
    }
    _mm_storeu_ps(out, _mm_mul_ps(sum, _mm_set1_ps(kRoundedDown)));
#else
    // as the SSE maximum: the second value unless the first is greater
    const auto max = [](float a, float b) { return a > b ? a : b; };
    float below[3], above[3];
    for (int k = 0; k < 3; ++k) {
        const float turned = axes[0][k] * point.x + axes[1][k] * point.y + axes[2][k] * point.z;
        below[k] = turned - point.slack;
        above[k] = turned + point.slack;
    }
    for (int i = 0; i < 4; ++i) {
        float sum = 0;
        for (int k = 0; k < 3; ++k) {
            const float gap = max(max(lo[k][i] - above[k], below[k] - hi[k][i]), 0.0f);
            sum += gap * gap;
        }
        out[i] = sum * kRoundedDown;
    }
#endif
}

// A bound of the rounding of a corner's coordinates turned into a frame in double: far more
// than the three products and two sums of each (some 2^-51 of the sum of the magnitudes).
constexpr double kFrameRounding = 0x1p-40;

// The angle at corner a of the triangle a, b, c.
double CornerAngle(const hbkVec3& a, const hbkVec3& b, const hbkVec3& c) {
    const hbkVec3 u = b - a, v = c - a;
    return std::atan2(Length(Cross(u, v)), Dot(u, v));
}

} // namespace

hbkTargetDistance::hbkTargetDistance(std::vector<hbkVec3> vertices, std::vector<uint32_t> indices,
                                     std::vector<int32_t> parts, int threads) {
    threads = std::max(1, std::min(threads, hbkWorkerPool::HardwareThreads()));
    if (indices.size() % 3 != 0 || parts.size() != indices.size() / 3)
        Refuse("the parts (" + std::to_string(parts.size()) + ") do not match the " +
                                    std::to_string(indices.size() / 3) + " triangles");
    for (std::size_t v = 0; v < vertices.size(); ++v)
        if (!std::isfinite(vertices[v].x) || !std::isfinite(vertices[v].y) || !std::isfinite(vertices[v].z))
            Refuse("vertex " + std::to_string(v) + " is not finite");
    for (std::size_t i = 0; i < indices.size(); ++i)
        if (indices[i] >= vertices.size())
            Refuse("triangle " + std::to_string(i / 3) + " names vertex " +
                                        std::to_string(indices[i]) + " of " + std::to_string(vertices.size()));
    // Vertices at the same position become one, so that the triangles share their edges.
    struct Place {
        double x, y, z;
        uint32_t vertex;
    };
    std::vector<uint32_t> joined(vertices.size());
    std::vector<hbkVec3> joinedVertices;
    {
        hbkLargePageVector<Place> byPosition(vertices.size());
        InPieces(vertices.size(), threads, [&](std::size_t from, std::size_t to) {
            for (std::size_t v = from; v < to; ++v)
                byPosition[v] = {vertices[v].x, vertices[v].y, vertices[v].z, uint32_t(v)};
        });
        SortInParallel(byPosition, [](const Place& p, const Place& q) {
            return p.x != q.x ? p.x < q.x : p.y != q.y ? p.y < q.y : p.z != q.z ? p.z < q.z : p.vertex < q.vertex;
        }, threads);
        for (std::size_t i = 0; i < byPosition.size(); ++i) {
            const Place &p = byPosition[i];
            if (i == 0 || p.x != byPosition[i - 1].x || p.y != byPosition[i - 1].y || p.z != byPosition[i - 1].z)
                joinedVertices.push_back(vertices[p.vertex]);
            joined[p.vertex] = uint32_t(joinedVertices.size() - 1);
        }
    }
    vertices = {};
    // Triangles without area have no side; they are left out.
    std::size_t kept = 0;
    for (std::size_t t = 0; t < parts.size(); ++t) {
        const uint32_t a = joined[indices[3 * t]], b = joined[indices[3 * t + 1]], c = joined[indices[3 * t + 2]];
        const hbkVec3 n = Cross(joinedVertices[b] - joinedVertices[a], joinedVertices[c] - joinedVertices[a]);
        if (a == b || b == c || c == a || !(Length(n) > 0))
            continue;
        indices[3 * kept] = a, indices[3 * kept + 1] = b, indices[3 * kept + 2] = c;
        parts[kept++] = parts[t];
    }
    if (kept == 0)
        Refuse("the surface has no triangle of positive area");
    indices.resize(3 * kept);
    parts.resize(kept);
    Build(joinedVertices, indices, parts, threads);
}

void hbkTargetDistance::PullDownOpenBorders(std::vector<hbkVec3>& vertices, std::vector<uint32_t>& indices,
                                            std::vector<int32_t>& parts, double floor) {
    // An edge is open when it is not used in the other direction. Positions are compared, not
    // indices, so that a triangle soup's shared edges are not taken for borders.
    std::map<std::pair<std::array<double, 3>, std::array<double, 3>>, int> directed;
    const auto at = [&](uint32_t i) { return std::array<double, 3>{vertices[i].x, vertices[i].y, vertices[i].z}; };
    for (std::size_t i = 0; i < indices.size(); i += 3)
        for (std::size_t k = 0; k < 3; ++k)
            ++directed[{at(indices[i + k]), at(indices[i + (k + 1) % 3])}];
    const std::size_t triangles = indices.size() / 3;
    for (std::size_t t = 0; t < triangles; ++t)
        for (std::size_t k = 0; k < 3; ++k) {
            const uint32_t a = indices[3 * t + k], b = indices[3 * t + (k + 1) % 3];
            if (directed.count({at(b), at(a)}) != 0 || (vertices[a].z <= floor && vertices[b].z <= floor))
                continue;
            // the wall runs down from the edge a -> b, facing the way the triangle's outside does
            const uint32_t a0 = uint32_t(vertices.size());
            vertices.push_back({vertices[a].x, vertices[a].y, std::min(floor, vertices[a].z)});
            vertices.push_back({vertices[b].x, vertices[b].y, std::min(floor, vertices[b].z)});
            indices.insert(indices.end(), {b, a, a0, b, a0, a0 + 1});
            parts.insert(parts.end(), 2, parts[t]);
        }
}

void hbkTargetDistance::Build(const std::vector<hbkVec3>& vertices, const std::vector<uint32_t>& indices,
                              const std::vector<int32_t>& parts, int threads) {
    const std::size_t triangles = parts.size();
    // The tree over the triangles' centres; each triangle's float box rounded outwards, so that
    // it holds the double triangle.
    hbkLargePageVector<Item> items(triangles);
    InPieces(triangles, threads, [&](std::size_t from, std::size_t to) {
        for (std::size_t t = from; t < to; ++t) {
            Item& item = items[t];
            item.triangle = uint32_t(t);
            for (int k = 0; k < 3; ++k) {
                double sum = 0, lo = HUGE_VAL, hi = -HUGE_VAL;
                for (std::size_t c = 0; c < 3; ++c) {
                    const double v = vertices[indices[3 * t + c]][k];
                    sum += v;
                    lo = std::min(lo, v);
                    hi = std::max(hi, v);
                }
                item.centre[k] = float(sum / 3);
                item.lo[k] = std::nextafter(float(lo), -HUGE_VALF);
                item.hi[k] = std::nextafter(float(hi), HUGE_VALF);
            }
        }
    });
    m_boxMin = {HUGE_VAL, HUGE_VAL, HUGE_VAL};
    m_boxMax = -m_boxMin;
    for (const uint32_t v : indices)
        for (int k = 0; k < 3; ++k) {
            m_boxMin[k] = std::min(m_boxMin[k], vertices[v][k]);
            m_boxMax[k] = std::max(m_boxMax[k], vertices[v][k]);
        }
    BuildTree(items, threads);
    // The triangles in the order of the leaves.
    m_triangles.resize(triangles);
    m_indices.resize(3 * triangles);
    m_parts.resize(triangles);
    InPieces(triangles, threads, [&](std::size_t from, std::size_t to) {
        for (std::size_t t = from; t < to; ++t) {
            const std::size_t was = items[t].triangle;
            Triangle& triangle = m_triangles[t];
            const hbkVec3 &a = vertices[indices[3 * was]], &b = vertices[indices[3 * was + 1]],
                          &c = vertices[indices[3 * was + 2]];
            const hbkVec3 n = Cross(b - a, c - a);
            const hbkVec3 normal = (1.0 / Length(n)) * n;
            for (int k = 0; k < 3; ++k) {
                triangle.a[k] = a[k];
                triangle.b[k] = b[k];
                triangle.c[k] = c[k];
                triangle.normal[k] = normal[k];
            }
            for (std::size_t k = 0; k < 3; ++k)
                m_indices[3 * t + k] = indices[3 * was + k];
            m_parts[t] = parts[was];
        }
    });
    items = {};
    double largest = 0;
    for (const hbkVec3& v : vertices)
        largest = std::max(largest, std::abs(v.x) + std::abs(v.y) + std::abs(v.z));
    m_frameSlack = kFrameRounding * largest;
    Orient(threads);
    // The corners at each vertex, in triangle order.
    m_start.assign(vertices.size() + 1, 0);
    m_around.resize(3 * triangles);
    for (const uint32_t v : m_indices)
        ++m_start[v + 1];
    for (std::size_t v = 0; v < vertices.size(); ++v)
        m_start[v + 1] += m_start[v];
    {
        std::vector<uint32_t> next(m_start.begin(), m_start.end() - 1);
        for (std::size_t c = 0; c < m_indices.size(); ++c)
            m_around[next[m_indices[c]]++] = uint32_t(c);
    }
    // The vertices' pseudonormals: the angle-weighted face normals around them.
    m_vertexNormals.resize(vertices.size());
    InPieces(vertices.size(), threads, [&](std::size_t from, std::size_t to) {
        for (std::size_t v = from; v < to; ++v) {
            hbkVec3 sum;
            for (uint32_t i = m_start[v]; i < m_start[v + 1]; ++i) {
                const uint32_t t = m_around[i] / 3, k = m_around[i] % 3;
                const uint32_t b = m_indices[3 * t + (k + 1) % 3], c = m_indices[3 * t + (k + 2) % 3];
                const Triangle& triangle = m_triangles[t];
                sum = sum + CornerAngle(vertices[v], vertices[b], vertices[c]) *
                                hbkVec3{triangle.normal[0], triangle.normal[1], triangle.normal[2]};
            }
            m_vertexNormals[v] = sum;
        }
    });
}

void hbkTargetDistance::BuildTree(hbkLargePageVector<Item>& items, int threads) {
    const uint32_t count = uint32_t(items.size());
    // The top of the tree, breadth first, down to subtrees of at most kSubtreeSize triangles;
    // each node's two children side by side. Each subtree then gets its place behind the top.
    struct Range {
        uint32_t node, begin, end, next;
    };
    std::vector<Range> open{{0, 0, count, 0}}, subtrees;
    std::vector<uint32_t> top;
    std::vector<Node> topNodes(1);
    for (std::size_t i = 0; i < open.size(); ++i) {
        const Range range = open[i];
        if (range.end - range.begin <= kSubtreeSize) {
            subtrees.push_back(range);
            continue;
        }
        Node node{};
        const uint32_t middle = Split(items, range.begin, range.end, node);
        node.first = uint32_t(topNodes.size());
        topNodes[range.node] = node;
        topNodes.resize(topNodes.size() + 2);
        open.push_back({node.first, range.begin, middle, 0});
        open.push_back({node.first + 1, middle, range.end, 0});
        top.push_back(range.node);
    }
    std::size_t total = topNodes.size();
    for (Range& range : subtrees) {
        range.next = uint32_t(total);
        total += 2 * std::size_t(Leaves(range.end - range.begin)) - 2;
    }
    hbkLargePageVector<Node> nodes(total);
    std::copy(topNodes.begin(), topNodes.end(), nodes.begin());
    ParallelFor(int(subtrees.size()), threads, [&](int i, int) {
        Range range = subtrees[std::size_t(i)];
        BuildNode(nodes, items, range.begin, range.end, range.node, range.next);
    });
    // the top nodes' boxes hold their children's, from the bottom up
    for (auto t = top.rbegin(); t != top.rend(); ++t) {
        Node& node = nodes[*t];
        for (int k = 0; k < 3; ++k) {
            node.lo[k] = std::min(nodes[node.first].lo[k], nodes[node.first + 1].lo[k]);
            node.hi[k] = std::max(nodes[node.first].hi[k], nodes[node.first + 1].hi[k]);
        }
    }
    // every four-wide node stands for a binary one: room reserved for as many (pages of it
    // never written are never taken)
    m_wide.clear();
    m_wide.reserve(nodes.size());
    Widen(nodes, items, 0);
}

uint32_t hbkTargetDistance::Widen(const hbkLargePageVector<Node>& binary, const hbkLargePageVector<Item>& items,
                                  uint32_t node) {
    const uint32_t index = uint32_t(m_wide.size());
    m_wide.emplace_back();
    // the children: a leaf's triangles; else the binary children, or their children where
    // they are inner nodes (a leaf of one triangle is that triangle)
    struct Child {
        uint32_t child;
        const float *lo, *hi;
    };
    Child children[4];
    int count = 0;
    const Node& n = binary[node];
    if (n.count > 0) {
        for (uint32_t t = n.first; t < n.first + n.count; ++t)
            children[count++] = {kTriangle | t, items[t].lo, items[t].hi};
    } else {
        uint32_t taken[4];
        int found = 0;
        for (const uint32_t c : {n.first, n.first + 1}) {
            if (binary[c].count > 0) {
                taken[found++] = c;
            } else {
                taken[found++] = binary[c].first;
                taken[found++] = binary[c].first + 1;
            }
        }
        for (int i = 0; i < found; ++i) {
            const Node& b = binary[taken[i]];
            const uint32_t child = b.count == 1 ? kTriangle | b.first : Widen(binary, items, taken[i]);
            children[count++] = {child, b.lo, b.hi};
        }
    }
    Wide& wide = m_wide[index];
    for (int i = 0; i < 4; ++i) {
        for (int k = 0; k < 3; ++k) {
            // an empty child's box lies nowhere: its distance is infinite
            wide.lo[k][i] = i < count ? children[i].lo[k] : HUGE_VALF;
            wide.hi[k][i] = i < count ? children[i].hi[k] : -HUGE_VALF;
        }
        wide.child[i] = i < count ? children[i].child : kEmpty;
        for (int k = 0; k < 3; ++k)
            wide.axes[k][i] = i == k ? 1.0f : 0.0f;
    }
    return index;
}

void hbkTargetDistance::Orient(int threads) {
    // the triangles below a child: a stretch of the leaf order, from its first leaf's first to
    // its last leaf's last
    const auto stretch = [&](uint32_t child, uint32_t& first, uint32_t& end) {
        uint32_t at = child;
        while (!(at & kTriangle))
            at = m_wide[at].child[0];
        first = at & ~kTriangle;
        at = child;
        while (!(at & kTriangle)) {
            const Wide& node = m_wide[at];
            int last = 3;
            while (node.child[last] == kEmpty)
                --last;
            at = node.child[last];
        }
        end = (at & ~kTriangle) + 1;
    };
    InPieces(m_wide.size(), threads, [&](std::size_t from, std::size_t to) {
        for (std::size_t w = from; w < to; ++w) {
            Wide& node = m_wide[w];
            uint32_t first[4] = {}, end[4] = {};
            hbkVec3 normals;
            double area = 0;
            for (int i = 0; i < 4 && node.child[i] != kEmpty; ++i) {
                stretch(node.child[i], first[i], end[i]);
                for (uint32_t t = first[i]; t < end[i]; ++t) {
                    const Triangle& triangle = m_triangles[t];
                    const hbkVec3 a{triangle.a[0], triangle.a[1], triangle.a[2]};
                    const hbkVec3 n = Cross(hbkVec3{triangle.b[0], triangle.b[1], triangle.b[2]} - a,
                                            hbkVec3{triangle.c[0], triangle.c[1], triangle.c[2]} - a);
                    normals = normals + n;
                    area += Length(n);
                }
            }
            // a frame only where the triangles face one way: their area-weighted mean normal at
            // least half as long as their area
            const double mean = Length(normals);
            if (!(mean >= 0.5 * area) || !(mean > 0))
                continue;
            const hbkVec3 n = (1.0 / mean) * normals;
            // the second axis across n and the model's axis least along it
            int least = 0;
            for (int k = 1; k < 3; ++k)
                if (std::abs(n[k]) < std::abs(n[least]))
                    least = k;
            hbkVec3 axis;
            axis[least] = 1;
            const hbkVec3 across = Cross(n, axis);
            const hbkVec3 u = (1.0 / Length(across)) * across;
            const hbkVec3 rows[3] = {u, Cross(n, u), n};
            hbkVec3 turn[3];  // the rows as the floats the queries take
            for (int r = 0; r < 3; ++r)
                for (int k = 0; k < 3; ++k) {
                    node.axes[k][r] = float(rows[r][k]);
                    turn[r][k] = node.axes[k][r];
                }
            for (int i = 0; i < 4 && node.child[i] != kEmpty; ++i) {
                hbkVec3 lo{HUGE_VAL, HUGE_VAL, HUGE_VAL}, hi = -lo;
                for (uint32_t t = first[i]; t < end[i]; ++t) {
                    const Triangle& triangle = m_triangles[t];
                    for (const double* corner : {triangle.a, triangle.b, triangle.c}) {
                        const hbkVec3 at{corner[0], corner[1], corner[2]};
                        const hbkVec3 c{Dot(turn[0], at), Dot(turn[1], at), Dot(turn[2], at)};
                        for (int k = 0; k < 3; ++k) {
                            lo[k] = std::min(lo[k], c[k]);
                            hi[k] = std::max(hi[k], c[k]);
                        }
                    }
                }
                for (int k = 0; k < 3; ++k) {
                    node.lo[k][i] = FloatBelow(lo[k] - m_frameSlack);
                    node.hi[k][i] = FloatAbove(hi[k] + m_frameSlack);
                }
            }
        }
    });
}

uint32_t hbkTargetDistance::Split(hbkLargePageVector<Item>& items, uint32_t begin, uint32_t end, Node& node) {
    if (end - begin <= kLeafSize) {
        for (int k = 0; k < 3; ++k) {
            node.lo[k] = std::numeric_limits<float>::max();
            node.hi[k] = -std::numeric_limits<float>::max();
        }
        for (uint32_t i = begin; i < end; ++i)
            for (int k = 0; k < 3; ++k) {
                node.lo[k] = std::min(node.lo[k], items[i].lo[k]);
                node.hi[k] = std::max(node.hi[k], items[i].hi[k]);
            }
        node.first = begin;
        node.count = end - begin;
        return end;
    }
    float lo[3], hi[3];
    for (int k = 0; k < 3; ++k) {
        lo[k] = std::numeric_limits<float>::max();
        hi[k] = -std::numeric_limits<float>::max();
    }
    for (uint32_t i = begin; i < end; ++i)
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], items[i].centre[k]);
            hi[k] = std::max(hi[k], items[i].centre[k]);
        }
    int axis = 0;
    for (int k = 1; k < 3; ++k)
        if (hi[k] - lo[k] > hi[axis] - lo[axis])
            axis = k;
    const uint32_t middle = begin + (end - begin) / 2;
    std::nth_element(items.begin() + begin, items.begin() + middle, items.begin() + end,
                     [axis](const Item& a, const Item& b) { return a.centre[axis] < b.centre[axis]; });
    node.count = 0;
    return middle;
}

void hbkTargetDistance::BuildNode(hbkLargePageVector<Node>& nodes, hbkLargePageVector<Item>& items, uint32_t begin,
                                  uint32_t end, uint32_t index, uint32_t& next) {
    Node node{};
    const uint32_t middle = Split(items, begin, end, node);
    if (middle != end) {
        node.first = next;
        next += 2;
        BuildNode(nodes, items, begin, middle, node.first, next);
        BuildNode(nodes, items, middle, end, node.first + 1, next);
        // the box holds the children's boxes
        for (int k = 0; k < 3; ++k) {
            node.lo[k] = std::min(nodes[node.first].lo[k], nodes[node.first + 1].lo[k]);
            node.hi[k] = std::max(nodes[node.first].hi[k], nodes[node.first + 1].hi[k]);
        }
    }
    nodes[index] = node;
}

double hbkTargetDistance::ClosestOnTriangle(const hbkVec3& p, uint32_t t, hbkVec3& q, int& feature) const {
    // The regions of the triangle's plane as in Ericson, Real-Time Collision Detection, 5.1.5.
    const Triangle& triangle = m_triangles[t];
    const hbkVec3 a{triangle.a[0], triangle.a[1], triangle.a[2]};
    const hbkVec3 b{triangle.b[0], triangle.b[1], triangle.b[2]};
    const hbkVec3 c{triangle.c[0], triangle.c[1], triangle.c[2]};
    const hbkVec3 ab = b - a, ac = c - a, ap = p - a;
    const double d1 = Dot(ab, ap), d2 = Dot(ac, ap);
    const auto done = [&](const hbkVec3& point, int f) {
        q = point;
        feature = f;
        const hbkVec3 d = p - point;
        return Dot(d, d);
    };
    if (d1 <= 0 && d2 <= 0)
        return done(a, 0);
    const hbkVec3 bp = p - b;
    const double d3 = Dot(ab, bp), d4 = Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3)
        return done(b, 1);
    const double vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0)
        return done(a + (d1 / (d1 - d3)) * ab, 3);
    const hbkVec3 cp = p - c;
    const double d5 = Dot(ab, cp), d6 = Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6)
        return done(c, 2);
    const double vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0)
        return done(a + (d2 / (d2 - d6)) * ac, 5);
    const double va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return done(b + ((d4 - d3) / ((d4 - d3) + (d5 - d6))) * (c - b), 4);
    const double denom = 1.0 / (va + vb + vc);
    return done(a + (vb * denom) * ab + (vc * denom) * ac, 6);
}

hbkVec3 hbkTargetDistance::PseudoNormal(uint32_t t, int feature) const {
    if (feature < 3)
        return m_vertexNormals[m_indices[3 * t + uint32_t(feature)]];
    const double* n = m_triangles[t].normal;
    if (feature == 6)
        return {n[0], n[1], n[2]};
    // an edge: the normals of every triangle that has both of its ends
    const uint32_t a = m_indices[3 * t + uint32_t(feature - 3)], b = m_indices[3 * t + uint32_t(feature - 2) % 3];
    hbkVec3 sum;
    for (uint32_t i = m_start[a]; i < m_start[a + 1]; ++i) {
        const uint32_t other = m_around[i] / 3;
        if (m_indices[3 * other] == b || m_indices[3 * other + 1] == b || m_indices[3 * other + 2] == b) {
            const double* m = m_triangles[other].normal;
            sum = sum + hbkVec3{m[0], m[1], m[2]};
        }
    }
    return sum;
}

hbkTargetDistance::Nearest hbkTargetDistance::Query(const hbkVec3& p, uint32_t hint) const {
    double best = HUGE_VAL;
    float bestBound = HUGE_VALF;  // best, rounded up
    uint32_t bestTriangle = 0;
    int bestFeature = 6;
    hbkVec3 bestPoint;
    const auto test = [&](uint32_t t) {
        // no nearer than its plane
        const Triangle& triangle = m_triangles[t];
        const double h = (p.x - triangle.a[0]) * triangle.normal[0] + (p.y - triangle.a[1]) * triangle.normal[1] +
                         (p.z - triangle.a[2]) * triangle.normal[2];
        if (!(h * h < best))
            return;
        hbkVec3 q;
        int feature = 6;
        const double d = ClosestOnTriangle(p, t, q, feature);
        if (d < best) {
            best = d;
            bestBound = FloatAbove(d);
            bestTriangle = t;
            bestFeature = feature;
            bestPoint = q;
        }
    };
    if (hint < m_parts.size())
        test(hint);
    const BoxPoint point(p);
    // nodes to look at with a lower bound of the squared distance to their box; the tree's
    // depth bounds the stack (at most three children wait per level)
    struct Entry {
        uint32_t node;
        float distance;
    };
    Entry stack[3 * 40];
    int depth = 0;
    stack[depth++] = {0, 0.0f};
    while (depth > 0) {
        const Entry entry = stack[--depth];
        if (entry.distance > bestBound)
            continue;
        const Wide& node = m_wide[entry.node];
        float distances[4];
        BoxDistancesBelow(node.lo, node.hi, node.axes, point, distances);
        // the children within reach, nearest first
        Entry near[4];
        int count = 0;
        for (int i = 0; i < 4; ++i) {
            if (node.child[i] == kEmpty || distances[i] > bestBound)
                continue;
            int at = count++;
            for (; at > 0 && near[at - 1].distance > distances[i]; --at)
                near[at] = near[at - 1];
            near[at] = {node.child[i], distances[i]};
        }
        // triangles now; nodes onto the stack, the nearest on top
        int nodes = 0;
        for (int i = 0; i < count; ++i) {
            if (near[i].node & kTriangle) {
                if (near[i].distance <= bestBound)
                    test(near[i].node & ~kTriangle);
            } else {
                near[nodes++] = near[i];
            }
        }
        for (int i = nodes - 1; i >= 0; --i)
            if (near[i].distance <= bestBound)
                stack[depth++] = near[i];
    }
    Nearest nearest;
    nearest.triangle = bestTriangle;
    nearest.point = bestPoint;
    nearest.part = m_parts[bestTriangle];
    const double distance = std::sqrt(best);
    nearest.distance = Dot(p - bestPoint, PseudoNormal(bestTriangle, bestFeature)) < 0 ? -distance : distance;
    return nearest;
}

std::size_t hbkTargetDistance::MemoryBytes() const {
    return m_triangles.capacity() * sizeof(Triangle) + m_indices.capacity() * sizeof(uint32_t) +
           m_parts.capacity() * sizeof(int32_t) + m_vertexNormals.capacity() * sizeof(hbkVec3) +
           (m_start.capacity() + m_around.capacity()) * sizeof(uint32_t) + m_wide.size() * sizeof(Wide);
}

} // namespace calvex
