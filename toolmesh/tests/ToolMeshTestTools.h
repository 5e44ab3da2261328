#pragma once
// Tools, holders and arbors for the tool mesh tests, and the checks their meshes must pass.
// Revolved holders and arbors: a cylindrical arbor of diameter 20 and height 40 and a
// cylindrical holder of diameter 40 and height 60; mesh ("STL") ones: closed boxes of the same
// widths and heights standing on z = 0 (millimetres).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "contour/hbRevolveProfileSrv.h"
#include "mesh/hbMeshBuilder.h"
#include "mesh/hbTMesh.h"
#include "mesh/tests/support/hbMeshValidation.h"
#include "tools/parts/hbCylindricalToolParts.h"
#include "tools/revolved/hbBullMill.h"
#include "tools/revolved/hbEndMill.h"
#include "tools/revolved/hbSpherMill.h"
#include "tools/solids/hbMeshSolidDefinition.h"

namespace toolmeshtest {

// The drawing tolerance of the tool view.
constexpr double drawingTolerance = 0.0047589;

// A closed box [-w/2, w/2]^2 x [0, h], triangles facing outwards.
inline cadcam::hbTMesh<double> BoxMesh(double w, double h, measures::hbUnitSystem units = 1) {
    using P = cadcam::hbTPoint3d<double>;
    const double a = w / 2;
    const std::array<P, 8> c = {P(-a, -a, 0), P(a, -a, 0), P(a, a, 0), P(-a, a, 0),
                                P(-a, -a, h), P(a, -a, h), P(a, a, h), P(-a, a, h)};
    // Quads counterclockwise seen from outside.
    const int quads[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    cadcam::hbMeshBuilder<double> builder(1e-12);
    for (const auto& q : quads) {
        builder.AddTriangle(c[q[0]], c[q[1]], c[q[2]]);
        builder.AddTriangle(c[q[0]], c[q[2]], c[q[3]]);
    }
    cadcam::hbTMesh<double> mesh(units);
    mesh.WeldFrom(builder);
    return mesh;
}

struct Parts {
    cadcam::hbHolderDefinition<double> holder;
    cadcam::hbArborDefinition<double> arbor;
};

inline Parts RevolvedParts() {
    return {cadcam::CreateCylindricalHolder(40, 60, 1), cadcam::CreateCylindricalArbor(20, 40, 1)};
}
inline Parts MeshParts() {
    return {cadcam::hbHolderDefinition<double>(cadcam::hbMeshSolidDefinition<double>(BoxMesh(40, 60))),
            cadcam::hbArborDefinition<double>(cadcam::hbMeshSolidDefinition<double>(BoxMesh(20, 40)))};
}

// A mesh holder on a revolved arbor.
inline Parts MixedParts() {
    return {cadcam::hbHolderDefinition<double>(cadcam::hbMeshSolidDefinition<double>(BoxMesh(40, 60))),
            cadcam::CreateCylindricalArbor(20, 40, 1)};
}

inline std::shared_ptr<const cadcam::hbRevolvedTool> EndMill(double d, double lc, double lt, const Parts& parts) {
    return std::make_shared<const cadcam::hbEndMill>(d, parts.holder, lt, lc, parts.arbor, 1);
}
inline std::shared_ptr<const cadcam::hbRevolvedTool> BullMill(double d, double r, double lc, double lt,
                                                              const Parts& parts) {
    return std::make_shared<const cadcam::hbBullMill>(d, parts.holder, lt, lc, parts.arbor, r, 1);
}
inline std::shared_ptr<const cadcam::hbRevolvedTool> SpherMill(double d, double lc, double lt, const Parts& parts) {
    return std::make_shared<const cadcam::hbSpherMill>(d, parts.holder, lt, lc, parts.arbor, 1);
}

// Closed forms of the volumes: a cylinder, a ball-ended cylinder of radius R and height h
// (h >= R), and a bull-nosed cylinder (corner radius r, h >= r).
inline double Cylinder(double radius, double height) { return std::numbers::pi * radius * radius * height; }
inline double BallEnded(double radius, double height) {
    return Cylinder(radius, height - radius) + 2.0 / 3.0 * std::numbers::pi * radius * radius * radius;
}
inline double BullNosed(double radius, double r, double height) {
    const double a = radius - r;
    return Cylinder(radius, height - r) +
           std::numbers::pi * (a * a * r + a * std::numbers::pi * r * r / 2 + 2.0 / 3.0 * r * r * r);
}

// The (radius, height) points of a 3D profile that lies in the XZ plane.
template <class T>
std::vector<std::array<double, 2>> RadiusHeight(const cadcam::hb3dPolyLine<T>& profile) {
    std::vector<std::array<double, 2>> points;
    for (const auto& p : profile.GetPoints())
        points.push_back({double(p.x), double(p.z)});
    return points;
}

// The volume of the ring that the revolve service makes of the profile at the tolerance.
template <class T>
double RingVolume(const misc::hbAutoPointer<cadcam::hb3dPolyLine<T>>& profile, double tolerance) {
    const int n = cadcam::hbRevolveProfileSrv<T>(static_cast<T>(tolerance)).GetStepCount(profile, 2);
    return meshtest::RevolvedRingVolume(RadiusHeight(*profile), n);
}

// Expected extents of a mesh: x and y within [-radius, radius], z within [zLow, zHigh].
struct Extent {
    double radius;
    double zLow;
    double zHigh;
};

template <class T>
void ExpectBox(const cadcam::hbTMesh<T>& mesh, const Extent& extent, double within, const std::string& name) {
    const auto& box = mesh.GetBoundingBox();
    EXPECT_NEAR(box.min.x, -extent.radius, within) << name;
    EXPECT_NEAR(box.max.x, extent.radius, within) << name;
    EXPECT_NEAR(box.max.y, extent.radius, within) << name;
    EXPECT_NEAR(box.min.y, -extent.radius, within) << name;
    EXPECT_NEAR(box.min.z, extent.zLow, within) << name;
    EXPECT_NEAR(box.max.z, extent.zHigh, within) << name;
}

} // namespace toolmeshtest
