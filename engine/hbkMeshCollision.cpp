/*
 * Decides whether a triangle mesh moving between two poses comes within a distance of a stock's
 * material. The motion is sampled at poses about half a ray pitch apart, and poses whose box is
 * clear of the grid box are skipped. For the others the posed mesh becomes a solid, which is cast
 * along the rays of each of the stock's three grids in turn. Its spans, widened by the distance,
 * are compared with the dexels on nearby rays, and the first sufficient overlap ends the search.
 */
#include "engine/hbkMeshCollision.h"

#include <algorithm>
#include <cmath>

#include "engine/hbkMeshSolid.h"

namespace calvex {

namespace {

// Starts inside out so that the first vertex sets both corners. A mesh without vertices leaves it
// so, and the near test then rejects every pose.
struct Box {
    hbkVec3 lo{HUGE_VAL, HUGE_VAL, HUGE_VAL}, hi{-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
};

// Ray indices [first, last] of grid axis a whose centres lie within [lo, hi] (clamped).
void RayRange(const hbkDexelGrid& g, int a, double lo, double hi, int rays, int& first, int& last) {
    const double p = g.Pitch(), o = g.Origin()[a];
    // Ray i has its centre at o + (i + 0.5) * p. With o = 0 and p = 1, the interval 2.2 to 5.1
    // gives rays 2 to 4. Clamping comes before the conversion to int, and an interval off the grid
    // yields last < first.
    first = static_cast<int>(std::clamp(std::ceil((lo - o) / p - 0.5), 0.0, static_cast<double>(rays)));
    last = static_cast<int>(std::clamp(std::floor((hi - o) / p - 0.5), -1.0, static_cast<double>(rays - 1)));
}

bool MeetsGrid(const hbkDexelGrid& g, const hbkMeshSolid& solid, const Box& box, double distance, double minLength) {
    const int u = g.AxisU(), v = g.AxisV(), k = g.Axis();
    const double p = g.Pitch();
    // the rays of the stock's lattice (inside its grid or not) that can hold the solid's
    // spans, cast on a grid of their own over the solid's box
    const auto first = [&](int a) { return static_cast<int>(std::ceil((box.lo[a] - g.Origin()[a]) / p - 0.5)); };
    const auto last = [&](int a) { return static_cast<int>(std::floor((box.hi[a] - g.Origin()[a]) / p - 0.5)); };
    // These indices are not clamped and may be negative, since the solid can overhang the stock
    // and its outer rays still count for stock rays within the distance.
    const int si0 = first(u), si1 = last(u), sj0 = first(v), sj1 = last(v);
    // The solid lies between ray centres here, so this grid cannot see it; the caller goes on to
    // the next one.
    if (si1 < si0 || sj1 < sj0)
        return false;
    hbkVec3 origin = g.Origin();
    // Shifting by whole pitches makes local ray (0, 0) coincide with stock ray (si0, sj0), so the
    // spans of both lie on the same lines.
    origin[u] += si0 * p;
    origin[v] += sj0 * p;
    int counts[3];
    counts[u] = si1 - si0 + 1;
    counts[v] = sj1 - sj0 + 1;
    counts[k] = 1;
    const hbkDexelGrid local(k, origin, counts, p);
    // the stock's rays within distance of them
    int ti0, ti1, tj0, tj1;
    RayRange(g, u, box.lo[u] - distance, box.hi[u] + distance, g.RaysU(), ti0, ti1);
    RayRange(g, v, box.lo[v] - distance, box.hi[v] + distance, g.RaysV(), tj0, tj1);
    if (ti1 < ti0 || tj1 < tj0)
        return false;
    const auto caster = solid.MakeCaster(local);
    const int ni = counts[u];
    std::vector<std::vector<hbkRaySpan>> spans(static_cast<std::size_t>(ni) * static_cast<std::size_t>(counts[v]));
    for (int j = 0; j < counts[v]; ++j)
        for (int i = 0; i < ni; ++i)
            caster->Cast(i, j, spans[static_cast<std::size_t>(i) + static_cast<std::size_t>(ni) * j]);
    // Largest ray offset along one grid axis that can still lie within the distance: 2 for a
    // distance of 2.5 at pitch 1.
    const int reach = static_cast<int>(std::floor(distance / p));
    uint32_t starts[kTileRays + 1];
    int startsOf = -1;
    for (int j = tj0; j <= tj1; ++j)
        for (int i = ti0; i <= ti1; ++i) {
            const int tile = i / kTileSide + g.TilesU() * (j / kTileSide);
            const hbkDexelTile& dexels = g.Tile(tile);
            if (dexels.IsEmpty())
                continue;
            // Neighbouring rays in a row mostly share a tile, so the start table is rebuilt only
            // when the tile changes. Segments of ray rn run from starts[rn] up to, but not
            // including, starts[rn + 1].
            if (startsOf != tile) {
                dexels.RayStarts(starts);
                startsOf = tile;
            }
            const int rn = i % kTileSide + kTileSide * (j % kTileSide);
            const uint32_t s0 = starts[rn], s1 = starts[rn + 1];
            if (s0 == s1)
                continue;
            for (int dj = -reach; dj <= reach; ++dj)
                for (int di = -reach; di <= reach; ++di) {
                    const int ni2 = i + di, nj = j + dj;
                    if (ni2 < si0 || ni2 > si1 || nj < sj0 || nj > sj1)
                        continue;
                    const double lateral = p * std::sqrt(double(di * di + dj * dj));
                    if (lateral > distance)
                        continue;
                    // A ball of radius distance around a point of the span reaches this far along
                    // a ray at that lateral offset: distance 5 and lateral 3 give 4.
                    const double grow = std::sqrt(std::max(0.0, distance * distance - lateral * lateral));
                    // The overlap must exceed minLength, so mere touching is no hit. A span 2 to 6
                    // grown by 1 overlaps a dexel 6.5 to 9 by 0.5.
                    for (const hbkRaySpan& span :
                         spans[static_cast<std::size_t>(ni2 - si0) + static_cast<std::size_t>(ni) * (nj - sj0)])
                        for (uint32_t s = s0; s < s1; ++s)
                            if (std::min<double>(span.hi + grow, dexels.Hi(s)) -
                                    std::max<double>(span.lo - grow, dexels.Lo(s)) >
                                minLength)
                                return true;
                }
        }
    return false;
}

} // namespace

bool MovedMeshMeetsMaterial(const hbkTriDexelStock& stock, const std::vector<hbkVec3>& vertices,
                            const std::vector<uint32_t>& indices, const hbkMeshPose& from, const hbkMeshPose& to,
                            double distance) {
    distance = std::max(0.0, distance);
    double radius = 0;
    for (const hbkVec3& vertex : vertices)
        radius = std::max(radius, Length(vertex));
    // Upper bound on the path of any vertex: the shift plus the arc swept by the vertex farthest
    // from the mesh's own origin.
    const double travel = Length(to.position - from.position) + RotationAngle(from.orientation, to.orientation) * radius;
    const double step = 0.5 * stock.Pitch();
    const double steps = std::ceil(travel / step);
    // A travel of 2 at pitch 0.5 gives 8 steps and 9 poses. The count of steps is held between 1
    // and a million before conversion, so a mesh at rest or a non-finite travel still gets its two
    // end poses.
    const int poses = 1 + static_cast<int>(std::clamp(std::isfinite(steps) ? steps : 1.0, 1.0, 1e6));
    // the grid box, to skip poses far from the stock
    const hbkDexelGrid& z = stock.Grid(2);
    const hbkVec3 gridLo = z.Origin();
    const hbkVec3 gridHi = gridLo + hbkVec3{z.RaysU() * z.Pitch(), z.RaysV() * z.Pitch(), z.Length()};
    std::vector<hbkVec3> posed(vertices.size());
    for (int n = 0; n < poses; ++n) {
        // Runs from 0 to 1 inclusive, so both given poses are tested themselves.
        const double t = poses == 1 ? 1.0 : static_cast<double>(n) / (poses - 1);
        const hbkQuat q = BlendOrientation(from.orientation, to.orientation, t);
        const hbkVec3 position = from.position + t * (to.position - from.position);
        Box box;
        for (std::size_t k = 0; k < vertices.size(); ++k) {
            posed[k] = Rotate(q, vertices[k]) + position;
            for (int a = 0; a < 3; ++a) {
                box.lo[a] = std::min(box.lo[a], posed[k][a]);
                box.hi[a] = std::max(box.hi[a], posed[k][a]);
            }
        }
        // The boxes must meet on all three axes once the mesh box is widened by the distance; this
        // cheap test spares building and casting a solid.
        bool near = true;
        for (int a = 0; a < 3; ++a)
            near = near && box.lo[a] - distance <= gridHi[a] && box.hi[a] + distance >= gridLo[a];
        if (!near)
            continue;
        const hbkMeshSolid solid(posed, indices);
        // Thin parts can slip between the parallel rays of one grid, so all three directions are
        // tried before the pose counts as clear.
        for (int k = 0; k < 3; ++k)
            if (MeetsGrid(stock.Grid(k), solid, box, distance, stock.MinLength()))
                return true;
    }
    return false;
}

} // namespace calvex
