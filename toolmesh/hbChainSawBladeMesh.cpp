// The chain-saw blade of hbSawingToolMeshCreator: BuildBladeMesh and BuildNoseArcs.
//
// Symbols (the saw's numbers, in its length unit): t blade thickness, r nose radius, w blade
// width, L blade length, Ls straight blade length, wu upper width; tol the chord tolerance, off
// the collision offset (profileTolerance), ext the extra length. The profile in the x-z plane:
// U the lower half width (r for a half-circle nose), H = wu / 2, G = r the height of the arc
// centres, D = U - G their distance from x = 0 (the flat bottom's half width xb). The side
// angle a (radians, from the z axis, positive when the blade narrows upwards) is 0 for a blade
// no longer than its nose radius, atan((U - H) / (L - Ls)) for straight sides, and otherwise the
// polar angle at which the tangent from the upper corner (H, L) touches the arc of radius G
// about (D, G). Every face is wound so that its right-hand normal (p2 - p1) x (p3 - p1) points
// out of the blade; the builder drops degenerate triangles and welds the points.
#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>

#include "foundation/hbException.h"
#include "foundation/hbNumberText.h"
#include "geometry/hbMathKernels.h"
#include "toolmesh/hbSawingToolMeshCreator.h"

namespace cadcam {

namespace {

template <hbCoordinate T>
constexpr T eps = std::is_same_v<T, float> ? T(1e-6f) : T(1e-12);

constexpr double halfPi = 1.5707963267948966;

// Trigonometry evaluated in double (sine, cosine and tangent with the fast kernels) and
// rounded to T.
template <hbCoordinate T> T Sin(T a) { return static_cast<T>(FastSin(static_cast<double>(a))); }
template <hbCoordinate T> T Cos(T a) { return static_cast<T>(FastCos(static_cast<double>(a))); }
template <hbCoordinate T> T Tan(T a) { return static_cast<T>(FastTan(static_cast<double>(a))); }
template <hbCoordinate T> T Atan(T a) { return static_cast<T>(std::atan(static_cast<double>(a))); }
template <hbCoordinate T> T Asin(T a) { return static_cast<T>(std::asin(static_cast<double>(a))); }
template <hbCoordinate T> T Atan2(T y, T x) {
    return static_cast<T>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}
// The arc cosine of an argument clamped to [-1, 1]: rounding may carry it just outside.
template <hbCoordinate T> T ClampedAcos(T a) {
    return static_cast<T>(std::acos(std::clamp(static_cast<double>(a), -1.0, 1.0)));
}

[[noreturn]] void Fail(const misc::hbString& message) { throw misc::hbException(0, message); }

misc::hbString Number(double value) { return misc::ToString(value, 0); }

// The triangles of the blade, each with its unnormalised right-hand normal.
template <hbCoordinate T>
class FaceWriter {
public:
    using P = hbTPoint3d<T>;
    explicit FaceWriter(hbMeshBuilder<T>& builder) : builder(builder) {}
    void operator()(const P& p1, const P& p2, const P& p3) const {
        builder.AddTriangleWithNormal(p1, p2, p3, Cross(p2 - p1, p3 - p1));
    }

private:
    hbMeshBuilder<T>& builder;
};

} // namespace

template <hbCoordinate T>
void hbSawingToolMeshCreator<T>::BuildBladeMesh(const hbChainSawTool& saw) {
    using P = hbTPoint3d<T>;
    const T e = eps<T>;
    const T tol = tolerance;
    const T off = profileTolerance;
    const T ext = extraLength;
    if (tol <= e)
        Fail(L" Profile Tolerance must be greater than zero. ");
    const bool halfCircleNose = saw.GetFirstShapeType() == 1;
    bool straightSides = saw.GetSecondShapeType() == 0;
    const T t = static_cast<T>(saw.GetBladeThickness());
    const T r = static_cast<T>(saw.GetNoseRadius());
    const T L = static_cast<T>(saw.GetOverallLength());
    const T Ls = static_cast<T>(saw.GetLowerParameter());
    const T U = halfCircleNose ? r : static_cast<T>(saw.GetBladeWidth()) / 2;
    const T H = static_cast<T>(saw.GetBladeUpperWidth()) / 2;
    const T G = r;
    const T D = U - G;

    // An extra length on a blade whose nose is not narrower than its top drops the taper: the
    // sides then run straight up to the raised top (below), whatever the straight length.
    const bool taperDropped = ext > 0 && L > G && U >= H;
    T a = 0;
    if (G < L) {
        if (straightSides) {
            if (!taperDropped && L - Ls <= e)
                Fail(L"hbSawingToolMeshCreator: with straight sides the straight blade length " + Number(Ls) +
                     L" must be smaller than the blade length " + Number(L) + L".");
            a = taperDropped ? T(0) : Atan((U - H) / (L - Ls));
        } else {
            const T o = H - D;
            const T d = std::sqrt((L - G) * (L - G) + o * o);
            if (std::abs(G / d) > 1)
                Fail(L" Tool can not be constructed. The upper tool width is to small for the choosen tool height. ");
            a = Atan2(-o, L - G) + Asin(G / d);
        }
    }

    hbChainSawBladeDimensions<T> dims;
    dims.halfThickness = t / 2 - off;
    if (!(dims.halfThickness > e))
        Fail(L" Blade thickness is not big enough for the coll det tolernace.");
    const T rho = G - off;
    if (!(rho > e))
        Fail(L"hbSawingToolMeshCreator: the nose radius " + Number(G) +
             L" must be greater than the collision offset " + Number(off) + L".");
    if (!(L - 2 * off > e))
        Fail(L"hbSawingToolMeshCreator: the blade length " + Number(L) +
             L" must be greater than twice the collision offset " + Number(off) + L".");

    dims.noseRadius = G;
    dims.flatHalfWidth = D;
    dims.bottomZ = off;
    if (G >= L) {
        // The arc of radius G - off ends where it reaches the offset top z = L - off.
        dims.arcEndZ = dims.straightEndZ = dims.taperEndZ = L - off;
        dims.topZ = L - off + ext;
        const T q = G - (L - off);
        const T v = std::sqrt(std::max(T(0), rho * rho - q * q));
        a = -ClampedAcos(v / rho);
        dims.upperHalfWidth = dims.arcEndX = dims.lowerHalfWidth = D + v;
    } else {
        dims.arcEndZ = straightSides ? G : G + rho * Sin(a);
        dims.straightEndZ = straightSides ? Ls - off * Tan(a) : dims.arcEndZ;
        dims.taperEndZ = dims.topZ = L - off * Tan((static_cast<T>(halfPi) - a) / 2);
        dims.upperHalfWidth = H - off;
        dims.arcEndX = straightSides ? U - off : D + rho * Cos(a);
        dims.lowerHalfWidth = U - off;
    }
    if (ext > 0 && L > G) {
        dims.topZ = ext + L - off;
        if (taperDropped) {
            straightSides = true;
            dims.arcEndZ = G;
            dims.straightEndZ = dims.taperEndZ = ext + L - off;
            dims.upperHalfWidth = dims.arcEndX = U - off;
        } else {
            dims.taperEndZ = L;
        }
    }
    if (dims.upperHalfWidth < 0 || dims.arcEndX < 0 || dims.flatHalfWidth < 0 || dims.lowerHalfWidth < 0)
        Fail(L" Lower/ upper blade width is not big enough for the coll det tolernace.");
    // Each part of the sides must start where the one below it ends, or its faces turn inside
    // out (a straight length below the nose radius, a top below the taper's end).
    if (!(dims.arcEndZ - dims.bottomZ > e && dims.straightEndZ - dims.arcEndZ >= -e &&
          dims.taperEndZ - dims.straightEndZ >= -e && dims.topZ - dims.taperEndZ >= -e))
        Fail(L"hbSawingToolMeshCreator: the blade's heights do not rise from the nose to the top (bottom " +
             Number(dims.bottomZ) + L", nose arc end " + Number(dims.arcEndZ) + L", straight part end " +
             Number(dims.straightEndZ) + L", taper end " + Number(dims.taperEndZ) + L", top " +
             Number(dims.topZ) + L").");
    blade = dims;

    const T zb = dims.bottomZ, za = dims.arcEndZ, zs = dims.straightEndZ, zt = dims.taperEndZ, zx = dims.topZ;
    const T yT = dims.halfThickness, xu = dims.upperHalfWidth, xa = dims.arcEndX, xb = dims.flatHalfWidth;
    hbMeshBuilder<T> builder(e);
    const FaceWriter<T> face(builder);

    // Lower side faces, and the rest of them with the bottom when the bottom is flat.
    face(P(-xa, -yT, za), P(-xb, -yT, zb), P(xa, -yT, za));
    face(P(-xa, yT, za), P(xa, yT, za), P(-xb, yT, zb));
    if (std::abs(xb) > e) {
        face(P(-xb, -yT, zb), P(xb, -yT, zb), P(xa, -yT, za));
        face(P(-xb, yT, zb), P(xa, yT, za), P(xb, yT, zb));
        face(P(-xb, yT, zb), P(xb, yT, zb), P(xb, -yT, zb));
        face(P(-xb, yT, zb), P(xb, -yT, zb), P(-xb, -yT, zb));
    }

    BuildNoseArcs(G >= L || !straightSides ? a : T(0), rho, builder);

    if (std::abs(za - zs) > e) {
        face(P(-xa, -yT, za), P(xa, -yT, zs), P(-xa, -yT, zs));
        face(P(-xa, -yT, za), P(xa, -yT, za), P(xa, -yT, zs));
        face(P(-xa, yT, za), P(-xa, yT, zs), P(xa, yT, zs));
        face(P(-xa, yT, za), P(xa, yT, zs), P(xa, yT, za));
    }
    if (std::abs(zs - zt) > e) {
        face(P(-xa, -yT, zs), P(xu, -yT, zt), P(-xu, -yT, zt));
        face(P(-xa, -yT, zs), P(xa, -yT, zs), P(xu, -yT, zt));
        face(P(-xa, yT, zs), P(-xu, yT, zt), P(xu, yT, zt));
        face(P(-xa, yT, zs), P(xu, yT, zt), P(xa, yT, zs));
    }
    face(P(-xu, -yT, zx), P(xu, -yT, zx), P(xu, yT, zx));
    face(P(-xu, -yT, zx), P(xu, yT, zx), P(-xu, yT, zx));

    if (std::abs(zs - za) > e) {
        face(P(-xa, yT, za), P(-xa, -yT, za), P(-xa, -yT, zs));
        face(P(-xa, yT, za), P(-xa, -yT, zs), P(-xa, yT, zs));
        face(P(xa, -yT, za), P(xa, yT, za), P(xa, yT, zs));
        face(P(xa, -yT, za), P(xa, yT, zs), P(xa, -yT, zs));
    }
    if (std::abs(zs - zt) > e) {
        face(P(-xa, yT, zs), P(-xa, -yT, zs), P(-xu, -yT, zt));
        face(P(-xa, yT, zs), P(-xu, -yT, zt), P(-xu, yT, zt));
        face(P(xa, -yT, zs), P(xa, yT, zs), P(xu, yT, zt));
        face(P(xa, -yT, zs), P(xu, yT, zt), P(xu, -yT, zt));
    }
    if (std::abs(zt - zx) > e) {
        face(P(-xu, -yT, zt), P(xu, -yT, zx), P(-xu, -yT, zx));
        face(P(-xu, -yT, zt), P(xu, -yT, zt), P(xu, -yT, zx));
        face(P(-xu, yT, zt), P(-xu, yT, zx), P(xu, yT, zx));
        face(P(-xu, yT, zt), P(xu, yT, zx), P(xu, yT, zt));
        face(P(-xu, yT, zt), P(-xu, -yT, zt), P(-xu, -yT, zx));
        face(P(-xu, yT, zt), P(-xu, -yT, zx), P(-xu, yT, zx));
        face(P(xu, -yT, zt), P(xu, yT, zt), P(xu, yT, zx));
        face(P(xu, -yT, zt), P(xu, yT, zx), P(xu, -yT, zx));
    }

    MeshPointer mesh(new hbTMesh<T>(units));
    mesh->WeldFrom(builder);
    bladeMesh = mesh;
}

template <hbCoordinate T>
void hbSawingToolMeshCreator<T>::BuildNoseArcs(T endAngle, T radius, hbMeshBuilder<T>& builder) const {
    using P = hbTPoint3d<T>;
    const T sweep = static_cast<T>(halfPi) + endAngle;
    // Half the angle of a chord whose sagitta is the tolerance; 0 when the tolerance is lost
    // against the radius in T, pi when it exceeds the diameter.
    const T step = ClampedAcos((radius - tolerance) / radius);
    const double count = std::ceil(static_cast<double>(sweep / (2 * step)));
    const std::size_t n = !(count <= maxNoseSegments) ? maxNoseSegments : static_cast<std::size_t>(std::max(count, 2.0));

    const T xb = blade.flatHalfWidth, G = blade.noseRadius, yT = blade.halfThickness;
    std::vector<T> X(n + 1), Z(n + 1);
    for (std::size_t i = 0; i < n; ++i) {
        const T theta = sweep * static_cast<T>(i) / static_cast<T>(n);
        X[i] = xb + radius * Sin(theta);
        Z[i] = G - radius * Cos(theta);
    }
    X[0] = xb;
    Z[0] = blade.bottomZ;
    X[n] = blade.arcEndX;
    Z[n] = blade.arcEndZ;

    const FaceWriter<T> face(builder);
    // Fans closing the arc segments in the side faces: (x -, y -), (x +, y -), (x -, y +),
    // (x +, y +); the first and fourth run against the second and third.
    struct Fan {
        T sign;
        T y;
        bool backwards;
    };
    for (const Fan& fan : {Fan{-1, -yT, true}, Fan{1, -yT, false}, Fan{-1, yT, false}, Fan{1, yT, true}}) {
        const auto p = [&](std::size_t k) { return P(fan.sign * X[k], fan.y, Z[k]); };
        for (std::size_t i = 1; i + 1 <= n; ++i) {
            if (fan.backwards)
                face(p(0), p(i + 1), p(i));
            else
                face(p(0), p(i), p(i + 1));
        }
    }
    // Strips across the thickness: the right arc, then the left one.
    for (std::size_t i = 1; i <= n; ++i) {
        face(P(X[i - 1], yT, Z[i - 1]), P(X[i], yT, Z[i]), P(X[i - 1], -yT, Z[i - 1]));
        face(P(X[i - 1], -yT, Z[i - 1]), P(X[i], yT, Z[i]), P(X[i], -yT, Z[i]));
    }
    for (std::size_t i = 1; i <= n; ++i) {
        face(P(-X[i - 1], yT, Z[i - 1]), P(-X[i - 1], -yT, Z[i - 1]), P(-X[i], yT, Z[i]));
        face(P(-X[i - 1], -yT, Z[i - 1]), P(-X[i], -yT, Z[i]), P(-X[i], yT, Z[i]));
    }
}

template void hbSawingToolMeshCreator<float>::BuildBladeMesh(const hbChainSawTool&);
template void hbSawingToolMeshCreator<double>::BuildBladeMesh(const hbChainSawTool&);
template void hbSawingToolMeshCreator<float>::BuildNoseArcs(float, float, hbMeshBuilder<float>&) const;
template void hbSawingToolMeshCreator<double>::BuildNoseArcs(double, double, hbMeshBuilder<double>&) const;

} // namespace cadcam
