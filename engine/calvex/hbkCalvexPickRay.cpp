/*
 * Turns a window pixel into a segment between the near and far planes, and a world point back into
 * a window position. Both directions rest on the product projection times modelView: PixelRay
 * inverts it and sends the pixel's two depth ends through the inverse, while ProjectPoint applies
 * it forwards and undoes the pixel formulas. Nothing is kept between calls. A failure is reported
 * by returning false, and the outputs count only when the result is true.
 */
#include "engine/calvex/hbkCalvexPickRay.h"

#include <cmath>
#include <utility>

namespace calvex {

namespace {

using Matrix = std::array<double, 16>;  // column-major

// Column-major: the x translation (row 0, column 3) is element 3 * 4 + 0 = 12.
double At(const Matrix& m, int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }

// The inverse of m into out; false when it is singular.
bool Inverse(const Matrix& m, Matrix& out) {
    // Gauss-Jordan elimination: m stands on the left and the identity on the right, and the row
    // steps that turn the left half into the identity leave the inverse on the right.
    double a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            a[r][c] = At(m, r, c);
            a[r][c + 4] = r == c ? 1.0 : 0.0;
        }
    for (int c = 0; c < 4; ++c) {
        // The largest entry on or below the diagonal becomes the pivot, so a zero on the diagonal
        // does not stop an invertible matrix and rounding errors stay small.
        int pivot = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::abs(a[r][c]) > std::abs(a[pivot][c]))
                pivot = r;
        // Written negated so that a NaN pivot fails as well.
        if (!(std::abs(a[pivot][c]) > 1e-300))
            return false;
        for (int k = 0; k < 8; ++k)
            std::swap(a[c][k], a[pivot][k]);
        const double scale = 1.0 / a[c][c];
        for (int k = 0; k < 8; ++k)
            a[c][k] *= scale;
        for (int r = 0; r < 4; ++r) {
            if (r == c)
                continue;
            // Copied first, because the loop below overwrites a[r][c] when k reaches c.
            const double f = a[r][c];
            for (int k = 0; k < 8; ++k)
                a[r][k] -= f * a[c][k];
        }
    }
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out[static_cast<std::size_t>(c * 4 + r)] = a[r][c + 4];
    return true;
}

Matrix Product(const Matrix& a, const Matrix& b) {
    Matrix p{};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            for (int k = 0; k < 4; ++k)
                p[static_cast<std::size_t>(c * 4 + r)] += At(a, r, k) * At(b, k, c);
    return p;
}

// m (x, y, z, 1) divided by its w
bool Transform(const Matrix& m, double x, double y, double z, hbkVec3& out) {
    double v[4];
    for (int r = 0; r < 4; ++r)
        v[r] = At(m, r, 0) * x + At(m, r, 1) * y + At(m, r, 2) * z + At(m, r, 3);
    // A point in the camera's plane has w = 0 and no finite image.
    if (!(std::abs(v[3]) > 1e-300))
        return false;
    out = {v[0] / v[3], v[1] / v[3], v[2] / v[3]};
    return std::isfinite(out.x) && std::isfinite(out.y) && std::isfinite(out.z);
}

} // namespace

bool PixelRay(const hbkDrawCamera& camera, int32_t x, int32_t y, hbkVec3& nearPoint, hbkVec3& farPoint) {
    Matrix inverse{};
    if (!camera.Valid() || !Inverse(Product(camera.projection, camera.modelView), inverse))
        return false;
    // window pixel (y down from the viewport's top) -> normalised device coordinates
    const double nx = 2.0 * (x + 0.5) / camera.viewport[2] - 1.0;
    // With a viewport 100 high, row 0 gives 1 - 2 * 0.5 / 100 = 0.99 and row 99 gives -0.99.
    const double ny = 1.0 - 2.0 * (y + 0.5) / camera.viewport[3];
    return Transform(inverse, nx, ny, -1.0, nearPoint) && Transform(inverse, nx, ny, 1.0, farPoint);
}

bool ProjectPoint(const hbkDrawCamera& camera, const hbkVec3& point, double& x, double& y, double& depth) {
    hbkVec3 ndc;
    if (!camera.Valid() || !Transform(Product(camera.projection, camera.modelView), point.x, point.y, point.z, ndc))
        return false;
    // No half pixel is taken off: the centre of pixel 0 comes back as 0.5.
    x = (ndc.x + 1.0) / 2.0 * camera.viewport[2];
    y = (1.0 - ndc.y) / 2.0 * camera.viewport[3];
    depth = ndc.z;
    return true;
}

} // namespace calvex
