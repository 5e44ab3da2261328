/*
 * Estimates how much volume one surface block contributes, correcting its flat triangles for the
 * curvature they cut off. The constructor takes the grid box's middle and lower corner, the pitch
 * and the lattice cell counts from the stock. Each call then makes three passes that share the
 * caller's scratch: edges feed a curvature fit at each vertex, the fits give each smooth vertex an
 * offset from the surface, and the triangles sum signed tetrahedra plus curvature terms. The order
 * matters, since each pass reads what the one before left in scratch.
 */
#include "engine/hbkGroupVolume.h"

#include <cmath>
#include <numbers>

namespace calvex {

namespace {

hbkVec3 At(const std::vector<float>& v, uint32_t i) {
    return {double(v[3 * i]), double(v[3 * i + 1]), double(v[3 * i + 2])};
}

double Det3(const double m[3][3]) {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

} // namespace

// The least-squares fit of a vertex's shape operator K = [[a, b], [b, c]] in its tangent frame
// (e1, e2) to the edges: K (dp . e1, dp . e2) = (dn . e1, dn . e2).
struct hbkShapeFit {
    double m[3][3] = {};
    double r[3] = {};
    int edges = 0;

    // One edge gives two equations in (a, b, c): a t1 + b t2 = g1 and b t1 + c t2 = g2. Sharing b
    // keeps K symmetric. Only the normal equations are summed, so memory per vertex stays fixed
    // however many edges it has.
    void Add(double t1, double t2, double g1, double g2) {
        const double rows[2][3] = {{t1, t2, 0}, {0, t1, t2}};
        const double rhs[2] = {g1, g2};
        for (int k = 0; k < 2; ++k) {
            for (int x = 0; x < 3; ++x) {
                for (int y = 0; y < 3; ++y) {
                    m[x][y] += rows[k][x] * rows[k][y];
                }
                r[x] += rows[k][x] * rhs[k];
            }
        }
        ++edges;
    }

    // a, b, c by Cramer's rule; false when the edges do not determine them.
    bool Solve(double k[3]) const {
        const double det = Det3(m);
        // Written as a negated comparison so that a NaN determinant is refused along with zero.
        if (!(std::fabs(det) > 0)) {
            return false;
        }
        for (int col = 0; col < 3; ++col) {
            double c[3][3];
            for (int x = 0; x < 3; ++x) {
                for (int y = 0; y < 3; ++y) {
                    c[x][y] = y == col ? r[x] : m[x][y];
                }
            }
            k[col] = Det3(c) / det;
        }
        // A tiny determinant can still overflow the quotients, so the results are checked too.
        return std::isfinite(k[0]) && std::isfinite(k[1]) && std::isfinite(k[2]);
    }
};

// Defined here because the vector of hbkShapeFit needs the complete type, which the header only
// declares.
hbkGroupVolumeScratch::hbkGroupVolumeScratch() = default;
hbkGroupVolumeScratch::~hbkGroupVolumeScratch() = default;

hbkGroupVolume::hbkGroupVolume(const hbkTriDexelStock& stock) {
    for (int k = 0; k < 3; ++k) {
        const hbkDexelGrid& grid = stock.Grid(k);
        // Every group must measure from this same point: a single block is an open surface, so its
        // flat share depends on the reference, and only the sum over a closed surface does not.
        m_reference[k] = grid.Origin()[k] + grid.Length() / 2;
        m_origin[k] = grid.Origin()[k];
    }
    m_pitch = stock.Pitch();
    LatticeCells(stock, m_cells);
}

double hbkGroupVolume::operator()(const hbkSurfaceGroup& group, std::size_t triangles, hbkGroupVolumeScratch& scratch) const {
    const std::vector<uint32_t>& t = group.indices;
    const std::size_t indexCount = 3 * triangles;
    const std::size_t vertices = group.positions.size() / 3;
    const double cosLimit = std::cos(kSmoothDegrees * std::numbers::pi / 180);
    const double p = m_pitch;

    // a tangent frame per vertex
    std::vector<hbkVec3>& e1 = scratch.e1;
    std::vector<hbkVec3>& e2 = scratch.e2;
    e1.resize(vertices);
    e2.resize(vertices);
    for (std::size_t v = 0; v < vertices; ++v) {
        const hbkVec3 n = At(group.normals, static_cast<uint32_t>(v));
        // For a unit normal the helper is never near parallel to it: the cross product is at least
        // 0.6 long, so normalizing it is well conditioned.
        const hbkVec3 helper = std::fabs(n.x) < 0.6 ? hbkVec3{1, 0, 0} : hbkVec3{0, 1, 0};
        e1[v] = Normalized(Cross(n, helper));
        e2[v] = Cross(n, e1[v]);
    }
    // sharp vertices and the shape fits of the others, from the group's edges (an edge inside
    // the group is seen from both of its triangles; both add alike)
    std::vector<char>& sharp = scratch.sharp;
    sharp.assign(vertices, 0);
    std::vector<hbkShapeFit>& fits = scratch.fits;
    fits.assign(vertices, hbkShapeFit{});
    for (std::size_t s = 0; s + 2 < indexCount; s += 3) {
        for (int e = 0; e < 3; ++e) {
            const uint32_t i = t[s + e], j = t[s + (e + 1) % 3];
            // One sharp edge marks both its ends, which then keep a shift of 0 even if their other
            // edges are smooth.
            if (Dot(At(group.normals, i), At(group.normals, j)) < cosLimit) {
                sharp[i] = sharp[j] = 1;
                continue;
            }
            for (const auto& [a, b] : {std::pair{i, j}, std::pair{j, i}}) {
                const hbkVec3 dp = At(group.positions, b) - At(group.positions, a);
                const hbkVec3 dn = At(group.normals, b) - At(group.normals, a);
                fits[a].Add(Dot(dp, e1[a]), Dot(dp, e2[a]), Dot(dn, e1[a]), Dot(dn, e2[a]));
            }
        }
    }
    // how far each smooth vertex lies inside the surface along its normal
    std::vector<double>& shift = scratch.shift;
    shift.assign(vertices, 0.0);
    for (std::size_t v = 0; v < vertices; ++v) {
        double k[3];
        if (sharp[v] || fits[v].edges < 3 || !fits[v].Solve(k)) {
            continue;
        }
        // the vertex's cell: the cube between lattice nodes c and c + 1, node e at
        // origin + (e - 1/2) p
        uint64_t q = group.cells[v] / 4;
        // The cell number runs z fastest, then y, then x. With 10 x 20 x 30 cells, 5176 / 4 = 1294
        // gives cz = 4, then 43 gives cy = 3 and cx = 2.
        const int cz = static_cast<int>(q % static_cast<uint64_t>(m_cells[2]));
        q /= static_cast<uint64_t>(m_cells[2]);
        const int cy = static_cast<int>(q % static_cast<uint64_t>(m_cells[1]));
        const int cx = static_cast<int>(q / static_cast<uint64_t>(m_cells[1]));
        const hbkVec3 lo{m_origin.x + (cx - 0.5) * p, m_origin.y + (cy - 0.5) * p, m_origin.z + (cz - 0.5) * p};
        const hbkVec3 x0 = At(group.positions, static_cast<uint32_t>(v));
        const hbkVec3 n = At(group.normals, static_cast<uint32_t>(v));
        // the tangent plane's crossings with the cell's twelve edges, in the tangent frame
        double s1 = 0, s2 = 0, s11 = 0, s12 = 0, s22 = 0;
        int count = 0;
        for (int axis = 0; axis < 3; ++axis) {
            if (std::fabs(n[axis]) < 1e-12) {
                continue;
            }
            const int u = (axis + 1) % 3, w = (axis + 2) % 3;
            for (int corner = 0; corner < 4; ++corner) {
                hbkVec3 a = lo;
                a[u] += (corner & 1) ? p : 0;
                a[w] += (corner & 2) ? p : 0;
                // Solves n . (a + along axis - x0) = 0 for the distance along the cell edge; only
                // 0 to p lies on the edge.
                const double along = -Dot(n, a - x0) / n[axis];
                if (along < 0 || along > p) {
                    continue;
                }
                hbkVec3 c = a;
                c[axis] += along;
                const double t1 = Dot(c - x0, e1[v]), t2 = Dot(c - x0, e2[v]);
                s1 += t1;
                s2 += t2;
                s11 += t1 * t1;
                s12 += t1 * t2;
                s22 += t2 * t2;
                ++count;
            }
        }
        if (count < 3) {
            continue;
        }
        const double m1 = s1 / count, m2 = s2 / count;
        const double c11 = s11 / count - m1 * m1, c12 = s12 / count - m1 * m2, c22 = s22 / count - m2 * m2;
        // Half of K against the crossings' covariance: averaging points of a curved surface lands
        // inside it by this much. For a pitch of 1, a plane across the cell's middle at right
        // angles to z has c11 = c22 = 0.25 and c12 = 0; a sphere of radius 10 (a = c = 0.1) then
        // gives 0.025.
        shift[v] = 0.5 * (k[0] * c11 + 2 * k[1] * c12 + k[2] * c22);
    }

    double flat = 0, curved = 0;
    for (std::size_t s = 0; s + 2 < indexCount; s += 3) {
        const uint32_t ids[3] = {t[s], t[s + 1], t[s + 2]};
        hbkVec3 corner[3], normal[3];
        for (int c = 0; c < 3; ++c) {
            corner[c] = At(group.positions, ids[c]) - m_reference;
            normal[c] = At(group.normals, ids[c]);
        }
        // Six times the signed volume of the tetrahedron from the reference to the triangle; the
        // winding sets the sign.
        flat += Dot(corner[0], Cross(corner[1], corner[2]));
        // A third of the triangle's area, the weight of each edge midpoint or corner height when
        // integrating over it.
        const double third = Length(Cross(corner[1] - corner[0], corner[2] - corner[0])) / 6;
        double height = 0;
        bool smooth = true;
        for (int e = 0; e < 3 && smooth; ++e) {
            const int i = e, j = (e + 1) % 3;
            smooth = Dot(normal[i], normal[j]) >= cosLimit;
            // The surface's rise over the edge's midpoint. On a sphere of radius 10 an edge of
            // length 1 has dp . dn = 0.1, giving 0.0125.
            height += Dot(corner[j] - corner[i], normal[j] - normal[i]) / 8;
        }
        if (smooth) {
            curved += third * height;
        }
        // Added even when the triangle has a sharp edge, as its third corner may still be smooth.
        for (const uint32_t id : ids) {
            curved += third * shift[id];
        }
    }
    return flat / 6 + curved;
}


} // namespace calvex
