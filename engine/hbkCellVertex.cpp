/*
 * Turns the crossings of one surface patch into a single vertex and normal. The overload that
 * takes an array merely collects addresses and passes them on. The other one averages points and
 * normals, keeps the mean point where the surface is smooth, and otherwise solves a least-squares
 * fit through SymmetricEigen before clamping.
 */
#include "engine/hbkCellVertex.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace calvex {

namespace {

// Eigenvalues and eigenvectors (columns of v) of the symmetric 3 x 3 matrix a, by Jacobi
// rotations; a is destroyed.
void SymmetricEigen(double a[3][3], double values[3], double v[3][3]) {
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            v[r][c] = r == c ? 1.0 : 0.0;
        }
    }
    // Sweeps end once the off-diagonal squares are negligible beside the diagonal ones; twelve is
    // the upper bound.
    for (int sweep = 0; sweep < 12; ++sweep) {
        const double off = a[0][1] * a[0][1] + a[0][2] * a[0][2] + a[1][2] * a[1][2];
        const double scale = a[0][0] * a[0][0] + a[1][1] * a[1][1] + a[2][2] * a[2][2];
        if (off <= 1e-30 * scale || off == 0.0) {
            break;
        }
        for (int p = 0; p < 2; ++p) {
            for (int q = p + 1; q < 3; ++q) {
                // A zero entry needs no rotation and would be a divisor in theta.
                if (a[p][q] == 0.0) {
                    continue;
                }
                const double theta = (a[q][q] - a[p][p]) / (2 * a[p][q]);
                // The smaller root of t^2 + 2 theta t - 1 = 0, so the rotation is at most 45
                // degrees; equal diagonal entries give theta = 0 and t = 1.
                const double t = (theta >= 0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1));
                const double c = 1 / std::sqrt(t * t + 1);
                const double s = t * c;
                for (int k = 0; k < 3; ++k) { // a = J^T a J
                    const double akp = a[k][p], akq = a[k][q];
                    a[k][p] = c * akp - s * akq;
                    a[k][q] = s * akp + c * akq;
                }
                for (int k = 0; k < 3; ++k) {
                    const double apk = a[p][k], aqk = a[q][k];
                    a[p][k] = c * apk - s * aqk;
                    a[q][k] = s * apk + c * aqk;
                }
                for (int k = 0; k < 3; ++k) {
                    const double vkp = v[k][p], vkq = v[k][q];
                    v[k][p] = c * vkp - s * vkq;
                    v[k][q] = s * vkp + c * vkq;
                }
            }
        }
    }
    for (int i = 0; i < 3; ++i) {
        values[i] = a[i][i];
    }
}

} // namespace

hbkVec3 PlaceCellVertex(const hbkCrossing* crossings, int count, const hbkVec3& boxLo, const hbkVec3& boxHi,
                        double inset, hbkVec3& normal) {
    const hbkCrossing* at[12];
    // The stack array has room for one crossing per cell edge; longer lists take the heap.
    if (count > 12) {
        std::vector<const hbkCrossing*> all(static_cast<std::size_t>(count));
        for (int n = 0; n < count; ++n) {
            all[static_cast<std::size_t>(n)] = crossings + n;
        }
        return PlaceCellVertex(all.data(), count, boxLo, boxHi, inset, normal);
    }
    for (int n = 0; n < count; ++n) {
        at[n] = crossings + n;
    }
    return PlaceCellVertex(at, count, boxLo, boxHi, inset, normal);
}

hbkVec3 PlaceCellVertex(const hbkCrossing* const* crossings, int count, const hbkVec3& boxLo, const hbkVec3& boxHi,
                        double inset, hbkVec3& normal) {
    hbkVec3 mass, sum;
    for (int n = 0; n < count; ++n) {
        mass = mass + crossings[n]->point;
        sum = sum + crossings[n]->normal;
    }
    mass = (1.0 / count) * mass;
    const double length = Length(sum);
    normal = length > 0 ? (1.0 / length) * sum : hbkVec3{}; // as Normalized(sum)
    static const double cosSmooth = std::cos(kSmoothAngleDegrees * std::numbers::pi / 180);
    bool smooth = length > 0;
    for (int n = 0; smooth && n < count; ++n) {
        // The test is against the mean direction, not between pairs: two normals 30 degrees apart
        // lie 15 degrees from their mean and still count as smooth.
        smooth = Dot(crossings[n]->normal, normal) >= cosSmooth;
    }
    hbkVec3 x = mass;
    if (!smooth) {
        double a[3][3] = {};
        double b[3] = {};
        for (int n = 0; n < count; ++n) {
            const hbkVec3& nn = crossings[n]->normal;
            // Plane distances are taken from the mass point, so a zero solution means the mean
            // itself.
            const double d = Dot(nn, crossings[n]->point - mass);
            for (int r = 0; r < 3; ++r) {
                b[r] += nn[r] * d;
                for (int c = 0; c < 3; ++c) {
                    a[r][c] += nn[r] * nn[c];
                }
            }
        }
        double values[3], v[3][3];
        SymmetricEigen(a, values, v);
        const double largest = std::max({std::fabs(values[0]), std::fabs(values[1]), std::fabs(values[2])});
        hbkVec3 offset;
        for (int e = 0; e < 3; ++e) {
            // A skipped direction leaves the vertex at the mean along it. Normals along x and y
            // alone give eigenvalues 1, 1 and 0: the fit fixes x and y, and z stays the mean.
            // Written negated, the test also skips NaN.
            if (!(std::fabs(values[e]) > kSingularRatio * largest)) {
                continue;
            }
            const double proj = (v[0][e] * b[0] + v[1][e] * b[1] + v[2][e] * b[2]) / values[e];
            offset = offset + proj * hbkVec3{v[0][e], v[1][e], v[2][e]};
        }
        x = mass + offset;
    }
    for (int a = 0; a < 3; ++a) {
        // Nearly parallel planes can meet far outside the cell. The box must be at least twice the
        // inset wide, since std::clamp needs ordered bounds.
        x[a] = std::clamp(x[a], boxLo[a] + inset, boxHi[a] - inset);
    }
    return x;
}

} // namespace calvex
