#include "engine/hbkTargetDistance.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <string>
#include <utility>

#include "engine/hbkEngineError.h"

namespace calvex {

namespace {

constexpr uint32_t kLeafSize = 4;

[[noreturn]] void Refuse(const std::string& what) { ThrowEngineError("the target surface: " + what); }

uint64_t EdgeKey(uint32_t a, uint32_t b) {
    return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a;
}

double BoxDistanceSquared(const float lo[3], const float hi[3], const hbkVec3& p) {
    double d = 0;
    for (int k = 0; k < 3; ++k) {
        const double v = p[k];
        if (v < lo[k])
            d += (lo[k] - v) * (lo[k] - v);
        else if (v > hi[k])
            d += (v - hi[k]) * (v - hi[k]);
    }
    return d;
}

// The angle at corner a of the triangle a, b, c.
double CornerAngle(const hbkVec3& a, const hbkVec3& b, const hbkVec3& c) {
    const hbkVec3 u = b - a, v = c - a;
    return std::atan2(Length(Cross(u, v)), Dot(u, v));
}

} // namespace

hbkTargetDistance::hbkTargetDistance(std::vector<hbkVec3> vertices, std::vector<uint32_t> indices,
                                     std::vector<int32_t> parts) {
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
    std::vector<uint32_t> byPosition(vertices.size());
    std::iota(byPosition.begin(), byPosition.end(), 0u);
    const auto less = [&](uint32_t a, uint32_t b) {
        const hbkVec3 &p = vertices[a], &q = vertices[b];
        return p.x != q.x ? p.x < q.x : p.y != q.y ? p.y < q.y : p.z < q.z;
    };
    std::sort(byPosition.begin(), byPosition.end(), less);
    std::vector<uint32_t> joined(vertices.size());
    for (std::size_t i = 0; i < byPosition.size(); ++i) {
        const bool same = i > 0 && !less(byPosition[i - 1], byPosition[i]);
        if (!same)
            m_vertices.push_back(vertices[byPosition[i]]);
        joined[byPosition[i]] = uint32_t(m_vertices.size() - 1);
    }
    // Triangles without area have no side; they are left out.
    for (std::size_t t = 0; t < parts.size(); ++t) {
        const uint32_t a = joined[indices[3 * t]], b = joined[indices[3 * t + 1]], c = joined[indices[3 * t + 2]];
        const hbkVec3 n = Cross(m_vertices[b] - m_vertices[a], m_vertices[c] - m_vertices[a]);
        const double area = Length(n);
        if (a == b || b == c || c == a || !(area > 0))
            continue;
        m_indices.insert(m_indices.end(), {a, b, c});
        m_parts.push_back(parts[t]);
        m_faceNormals.push_back((1.0 / area) * n);
    }
    if (m_indices.empty())
        Refuse("the surface has no triangle of positive area");
    Build();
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

void hbkTargetDistance::Build() {
    const std::size_t triangles = m_parts.size();
    // Pseudonormals: the angle-weighted face normals at each vertex, the face normals at each edge.
    m_vertexNormals.assign(m_vertices.size(), hbkVec3{});
    std::vector<std::pair<uint64_t, uint32_t>> edges;  // key, triangle * 3 + corner
    edges.reserve(3 * triangles);
    for (std::size_t t = 0; t < triangles; ++t)
        for (uint32_t k = 0; k < 3; ++k) {
            const uint32_t a = m_indices[3 * t + k], b = m_indices[3 * t + (k + 1) % 3],
                           c = m_indices[3 * t + (k + 2) % 3];
            m_vertexNormals[a] =
                m_vertexNormals[a] + CornerAngle(m_vertices[a], m_vertices[b], m_vertices[c]) * m_faceNormals[t];
            edges.push_back({EdgeKey(a, b), uint32_t(3 * t + k)});
        }
    std::sort(edges.begin(), edges.end());
    m_edgeNormals.assign(3 * triangles, hbkVec3{});
    for (std::size_t i = 0; i < edges.size();) {
        std::size_t j = i;
        hbkVec3 sum;
        for (; j < edges.size() && edges[j].first == edges[i].first; ++j)
            sum = sum + m_faceNormals[edges[j].second / 3];
        for (; i < j; ++i)
            m_edgeNormals[edges[i].second] = sum;
    }
    // The tree over the triangles' centres; each triangle's float box rounded outwards, so that
    // it holds the double triangle.
    std::vector<float> centres(3 * triangles), boxes(6 * triangles);
    m_boxMin = {HUGE_VAL, HUGE_VAL, HUGE_VAL};
    m_boxMax = -m_boxMin;
    for (std::size_t t = 0; t < triangles; ++t)
        for (int k = 0; k < 3; ++k) {
            double sum = 0, lo = HUGE_VAL, hi = -HUGE_VAL;
            for (int c = 0; c < 3; ++c) {
                const double v = m_vertices[m_indices[3 * t + std::size_t(c)]][k];
                sum += v;
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
            m_boxMin[k] = std::min(m_boxMin[k], lo);
            m_boxMax[k] = std::max(m_boxMax[k], hi);
            centres[3 * t + std::size_t(k)] = float(sum / 3);
            boxes[6 * t + std::size_t(k)] = std::nextafter(float(lo), -HUGE_VALF);
            boxes[6 * t + 3 + std::size_t(k)] = std::nextafter(float(hi), HUGE_VALF);
        }
    m_order.resize(triangles);
    std::iota(m_order.begin(), m_order.end(), 0u);
    m_nodes.reserve(2 * triangles / kLeafSize + 1);
    BuildNode(centres, boxes, 0, uint32_t(triangles));
}

uint32_t hbkTargetDistance::BuildNode(const std::vector<float>& centres, const std::vector<float>& boxes,
                                      uint32_t begin, uint32_t end) {
    const uint32_t index = uint32_t(m_nodes.size());
    m_nodes.push_back({});
    Node node{};
    for (int k = 0; k < 3; ++k) {
        node.lo[k] = std::numeric_limits<float>::max();
        node.hi[k] = -std::numeric_limits<float>::max();
    }
    if (end - begin <= kLeafSize) {
        for (uint32_t i = begin; i < end; ++i)
            for (int k = 0; k < 3; ++k) {
                node.lo[k] = std::min(node.lo[k], boxes[6 * m_order[i] + std::size_t(k)]);
                node.hi[k] = std::max(node.hi[k], boxes[6 * m_order[i] + 3 + std::size_t(k)]);
            }
        node.first = begin;
        node.count = end - begin;
        m_nodes[index] = node;
        return index;
    }
    float clo[3], chi[3];
    for (int k = 0; k < 3; ++k) {
        clo[k] = std::numeric_limits<float>::max();
        chi[k] = -std::numeric_limits<float>::max();
    }
    for (uint32_t i = begin; i < end; ++i)
        for (int k = 0; k < 3; ++k) {
            clo[k] = std::min(clo[k], centres[3 * m_order[i] + std::size_t(k)]);
            chi[k] = std::max(chi[k], centres[3 * m_order[i] + std::size_t(k)]);
        }
    int axis = 0;
    for (int k = 1; k < 3; ++k)
        if (chi[k] - clo[k] > chi[axis] - clo[axis])
            axis = k;
    const uint32_t middle = begin + (end - begin) / 2;
    std::nth_element(m_order.begin() + begin, m_order.begin() + middle, m_order.begin() + end,
                     [&](uint32_t a, uint32_t b) { return centres[3 * a + axis] < centres[3 * b + axis]; });
    const uint32_t first = BuildNode(centres, boxes, begin, middle);
    const uint32_t second = BuildNode(centres, boxes, middle, end);
    // the box holds the children's boxes
    for (const uint32_t child : {first, second})
        for (int k = 0; k < 3; ++k) {
            node.lo[k] = std::min(node.lo[k], m_nodes[child].lo[k]);
            node.hi[k] = std::max(node.hi[k], m_nodes[child].hi[k]);
        }
    node.first = second;
    node.count = 0;
    m_nodes[index] = node;
    return index;
}

double hbkTargetDistance::ClosestOnTriangle(const hbkVec3& p, uint32_t t, hbkVec3& q, int& feature) const {
    // The regions of the triangle's plane as in Ericson, Real-Time Collision Detection, 5.1.5.
    const hbkVec3& a = m_vertices[m_indices[3 * t]];
    const hbkVec3& b = m_vertices[m_indices[3 * t + 1]];
    const hbkVec3& c = m_vertices[m_indices[3 * t + 2]];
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
    if (feature < 6)
        return m_edgeNormals[3 * t + uint32_t(feature - 3)];
    return m_faceNormals[t];
}

hbkTargetDistance::Nearest hbkTargetDistance::Query(const hbkVec3& p, uint32_t hint) const {
    double best = HUGE_VAL;
    uint32_t bestTriangle = 0;
    int bestFeature = 6;
    hbkVec3 bestPoint;
    const auto test = [&](uint32_t t) {
        hbkVec3 q;
        int feature = 6;
        const double d = ClosestOnTriangle(p, t, q, feature);
        if (d < best) {
            best = d;
            bestTriangle = t;
            bestFeature = feature;
            bestPoint = q;
        }
    };
    if (hint < m_parts.size())
        test(hint);
    uint32_t stack[64];
    int depth = 0;
    stack[depth++] = 0;
    while (depth > 0) {
        const Node& node = m_nodes[stack[--depth]];
        if (BoxDistanceSquared(node.lo, node.hi, p) >= best)
            continue;
        if (node.count > 0) {
            for (uint32_t i = node.first; i < node.first + node.count; ++i)
                test(m_order[i]);
            continue;
        }
        // the nearer child is taken first (pushed last)
        const uint32_t first = uint32_t(&node - m_nodes.data()) + 1, second = node.first;
        const double d1 = BoxDistanceSquared(m_nodes[first].lo, m_nodes[first].hi, p);
        const double d2 = BoxDistanceSquared(m_nodes[second].lo, m_nodes[second].hi, p);
        if (d1 <= d2) {
            stack[depth++] = second;
            stack[depth++] = first;
        } else {
            stack[depth++] = first;
            stack[depth++] = second;
        }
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
    return m_vertices.capacity() * sizeof(hbkVec3) + m_indices.capacity() * sizeof(uint32_t) +
           m_parts.capacity() * sizeof(int32_t) +
           (m_faceNormals.capacity() + m_vertexNormals.capacity() + m_edgeNormals.capacity()) * sizeof(hbkVec3) +
           m_order.capacity() * sizeof(uint32_t) + m_nodes.capacity() * sizeof(Node);
}

} // namespace calvex
