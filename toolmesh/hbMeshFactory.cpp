#include "toolmesh/hbMeshFactory.h"

#include <cmath>

#include "foundation/hbException.h"
#include "mesh/hbMeshErrors.h"
#include "mesh/hbPointOrders.h"
#include "mesh/hbPointWelding.h"

namespace {

using cadcam::hbTPoint3d;

// Coordinates of a point about the axis: the two across it (relative to the axis line) and the
// height along it, in double; (across1, across2, height) is a right-handed frame.
struct AxisFrame {
    int axis;
    double c1;
    double c2;

    template <class T>
    void Split(const hbTPoint3d<T>& p, double& a1, double& a2, double& height) const {
        switch (axis) {
        case 0: // (y, z, x)
            a1 = double(p.y) - c1;
            a2 = double(p.z) - c2;
            height = double(p.x);
            break;
        case 1: // (z, x, y)
            a1 = double(p.z) - c2;
            a2 = double(p.x) - c1;
            height = double(p.y);
            break;
        default: // (x, y, z)
            a1 = double(p.x) - c1;
            a2 = double(p.y) - c2;
            height = double(p.z);
            break;
        }
    }
};

template <class T>
using Points = std::vector<hbTPoint3d<T>>;

// Twice the signed area of the closed silhouette in the (radius, height) plane.
template <class T>
double TwiceSignedArea(const Points<T>& silhouette, const AxisFrame& frame) {
    double sum = 0;
    for (std::size_t i = 0; i + 1 < silhouette.size(); ++i) {
        double a1, a2, h0, b1, b2, h1;
        frame.Split(silhouette[i], a1, a2, h0);
        frame.Split(silhouette[i + 1], b1, b2, h1);
        sum += std::hypot(a1, a2) * h1 - std::hypot(b1, b2) * h0;
    }
    return sum;
}

// True when the ring turns clockwise about the positive axis: the turns from each silhouette
// to the next, measured at the first silhouette's point farthest from the axis, sum to less
// than 0.
template <class T>
bool TurnsClockwise(const hbMeshFactory::SilhouetteVector<T>& silhouettes, const AxisFrame& frame) {
    const Points<T>& first = *silhouettes.front();
    std::size_t far = 0;
    double farthest = -1;
    for (std::size_t i = 0; i < first.size(); ++i) {
        double a1, a2, h;
        frame.Split(first[i], a1, a2, h);
        if (std::hypot(a1, a2) > farthest) {
            farthest = std::hypot(a1, a2);
            far = i;
        }
    }
    double turn = 0;
    for (std::size_t k = 0; k < silhouettes.size(); ++k) {
        double a1, a2, b1, b2, h;
        frame.Split((*silhouettes[k])[far], a1, a2, h);
        frame.Split((*silhouettes[(k + 1) % silhouettes.size()])[far], b1, b2, h);
        turn += a1 * b2 - a2 * b1;
    }
    return turn < 0;
}

template <class T>
T Distance(const hbTPoint3d<T>& a, const hbTPoint3d<T>& b) {
    const T dx = a.x - b.x;
    const T dy = a.y - b.y;
    const T dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Triangles as corner indices, kept or dropped by the rules of hbMeshBuilder: dropped when two
// corners lie within the tolerance on every axis, 3514 for a coordinate beyond the builder's
// limit, dropped when every component of (p3 - p2) x (p1 - p2) is below the area limit. The
// normal is that cross product, as hbMeshBuilder::AddTriangle stores it.
template <class T>
struct RingTriangles {
    using Builder = cadcam::hbMeshBuilder<T>;
    using Triangle = typename Builder::Triangle;

    double tolerance;
    std::vector<Triangle> triangles;

    explicit RingTriangles(double t) : tolerance(t) {}

    static bool IsBeyondLimit(const hbTPoint3d<T>& p) {
        return std::fabs(p.x) > Builder::infinityLimit || std::fabs(p.y) > Builder::infinityLimit ||
               std::fabs(p.z) > Builder::infinityLimit;
    }

    void Add(uint32_t a, uint32_t b, uint32_t c, const hbTPoint3d<T>& p1, const hbTPoint3d<T>& p2,
             const hbTPoint3d<T>& p3) {
        using cadcam::ArePointsWithinTolerance;
        if (ArePointsWithinTolerance(p1, p2, tolerance) || ArePointsWithinTolerance(p2, p3, tolerance) ||
            ArePointsWithinTolerance(p3, p1, tolerance))
            return;
        if (IsBeyondLimit(p1) || IsBeyondLimit(p2) || IsBeyondLimit(p3))
            cadcam::ThrowMeshInfinityPoints();
        const hbTPoint3d<T> area = Cross(p3 - p2, p1 - p2);
        if (std::fabs(area.x) < Builder::areaLimit && std::fabs(area.y) < Builder::areaLimit &&
            std::fabs(area.z) < Builder::areaLimit)
            return;
        triangles.push_back(Triangle{{a, b, c}, area});
    }
};

// Gives the mesh the welded points that the kept triangles use and the triangles renumbered,
// exactly as WeldFrom of a builder holding those triangles would: WeldPoints decides by
// coordinates only, so a point used by several triangles is welded once; a point with a NaN
// coordinate, which welding never joins, is taken once per use, as the builder would hold it.
template <class T, class PointAt>
void WeldInto(cadcam::hbContainerMesh<T>& mesh, RingTriangles<T>& kept, const PointAt& pointAt, uint32_t pointCount,
              T tolerance) {
    constexpr uint32_t unused = UINT32_MAX;
    std::vector<uint32_t> slot(pointCount, unused);
    Points<T> used;
    used.reserve(pointCount);
    for (auto& triangle : kept.triangles) {
        for (uint32_t& vertex : triangle.vertexIndices) {
            const hbTPoint3d<T>& p = pointAt(vertex);
            if (std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z)) {
                vertex = uint32_t(used.size());
                used.push_back(p);
                continue;
            }
            if (slot[vertex] == unused) {
                slot[vertex] = uint32_t(used.size());
                used.push_back(p);
            }
            vertex = slot[vertex];
        }
    }
    cadcam::hbWeldedPoints<T> welded = cadcam::WeldPoints(used, tolerance);
    for (auto& triangle : kept.triangles)
        for (uint32_t& vertex : triangle.vertexIndices)
            vertex = welded.remap[vertex];
    mesh.SetData(typename cadcam::hbContainerMesh<T>::PointPointer(new Points<T>(std::move(welded.points))),
                 typename cadcam::hbContainerMesh<T>::TrianglePointer(
                     new typename cadcam::hbContainerMesh<T>::TriangleVector(std::move(kept.triangles))));
}

} // namespace

template <cadcam::hbCoordinate T>
hbMeshFactory::MeshPointer<T> hbMeshFactory::CreateMesh(measures::hbUnitSystem units,
                                                        const PolyLineList<T>& silhouettes, bool reverse,
                                                        unsigned caps, const int& axis, T c1, T c2) {
    SilhouetteVector<T> copies;
    copies.reserve(silhouettes.size());
    for (const auto& polyLine : silhouettes) {
        const Points<T>& points = polyLine->GetPoints();
        Silhouette<T> copy(new Points<T>());
        copy->reserve(points.size());
        copy->insert(copy->end(), points.begin(), points.end());
        copies.push_back(copy);
    }
    return BuildMesh(units, copies, reverse, caps, axis, c1, c2);
}

template <cadcam::hbCoordinate T>
hbMeshFactory::MeshPointer<T> hbMeshFactory::BuildMesh(measures::hbUnitSystem units,
                                                       const SilhouetteVector<T>& silhouettes, bool reverse,
                                                       unsigned caps, const int& axis, T c1, T c2) {
    const T eps = tolerance<T>;
    MeshPointer<T> result(new cadcam::hbContainerMesh<T>(units, eps));
    ValidateSilhouttes(silhouettes);

    const Points<T>& first = *silhouettes.front();
    const std::size_t n = first.size();
    if (n < 2)
        return result;
    const hbTPoint3d<T>& F = first.front();
    const hbTPoint3d<T>& L = first.back();
    hbTPoint3d<T> startCentre;
    hbTPoint3d<T> endCentre;
    bool runsDown;
    switch (axis) {
    case 0:
        startCentre = {F.x, c1, c2};
        endCentre = {L.x, c1, c2};
        runsDown = F.x > L.x;
        break;
    case 1:
        startCentre = {c1, F.y, c2};
        endCentre = {c1, L.y, c2};
        runsDown = F.y > L.y;
        break;
    default:
        startCentre = {c1, c2, F.z};
        endCentre = {c1, c2, L.z};
        runsDown = F.z > L.z;
        break;
    }
    const AxisFrame frame{axis, double(c1), double(c2)};
    // A closed profile has no direction along the axis: its loop direction decides.
    if (!(Distance(F, L) > eps))
        runsDown = TwiceSignedArea(first, frame) < 0;
    const bool keep = (runsDown != TurnsClockwise(silhouettes, frame)) != reverse;

    // The triangles are collected as corner indices into the ring's points (silhouette k,
    // point i at k n + i) followed by the two cap centres, and checked with the mesh builder's
    // rules; only the points that kept triangles use are welded.
    const std::size_t S = silhouettes.size();
    const uint32_t startIndex = uint32_t(S * n);
    const uint32_t endIndex = startIndex + 1;
    auto pointAt = [&](uint32_t index) -> const hbTPoint3d<T>& {
        if (index == startIndex)
            return startCentre;
        if (index == endIndex)
            return endCentre;
        return (*silhouettes[index / n])[index % n];
    };
    RingTriangles<T> kept{double(eps)};
    kept.triangles.reserve(S * (2 * (n - 1) + 2));
    auto add = [&](uint32_t a, uint32_t b, uint32_t c) {
        if (keep)
            kept.Add(a, b, c, pointAt(a), pointAt(b), pointAt(c));
        else
            kept.Add(a, c, b, pointAt(a), pointAt(c), pointAt(b));
    };
    for (std::size_t k = 0; k < S; ++k) {
        const uint32_t cur = uint32_t(k * n);
        const uint32_t next = uint32_t(((k + 1) % S) * n);
        if (caps & 1u)
            add(startIndex, cur, next);
        for (uint32_t i = 0; i + 2 < n; ++i) {
            add(cur + i, cur + i + 1, next + i);
            add(next + i, cur + i + 1, next + i + 1);
        }
        const uint32_t j = uint32_t(n - 2);
        add(cur + j, cur + j + 1, next + j);
        if (Distance(pointAt(cur + j + 1), pointAt(next + j + 1)) > eps) {
            add(next + j, cur + j + 1, next + j + 1);
            if (caps & 2u)
                add(endIndex, next + j + 1, cur + j + 1);
        }
    }
    if (kept.triangles.empty())
        return result;
    WeldInto(*result, kept, pointAt, endIndex + 1, eps);
    return result;
}

template <cadcam::hbCoordinate T>
void hbMeshFactory::ValidateSilhouttes(const SilhouetteVector<T>& silhouettes) {
    if (silhouettes.size() < 2)
        throw misc::hbException(0, L"hbMeshFactory::ValidateSilhouttes -> Profile list must contain at least two "
                                   L"profiles!");
    const std::size_t n = silhouettes.front()->size();
    if (n == 0)
        throw misc::hbException(0, L"hbMeshFactory::ValidateSilhouttes -> Profiles must not be empty!");
    for (const Silhouette<T>& silhouette : silhouettes) {
        if (silhouette->size() != n)
            throw misc::hbException(0, L"hbMeshFactory::ValidateSilhouttes -> All profiles must contain the same "
                                       L"number of points!");
    }
}

template <cadcam::hbCoordinate T>
void hbMeshFactory::AddOrientedTriangle(const hbTPoint3d<T>& p1, const hbTPoint3d<T>& p2, const hbTPoint3d<T>& p3,
                                        cadcam::hbMeshBuilder<T>& builder, bool keep) {
    if (keep)
        builder.AddTriangle(p1, p2, p3);
    else
        builder.AddTriangle(p1, p3, p2);
}

HB_MESH_FACTORY_INSTANCES(, float)
HB_MESH_FACTORY_INSTANCES(, double)
