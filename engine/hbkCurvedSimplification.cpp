#include "engine/hbkCurvedSimplification.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/hbkPointTriangleDistance.h"

namespace calvex {

namespace {

// A new triangle's normal stays within 60 degrees of the one it replaces.
constexpr double kTurnCosine = 0.5;
// Most triangles around a vertex that may go (a fan of the extraction has at most 12).
constexpr std::size_t kMaxFan = 32;

// A ball holding a triangle, its radius grown by far more than rounding can take: a point
// outside it by some length lies farther than that from the triangle, also as
// hbkMeasuredTriangle measures it.
struct Ball {
    hbkVec3 centre;
    double radius = 0;
};

Ball BallAround(const hbkVec3& a, const hbkVec3& b, const hbkVec3& c) {
    Ball ball;
    ball.centre = (1.0 / 3) * (a + b + c);
    const double radius = std::max({Length(a - ball.centre), Length(b - ball.centre), Length(c - ball.centre)});
    ball.radius = radius * (1 + 1e-9) + 1e-12;
    return ball;
}

// Whether p lies at least reach (not negative) outside the ball.
bool Outside(const hbkVec3& p, const Ball& ball, double reach) {
    const hbkVec3 d = p - ball.centre;
    const double r = reach + ball.radius;
    return Dot(d, d) >= r * r;
}

class Simplifier {
public:
    Simplifier(const hbkCurvedMesh& mesh, double bound, hbkCurvedScratch& s)
        : m_positions(*mesh.positions), m_free(*mesh.free), m_border(*mesh.border), m_bound2(bound * bound), m_s(s),
          m_bound(bound), m_fixed(mesh.fixed->size() / 3), m_curvedIn(*mesh.curved) {
        const std::size_t vertices = m_positions.size() / 3;
        m_s.triangles.assign(mesh.fixed->begin(), mesh.fixed->end());
        m_s.triangles.insert(m_s.triangles.end(), mesh.curved->begin(), mesh.curved->end());
        const std::size_t triangles = m_s.triangles.size() / 3;
        m_s.curved.assign(triangles, 1);
        std::fill(m_s.curved.begin(), m_s.curved.begin() + static_cast<std::ptrdiff_t>(m_fixed), 0);
        m_s.alive.assign(triangles, 1);
        m_s.error.assign(triangles, 0.0);
        if (m_s.around.size() < vertices) {
            m_s.around.resize(vertices);
        }
        for (std::size_t v = 0; v < vertices; ++v) {
            m_s.around[v].clear();
        }
        for (std::size_t t = 0; t < triangles; ++t) {
            for (std::size_t k = 0; k < 3; ++k) {
                m_s.around[m_s.triangles[3 * t + k]].push_back(static_cast<int32_t>(t));
            }
        }
        if (m_s.carried.size() < triangles) {
            m_s.carried.resize(triangles);
        }
        for (std::size_t t = 0; t < triangles; ++t) {
            m_s.carried[t].clear();
        }
        m_s.centred.assign(m_curvedIn.size() / 3, 0);
        m_s.originals.clear();
        for (std::size_t h = 0; h < m_curvedIn.size(); ++h) {
            m_s.originals.push_back({m_curvedIn[h], static_cast<uint32_t>(h / 3)});
        }
        std::sort(m_s.originals.begin(), m_s.originals.end());
        m_s.queued.assign(vertices, 0);
    }

    void Run(std::vector<uint32_t>& out) {
        m_s.queue.clear();
        for (std::size_t v = 0; v < m_free.size(); ++v) {
            if (m_free[v]) {
                m_s.queue.push_back(static_cast<int32_t>(v));
                m_s.queued[v] = 1;
            }
        }
        for (std::size_t next = 0; next < m_s.queue.size(); ++next) {
            const uint32_t u = static_cast<uint32_t>(m_s.queue[next]);
            m_s.queued[u] = 0;
            TryCollapse(u);
        }
        out.clear();
        for (std::size_t t = m_fixed; t < m_s.alive.size(); ++t) {
            if (m_s.alive[t]) {
                out.insert(out.end(), m_s.triangles.begin() + static_cast<std::ptrdiff_t>(3 * t),
                           m_s.triangles.begin() + static_cast<std::ptrdiff_t>(3 * t + 3));
            }
        }
    }

private:
    hbkVec3 Position(uint32_t v) const {
        const float* p = &m_positions[3 * static_cast<std::size_t>(v)];
        return {p[0], p[1], p[2]};
    }
    uint32_t Corner(std::size_t t, std::size_t k) const { return m_s.triangles[3 * t + k]; }

    // The polygon around u, counter-clockwise from outside (ring), and its triangles in the
    // same order (fan: fan[i] holds u, ring[i], ring[i + 1]); false unless u's triangles are
    // curved ones making one closed fan.
    bool Ring(uint32_t u, std::array<int32_t, kMaxFan>& fan, std::size_t& count) {
        const std::vector<int32_t>& around = m_s.around[u];
        count = around.size();
        if (count < 3 || count > kMaxFan) {
            return false;
        }
        std::array<std::pair<uint32_t, uint32_t>, kMaxFan> sides; // per triangle: the side facing u
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t t = static_cast<std::size_t>(around[i]);
            if (!m_s.curved[t]) {
                return false;
            }
            std::size_t k = 0;
            while (Corner(t, k) != u) {
                ++k;
            }
            sides[i] = {Corner(t, (k + 1) % 3), Corner(t, (k + 2) % 3)};
        }
        m_s.ring.clear();
        std::size_t at = 0;
        for (std::size_t step = 0; step < count; ++step) {
            m_s.ring.push_back(sides[at].first);
            fan[step] = around[at];
            const uint32_t end = sides[at].second;
            std::size_t found = count;
            for (std::size_t i = 0; i < count; ++i) {
                if (sides[i].first == end) {
                    if (found != count) {
                        return false;
                    }
                    found = i;
                }
            }
            if (found == count) {
                return false;
            }
            at = found;
        }
        if (at != 0) {
            return false;
        }
        // every ring vertex once
        std::array<uint32_t, kMaxFan> sorted;
        std::copy(m_s.ring.begin(), m_s.ring.end(), sorted.begin());
        std::sort(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(count));
        return std::adjacent_find(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(count)) ==
               sorted.begin() + static_cast<std::ptrdiff_t>(count);
    }

    bool Neighbours(uint32_t v, uint32_t x) const {
        for (const int32_t t : m_s.around[v]) {
            const std::size_t tt = static_cast<std::size_t>(t);
            if (Corner(tt, 0) == x || Corner(tt, 1) == x || Corner(tt, 2) == x) {
                return true;
            }
        }
        return false;
    }

    // Whether u may go into ring[j]: the manifold, the turn of the triangles and the samples.
    // When it may, m_new holds the new triangles and m_s.nearest each sample's nearest one.
    bool Allowed(std::size_t j, std::size_t count) {
        const std::vector<uint32_t>& ring = m_s.ring;
        const uint32_t v = ring[j];
        const hbkVec3& pv = m_corners[j];
        for (std::size_t step = 2; step + 1 < count; ++step) {
            const uint32_t x = ring[(j + step) % count];
            if ((m_border[v] && m_border[x]) || Neighbours(v, x)) {
                return false;
            }
        }
        const hbkVec3 pu = Position(m_u);
        for (std::size_t step = 1; step + 1 < count; ++step) {
            const hbkVec3 &a = m_corners[(j + step) % count], &b = m_corners[(j + step + 1) % count];
            const hbkVec3 made = Cross(a - pv, b - pv), replaced = Cross(a - pu, b - pu);
            if (!(Dot(made, replaced) > kTurnCosine * Length(made) * Length(replaced))) {
                return false;
            }
        }
        if (count == 3) {
            // one triangle v, a, b: not one that is there already (two triangles of a tetrahedron)
            const uint32_t a = ring[(j + 1) % 3], b = ring[(j + 2) % 3];
            for (const int32_t t : m_s.around[v]) {
                const std::size_t tt = static_cast<std::size_t>(t);
                bool hasA = false, hasB = false;
                for (std::size_t k = 0; k < 3; ++k) {
                    hasA = hasA || Corner(tt, k) == a;
                    hasB = hasB || Corner(tt, k) == b;
                }
                if (hasA && hasB) {
                    return false;
                }
            }
        }
        for (std::size_t step = 1; step + 1 < count; ++step) {
            const hbkVec3 &a = m_corners[(j + step) % count], &b = m_corners[(j + step + 1) % count];
            m_new[step] = hbkMeasuredTriangle(pv, a, b);
            m_newBall[step] = BallAround(pv, a, b);
        }
        m_s.nearest.resize(m_s.samples.size());
        for (std::size_t k = 0; k < m_s.samples.size(); ++k) {
            if (Nearest(m_s.samples[k], count, m_s.nearest[k]) > m_bound2) {
                return false;
            }
        }
        return NewErrors(j, count);
    }

    // The bound of each new triangle's distance from the extraction's triangles (m_made[step]):
    // at points of it (its edges' middles, its centre and the points halfway from there to its
    // corners), the distance to the nearest triangle of u's fan plus that one's own bound.
    // False where one exceeds the bound. A point's search starts at the fan triangle across
    // the new triangle's outer edge and stops once it is within the worst point so far (it
    // cannot raise it); a triangle whose own bound is no nearer than the best, or whose ball
    // lies that far outside, is not measured: the bounds are exactly those of the full search.
    bool NewErrors(std::size_t j, std::size_t count) {
        const hbkVec3& pv = m_corners[j];
        std::array<double, kMaxFan> bounds;
        for (std::size_t i = 0; i < count; ++i) {
            bounds[i] = m_s.error[static_cast<std::size_t>(m_fan[i])];
        }
        for (std::size_t step = 1; step + 1 < count; ++step) {
            const std::size_t across = (j + step) % count;
            const hbkVec3 &a = m_corners[across], &b = m_corners[(across + 1) % count];
            const hbkVec3 centre = (1.0 / 3) * (pv + a + b);
            const hbkVec3 points[7] = {0.5 * (pv + a), 0.5 * (a + b), 0.5 * (b + pv), centre,
                                       0.5 * (centre + pv), 0.5 * (centre + a), 0.5 * (centre + b)};
            double worst = 0;
            for (const hbkVec3& p : points) {
                double best = std::numeric_limits<double>::infinity();
                for (std::size_t n = 0; n < count && best > worst; ++n) {
                    const std::size_t i = (across + n) % count;
                    if (bounds[i] < best && !Outside(p, m_ball[i], best - bounds[i])) {
                        best = std::min(best, std::sqrt(m_old[i].DistanceSquared(p)) + bounds[i]);
                    }
                }
                worst = std::max(worst, best);
                if (worst > m_bound) {
                    return false;
                }
            }
            m_made[step] = worst;
        }
        return true;
    }

    // The squared distance from p to the nearest new triangle (m_new) and its step (the first
    // of equally near ones). A triangle whose ball lies farther than the nearest so far is
    // not measured: it cannot be nearer.
    double Nearest(const hbkVec3& p, std::size_t count, uint32_t& nearest) const {
        double best = -1, bestRoot = 0;
        for (std::size_t step = 1; step + 1 < count; ++step) {
            if (best >= 0 && Outside(p, m_newBall[step], bestRoot)) {
                continue;
            }
            const double d = m_new[step].DistanceSquared(p);
            if (best < 0 || d < best) {
                best = d;
                bestRoot = std::sqrt(d);
                nearest = static_cast<uint32_t>(step);
            }
        }
        return best;
    }

    void TryCollapse(uint32_t u) {
        std::array<int32_t, kMaxFan>& fan = m_fan;
        std::size_t count = 0;
        if (!Ring(u, fan, count)) {
            return;
        }
        m_u = u;
        const hbkVec3 pu = Position(u);
        for (std::size_t i = 0; i < count; ++i) {
            m_corners[i] = Position(m_s.ring[i]);
        }
        for (std::size_t i = 0; i < count; ++i) {
            const hbkVec3 &a = m_corners[i], &b = m_corners[(i + 1) % count];
            m_old[i] = hbkMeasuredTriangle(pu, a, b);
            m_ball[i] = BallAround(pu, a, b);
        }
        // the samples the fan answers for: u, what its triangles carry, and the centres of
        // the extraction's triangles around u not yet carried
        m_s.samples.assign(1, Position(u));
        for (std::size_t i = 0; i < count; ++i) {
            const std::vector<hbkVec3>& c = m_s.carried[static_cast<std::size_t>(fan[i])];
            m_s.samples.insert(m_s.samples.end(), c.begin(), c.end());
        }
        AddCentres(u);
        // the neighbours, nearest first
        std::array<std::pair<double, std::size_t>, kMaxFan> order;
        for (std::size_t i = 0; i < count; ++i) {
            const hbkVec3 d = m_corners[i] - pu;
            order[i] = {Dot(d, d), i};
        }
        std::sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(count));
        for (std::size_t o = 0; o < count; ++o) {
            const std::size_t j = order[o].second;
            if (Allowed(j, count)) {
                Collapse(j, count, fan);
                return;
            }
        }
    }

    // The centres of the extraction's triangles around u whose centre no triangle carries yet.
    void AddCentres(uint32_t u) {
        const auto [first, last] = std::equal_range(m_s.originals.begin(), m_s.originals.end(),
                                                    std::pair<uint32_t, uint32_t>{u, 0},
                                                    [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto it = first; it != last; ++it) {
            const std::size_t t = it->second;
            if (!m_s.centred[t]) {
                const hbkVec3 a = Position(m_curvedIn[3 * t]), b = Position(m_curvedIn[3 * t + 1]),
                              c = Position(m_curvedIn[3 * t + 2]);
                m_s.samples.push_back((1.0 / 3) * (a + b + c));
            }
        }
    }

    void Collapse(std::size_t j, std::size_t count, const std::array<int32_t, kMaxFan>& fan) {
        const uint32_t u = m_u, v = m_s.ring[j];
        // the two triangles on the edge u v go: fan[j - 1] (u, ring[j - 1], v) and fan[j] (u, v, ring[j + 1])
        const std::size_t gone[2] = {static_cast<std::size_t>(fan[(j + count - 1) % count]),
                                     static_cast<std::size_t>(fan[j])};
        for (const std::size_t t : gone) {
            m_s.alive[t] = 0;
            m_s.carried[t].clear();
            for (std::size_t k = 0; k < 3; ++k) {
                std::vector<int32_t>& around = m_s.around[Corner(t, k)];
                around.erase(std::find(around.begin(), around.end(), static_cast<int32_t>(t)));
            }
        }
        // the others keep their slot with v for u
        for (std::size_t step = 1; step + 1 < count; ++step) {
            const std::size_t t = static_cast<std::size_t>(fan[(j + step) % count]);
            for (std::size_t k = 0; k < 3; ++k) {
                if (m_s.triangles[3 * t + k] == u) {
                    m_s.triangles[3 * t + k] = v;
                }
            }
            m_s.carried[t].clear();
            m_s.error[t] = m_made[step];
            m_s.around[v].push_back(static_cast<int32_t>(t));
        }
        m_s.around[u].clear();
        // every sample to the nearest new triangle (found by Allowed)
        for (std::size_t k = 0; k < m_s.samples.size(); ++k) {
            m_s.carried[static_cast<std::size_t>(fan[(j + m_s.nearest[k]) % count])].push_back(m_s.samples[k]);
        }
        MarkCentres(u);
        for (const uint32_t x : m_s.ring) {
            if (m_free[x] && !m_s.queued[x]) {
                m_s.queued[x] = 1;
                m_s.queue.push_back(static_cast<int32_t>(x));
            }
        }
    }

    void MarkCentres(uint32_t u) {
        const auto [first, last] = std::equal_range(m_s.originals.begin(), m_s.originals.end(),
                                                    std::pair<uint32_t, uint32_t>{u, 0},
                                                    [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto it = first; it != last; ++it) {
            m_s.centred[it->second] = 1;
        }
    }

    const std::vector<float>& m_positions;
    const std::vector<char>& m_free;
    const std::vector<char>& m_border;
    const double m_bound2;
    hbkCurvedScratch& m_s;
    const double m_bound;
    const std::size_t m_fixed;
    const std::vector<uint32_t>& m_curvedIn;
    uint32_t m_u = 0;
    std::array<int32_t, kMaxFan> m_fan{};          // the triangles around m_u (Ring)
    std::array<hbkVec3, kMaxFan> m_corners;        // the positions of the ring around m_u
    std::array<hbkMeasuredTriangle, kMaxFan> m_old; // m_u's triangles, as m_fan
    std::array<Ball, kMaxFan> m_ball;               // a ball around each of m_old
    std::array<Ball, kMaxFan> m_newBall;            // a ball around each of m_new
    std::array<hbkMeasuredTriangle, kMaxFan> m_new; // per step: the triangle a collapse would make (Allowed)
    std::array<double, kMaxFan> m_made{};          // the bounds of the new triangles (NewErrors)
};

} // namespace

void SimplifyCurvedTriangles(const hbkCurvedMesh& mesh, double bound, hbkCurvedScratch& scratch,
                             std::vector<uint32_t>& curvedOut) {
    Simplifier(mesh, bound, scratch).Run(curvedOut);
}

} // namespace calvex
