/*
 * Checks the meshes that CreateMesh builds from a ring of silhouettes, each a copy of one (radius,
 * height) profile turned about an axis. Ring makes the silhouettes, and two shared tables of
 * profiles and axes feed the templated checks for double and float. One check judges the result by
 * topology and signed volume; the other demands the same points and triangles as BuilderReference,
 * which spells out the strips triangle by triangle. The remaining tests cover the direction of the
 * profile, rings from the revolve service, the choice of diagonal, one-point profiles, the errors
 * for bad rings and the corner swap itself.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "contour/hbRevolveProfileSrv.h"
#include "mesh/hbMeshBuilder.h"
#include "mesh/tests/MeshTestHelpers.h"
#include "mesh/tests/support/hbMeshValidation.h"
#include "toolmesh/hbMeshFactory.h"

namespace {

using meshtest::ErrorOf;
using Profile = std::vector<std::array<double, 2>>; // (radius, height)

template <class T>
using PolyLineList = hbMeshFactory::PolyLineList<T>;

// One silhouette every 10 degrees. The expected volumes are computed for the same number of sides,
// so the ring and the expectation must change together.
constexpr int ringSize = 36;

// The profile revolved into n silhouettes about the axis of the selector through (c1, c2),
// turning counterclockwise about the positive axis, or clockwise.
template <class T>
PolyLineList<T> Ring(const Profile& profile, int axis, double c1, double c2, bool clockwise, int n = ringSize) {
    PolyLineList<T> ring;
    for (int k = 0; k < n; ++k) {
        // The angle stops one step short of a full turn: with n = 36 the last silhouette stands at
        // 350 degrees. The first silhouette is not repeated, so whoever joins the strips has to
        // wrap from the last to the first.
        const double a = (clockwise ? -2 : 2) * std::numbers::pi * k / n;
        misc::hbAutoPointer<cadcam::hb3dPolyLine<T>> silhouette(new cadcam::hb3dPolyLine<T>());
        for (const auto& [r, h] : profile) {
            // Right-handed frames (across1, across2, height): (y, z, x), (z, x, y), (x, y, z).
            const double u = r * std::cos(a);
            const double v = r * std::sin(a);
            cadcam::hbTPoint3d<double> p;
            // Selector 0 is X and 1 is Y; every other value, such as the 7 in axisCases, falls
            // through to Z.
            if (axis == 0)
                p = {h, c1 + u, c2 + v};
            else if (axis == 1)
                p = {c1 + v, h, c2 + u};
            else
                p = {c1 + u, c2 + v, h};
            // The trigonometry is done in double and each coordinate is rounded once, here. A
            // point of radius 0 lands on the same coordinates in every silhouette, because u and v
            // are then zero at every angle.
            silhouette->GetPoints().push_back({T(p.x), T(p.y), T(p.z)});
        }
        ring.push_back(silhouette);
    }
    return ring;
}

Profile Reversed(Profile profile) { return Profile(profile.rbegin(), profile.rend()); }

// The profile as the closed polygon that the revolved surface bounds: open profiles are closed
// along the axis.
Profile Bounded(Profile profile, bool closed) {
    if (!closed) {
        // The end is closed before the start, so the added points continue the walk round the
        // polygon: {1, 0}, {1, 2} becomes {1, 0}, {1, 2}, {0, 2}, {0, 0}. Swapping the two steps
        // would make the outline cross itself.
        if (profile.back()[0] != 0)
            profile.push_back({0, profile.back()[1]});
        if (profile.front()[0] != 0)
            profile.push_back({0, profile.front()[1]});
    }
    return profile;
}

struct FactoryCase {
    std::string name;
    Profile profile;
    // True when the last point repeats the first, so that the profile is a loop of its own and
    // Bounded leaves it as it is.
    bool closed;
    // Bit 1 caps the start of the profile and bit 2 its end, so 3 asks for both and 2 for the end
    // alone.
    unsigned caps;
    std::size_t boundaryLoops; // of the outward surface
};

// An end leaves a boundary loop only if it is off the axis and has no cap. The profile from {1, 0}
// to {1, 2} thus has two loops with caps 0 and one with caps 2, while a profile with both ends on
// the axis is closed even without caps.
const std::vector<FactoryCase> factoryCases = {
    {"open, both ends on the axis", {{0, 0}, {1, 0}, {1, 2}, {0, 2}}, false, 3, 0},
    {"open, both ends on the axis, no caps", {{0, 0}, {1, 0}, {1, 2}, {0, 2}}, false, 0, 0},
    {"open, both ends off the axis, two points", {{1, 0}, {1, 2}}, false, 3, 0},
    {"open, start on the axis, end off it", {{0, 0}, {1, 0}, {1.5, 2}}, false, 3, 0},
    {"open, start off the axis, end on it", {{1, 0}, {1, 2}, {0, 3}}, false, 3, 0},
    {"open, running down", {{0, 3}, {1, 2}, {2, 1}, {0.5, 0}}, false, 3, 0},
    {"open, both ends off the axis, no caps", {{1, 0}, {2, 1}, {1, 2}}, false, 0, 2},
    {"open, end cap only", {{1, 0}, {2, 1}, {1, 2}}, false, 2, 1},
    {"closed ring, counterclockwise", {{1, 0}, {2, 0}, {2, 1}, {1.5, 2}, {1, 0}}, true, 0, 0},
    {"closed ring, clockwise", {{1, 0}, {1.5, 2}, {2, 1}, {2, 0}, {1, 0}}, true, 0, 0},
};

struct AxisCase {
    int selector;
    // The axis position is given in coordinate order, skipping the axis itself: (y, z) for X, (x,
    // z) for Y and (x, y) for Z. The case {1, -2, 0.25} therefore puts the Y axis at x = -2, z =
    // 0.25.
    double c1;
    double c2;
    bool clockwise;
};

const std::vector<AxisCase> axisCases = {
    {2, 0, 0, false}, {7, 0.5, -3, false}, {0, 1, 2, false}, {1, -2, 0.25, false}, {2, 0, 0, true}, {1, 0, 0, true},
};

// Runs ten profiles over six axes in both orientations, 120 meshes for each T. The error bound is
// relative to the expected volume, so that it suits large and small solids alike.
template <class T>
void CheckFactoryCases(double relativeVolumeError) {
    for (const FactoryCase& c : factoryCases) {
        for (const AxisCase& axis : axisCases) {
            for (bool reverse : {false, true}) {
                const std::string name = c.name + ", axis " + std::to_string(axis.selector) +
                                         (axis.clockwise ? ", clockwise ring" : "") + (reverse ? ", reversed" : "");
                // CreateMesh is not told which way the ring turns. Clockwise rings must still give
                // the same outward surface, so their sense has to be found from the points and the
                // axis position.
                const auto mesh = hbMeshFactory::CreateMesh<T>(measures::metric, Ring<T>(c.profile, axis.selector,
                                                                                         axis.c1, axis.c2,
                                                                                         axis.clockwise),
                                                               reverse, c.caps, axis.selector, T(axis.c1),
                                                               T(axis.c2));
                EXPECT_EQ(mesh->GetTolerance(), hbMeshFactory::tolerance<T>) << name;
                EXPECT_EQ(mesh->GetUnitSystem(), measures::metric) << name;
                const meshtest::hbMeshValidationReport report = meshtest::ValidateMesh(*mesh);
                // Reversed meshes face inwards: validate their mirror image's verdict by hand.
                if (!reverse) {
                    meshtest::ExpectValidReport(report, name, 1, c.boundaryLoops);
                } else {
                    EXPECT_EQ(report.BadEdges(), 0u) << name;
                    EXPECT_EQ(report.BoundaryLoops(), c.boundaryLoops) << name;
                }
                // A volume is compared only where the surface has no boundary. It is the volume of
                // the 36-sided solid, not of the smooth one: a cylinder of radius 1 and height 2
                // gives 36 * sin(10 degrees) = 6.2513 rather than 6.2832. Reversed meshes must
                // give the same amount with a negative sign.
                if (c.boundaryLoops == 0) {
                    const double expected =
                        meshtest::RevolvedRingVolume(Bounded(c.profile, c.closed), ringSize) * (reverse ? -1 : 1);
                    EXPECT_NEAR(report.Volume(), expected, relativeVolumeError * std::fabs(expected)) << name;
                }
            }
        }
    }
}

// The strips handed to a mesh builder one triangle at a time, welded by WeldFrom.
template <class T>
cadcam::hbContainerMesh<T> BuilderReference(const PolyLineList<T>& ring, bool keep, unsigned caps,
                                            const cadcam::hbTPoint3d<T>& startCentre,
                                            const cadcam::hbTPoint3d<T>& endCentre) {
    cadcam::hbMeshBuilder<T> builder(hbMeshFactory::tolerance<T>);
    // The vector gives the indexed access that the wrap from the last silhouette to the first
    // relies on.
    const std::vector<misc::hbAutoPointer<cadcam::hb3dPolyLine<T>>> silhouettes(ring.begin(), ring.end());
    const std::size_t n = silhouettes.front()->GetPoints().size();
    for (std::size_t k = 0; k < silhouettes.size(); ++k) {
        const auto& cur = silhouettes[k]->GetPoints();
        const auto& next = silhouettes[(k + 1) % silhouettes.size()]->GetPoints();
        // The order in which triangles are added matters, since the caller compares whole lists of
        // points and triangles: start cap, strip from start to end, then end cap, for one
        // silhouette after the other.
        if (caps & 1u)
            hbMeshFactory::AddOrientedTriangle(startCentre, cur[0], next[0], builder, keep);
        for (std::size_t i = 0; i + 1 < n; ++i) {
            // Each quad is cut from cur[i + 1] to next[i], and both halves wind the same way, so a
            // single keep flag orients the whole strip.
            hbMeshFactory::AddOrientedTriangle(cur[i], cur[i + 1], next[i], builder, keep);
            // Only the last quad can fail this test. If the profile ends on the axis, cur[n - 1]
            // and next[n - 1] coincide and the second half of that quad would have no area.
            if (i + 2 < n || Length(cur[n - 1] - next[n - 1]) > hbMeshFactory::tolerance<T>)
                hbMeshFactory::AddOrientedTriangle(next[i], cur[i + 1], next[i + 1], builder, keep);
        }
        // The corners run next before cur, the reverse of the start cap, so that the two caps face
        // opposite ways. An end on the axis leaves no hole to cap.
        if ((caps & 2u) && Length(cur[n - 1] - next[n - 1]) > hbMeshFactory::tolerance<T>)
            hbMeshFactory::AddOrientedTriangle(endCentre, next[n - 1], cur[n - 1], builder, keep);
    }
    cadcam::hbContainerMesh<T> mesh(measures::metric, hbMeshFactory::tolerance<T>);
    mesh.WeldFrom(builder);
    return mesh;
}

// All rings here turn counterclockwise about Z, so the expected winding depends only on the
// profile and on reverse.
template <class T>
void CheckAgainstTheBuilder() {
    for (const FactoryCase& c : factoryCases) {
        for (bool reverse : {false, true}) {
            const std::string name = c.name + (reverse ? ", reversed" : "");
            const PolyLineList<T> ring = Ring<T>(c.profile, 2, 0.5, -1, false, 12);
            const auto mesh = hbMeshFactory::CreateMesh<T>(measures::metric, ring, reverse, c.caps, 2, T(0.5), T(-1));
            const auto& first = ring.front()->GetPoints();
            // The winding the factory chose, read from its first triangle against the builder's.
            const bool runsDown = c.closed ? false : first.front().z > first.back().z;
            // Shoelace sum over (radius, height), positive for a counterclockwise loop. The closed
            // profiles repeat their first point, so no closing term is needed: the
            // counterclockwise ring of the table sums to 2.5 and the clockwise one to -2.5.
            double twiceArea = 0;
            for (std::size_t i = 0; i + 1 < c.profile.size(); ++i)
                twiceArea += c.profile[i][0] * c.profile[i + 1][1] - c.profile[i + 1][0] * c.profile[i][1];
            const bool clockwiseLoop = c.closed && twiceArea < 0;
            // For a profile running up, the triangle (cur[i], cur[i + 1], next[i]) faces the axis:
            // from {1, 0, 0} the edges go up and counterclockwise, and their cross product points
            // to negative x. Such profiles need the swap, so keep is false unless reverse is set;
            // running down or a clockwise loop turns this round.
            const bool keep = (runsDown || clockwiseLoop) != reverse;
            const auto reference = BuilderReference<T>(ring, keep, c.caps, {T(0.5), T(-1), first.front().z},
                                                       {T(0.5), T(-1), first.back().z});
            EXPECT_EQ(mesh->GetPoints(), reference.GetPoints()) << name;
            EXPECT_EQ(mesh->GetTriangles(), reference.GetTriangles()) << name;
        }
    }
}

TEST(MeshFactory, TheMeshIsWhatTheMeshBuilderAndWeldFromMakeOfTheStrips) {
    CheckAgainstTheBuilder<double>();
    CheckAgainstTheBuilder<float>();
}

TEST(MeshFactory, RingsAreClosedOutwardAndEncloseTheRevolvedVolumeDouble) { CheckFactoryCases<double>(1e-9); }

TEST(MeshFactory, RingsAreClosedOutwardAndEncloseTheRevolvedVolumeFloat) { CheckFactoryCases<float>(1e-5); }

TEST(MeshFactory, TheWindingDoesNotDependOnTheDirectionOfAnOpenProfile) {
    const Profile up = {{0, 0}, {1, 0}, {2, 1}, {0, 2}};
    const auto a = hbMeshFactory::CreateMesh<double>(measures::metric, Ring<double>(up, 2, 0, 0, false), false, 3, 2,
                                                     0, 0);
    const auto b = hbMeshFactory::CreateMesh<double>(measures::metric, Ring<double>(Reversed(up), 2, 0, 0, false),
                                                     false, 3, 2, 0, 0);
    const double va = meshtest::ExpectClosedOutwardMesh(*a, "up").Volume();
    const double vb = meshtest::ExpectClosedOutwardMesh(*b, "down").Volume();
    EXPECT_NEAR(va, vb, 1e-12 * va);
}

TEST(MeshFactory, RevolvedProfilesOfTheRevolveServiceFaceOutwardsAboutEveryAxis) {
    // The service turns counterclockwise about X and Z and clockwise about Y; its axis codes
    // are 0 (X), 2 (Z) and any other (Y), the factory's 0 (X), 1 (Y) and any other (Z).
    struct Case {
        int serviceAxis;
        int factoryAxis;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 2}}) {
        misc::hbAutoPointer<cadcam::hb3dPolyLine<double>> profile(new cadcam::hb3dPolyLine<double>());
        // A drill-like profile: tip on the axis, radius 3, up to height 10, closed to the axis.
        for (const auto& [r, h] : Profile{{0, 0}, {3, 2}, {3, 10}, {0, 10}}) {
            if (c.serviceAxis == 0)
                profile->GetPoints().push_back({h, r, 0});
            else
                profile->GetPoints().push_back({r, h, 0});
        }
        PolyLineList<double> ring;
        cadcam::hbRevolveProfileSrv<double>(0.01).Revolve(profile, ring, true, c.serviceAxis, false);
        const auto mesh = hbMeshFactory::CreateMesh<double>(measures::inch, ring, false, 3, c.factoryAxis, 0, 0);
        const std::string name = "service axis " + std::to_string(c.serviceAxis);
        const double volume = meshtest::ExpectClosedOutwardMesh(*mesh, name).Volume();
        // The service decides how many silhouettes it makes, so the number of sides is taken from
        // the ring it returned.
        const double expected =
            meshtest::RevolvedRingVolume({{0, 0}, {3, 2}, {3, 10}, {0, 10}}, int(ring.size()));
        EXPECT_NEAR(volume, expected, 1e-9 * expected) << name;
        EXPECT_EQ(mesh->GetUnitSystem(), measures::inch);
    }
}

TEST(MeshFactory, StripsSplitAlongTheDiagonalFromTheNextPointToTheNextSilhouette) {
    // Two silhouettes of three points: two strips of two quads each, the second covering the
    // band of the first with the other diagonal; the mesh builder welds them into 6 points.
    PolyLineList<double> ring;
    for (double y : {0.0, 1.0}) {
        misc::hbAutoPointer<cadcam::hb3dPolyLine<double>> s(new cadcam::hb3dPolyLine<double>());
        s->GetPoints() = {{1, y, 0}, {1, y, 1}, {1, y, 2}};
        ring.push_back(s);
    }
    // With two silhouettes the wrap makes a second strip from y = 1 back to y = 0. That gives 2
    // strips * 2 quads * 2 triangles = 8, with no caps, and the first four belong to the strip
    // tested below.
    const auto mesh = hbMeshFactory::CreateMesh<double>(measures::metric, ring, false, 0, 2, 0, 0);
    ASSERT_EQ(mesh->GetPoints().size(), 6u);
    ASSERT_EQ(mesh->GetTriangleCount(), 8u);
    // Every triangle of the first strip has the diagonal (cur[i + 1], next[i]): a corner at
    // z = i + 1 on y = 0 and one at z = i on y = 1.
    for (std::size_t t = 0; t < 4; ++t) {
        bool diagonal = false;
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b) {
                const auto p = mesh->GetTriangleVertex(t, a);
                const auto q = mesh->GetTriangleVertex(t, b);
                // All ordered pairs of corners are tried, so neither the winding nor the corner a
                // triangle starts with affects the result. The other diagonal would join z = i on
                // y = 0 to z = i + 1 on y = 1 and fail here.
                diagonal = diagonal || (p.y == 0 && q.y == 1 && p.z == q.z + 1);
            }
        EXPECT_TRUE(diagonal) << "triangle " << t;
    }
}

TEST(MeshFactory, SinglePointSilhouettesGiveAnEmptyMesh) {
    PolyLineList<float> ring = Ring<float>({{1, 0}}, 2, 0, 0, false, 10);
    // Both caps are requested, yet a profile without any segment must give neither points nor
    // triangles.
    const auto mesh = hbMeshFactory::CreateMesh<float>(measures::metric, ring, false, 3, 2, 0, 0);
    EXPECT_TRUE(mesh->GetPoints().empty());
    EXPECT_EQ(mesh->GetTriangleCount(), 0u);
}

TEST(MeshFactory, BadRingsRaiseTheValidationMessagesInOrder) {
    const std::pair<int32_t, std::wstring> tooFew{
        0, L"hbMeshFactory::ValidateSilhouttes -> Profile list must contain at least two profiles!"};
    const std::pair<int32_t, std::wstring> empty{0,
                                                 L"hbMeshFactory::ValidateSilhouttes -> Profiles must not be empty!"};
    const std::pair<int32_t, std::wstring> unequal{
        0, L"hbMeshFactory::ValidateSilhouttes -> All profiles must contain the same number of points!"};
    auto build = [](const PolyLineList<double>& ring) {
        return [ring] { hbMeshFactory::CreateMesh<double>(measures::metric, ring, false, 3, 2, 0, 0); };
    };
    const Profile profile = {{0, 0}, {1, 0}, {1, 1}};
    EXPECT_EQ(ErrorOf(build({})), tooFew);
    EXPECT_EQ(ErrorOf(build(Ring<double>(profile, 2, 0, 0, false, 1))), tooFew);

    PolyLineList<double> emptyFirst = Ring<double>(profile, 2, 0, 0, false, 3);
    emptyFirst.front()->GetPoints().clear();
    EXPECT_EQ(ErrorOf(build(emptyFirst)), empty);

    PolyLineList<double> shortLast = Ring<double>(profile, 2, 0, 0, false, 3);
    shortLast.back()->GetPoints().pop_back();
    EXPECT_EQ(ErrorOf(build(shortLast)), unequal);
    // The count test comes after the empty test: an empty first silhouette wins.
    emptyFirst.back()->GetPoints().pop_back();
    EXPECT_EQ(ErrorOf(build(emptyFirst)), empty);

    PolyLineList<double> withNull = Ring<double>(profile, 2, 0, 0, false, 3);
    withNull.back() = misc::hbAutoPointer<cadcam::hb3dPolyLine<double>>();
    EXPECT_EQ(ErrorOf(build(withNull)), meshtest::nullPointer);

    PolyLineList<float> huge = Ring<float>(profile, 2, 0, 0, false, 10);
    // The value is still finite, as the largest float is about 3.4e38, so the error has to come
    // from a limit below that and not from a stored infinity.
    huge.front()->GetPoints()[2].z = 3.1e38f;
    EXPECT_EQ(ErrorOf([&] { hbMeshFactory::CreateMesh<float>(measures::metric, huge, false, 3, 2, 0, 0); }),
              meshtest::infinityPoints);

    // Only the error code is compared here, not the message.
    EXPECT_EQ(ErrorOf([&] { hbMeshFactory::CreateMesh<double>(measures::hbUnitSystem(5), Ring<double>(profile, 2, 0, 0,
                                                                                                  false),
                                                               false, 3, 2, 0, 0); })
                  .first,
              2141);
}

TEST(MeshFactory, AddOrientedTriangleKeepsOrSwapsTheLastTwoCorners) {
    cadcam::hbMeshBuilder<double> builder(1e-12);
    const cadcam::hbTPoint3d<double> a{0, 0, 0}, b{1, 0, 0}, c{0, 1, 0};
    hbMeshFactory::AddOrientedTriangle(a, b, c, builder, true);
    hbMeshFactory::AddOrientedTriangle(a, b, c, builder, false);
    const auto& p = builder.GetPoints();
    // The builder keeps three corners per triangle without merging equal ones, so the second
    // triangle occupies p[3] to p[5] and its swapped corners are p[4] and p[5].
    ASSERT_EQ(p.size(), 6u);
    EXPECT_EQ(p[1], b);
    EXPECT_EQ(p[2], c);
    EXPECT_EQ(p[4], c);
    EXPECT_EQ(p[5], b);
    EXPECT_GT(builder.GetTriangles()[0].normal.z, 0);
    EXPECT_LT(builder.GetTriangles()[1].normal.z, 0);
}

} // namespace
