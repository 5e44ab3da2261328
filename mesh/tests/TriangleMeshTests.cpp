/*
 * Checks the triangle mesh for float and double coordinates: its construction, its cached bounding
 * box, copying and sharing of its data, unit changes, index checks, normals and transforms. Most
 * tests start from the same small tetrahedron and compare points, normals and box after one
 * operation. Much of it turns on the dirty flag: reading the box computes and caches it, and
 * operations that may move a corner must mark it for a new computation. Errors are compared
 * through helpers that turn a raised exception into a pair of values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "foundation/hbMathException.h"
#include "geometry/hbMatrix4x4.h"
#include "mesh/hbMeshBuilder.h"
#include "mesh/hbTMesh.h"
#include "mesh/tests/MeshTestHelpers.h"

using namespace cadcam;
using meshtest::ErrorOf;
using meshtest::IndexErrorOf;

namespace {

template <class T>
using Mesh = hbTMesh<T>;

// A tetrahedron on the corners (0,0,0), (1,0,0), (0,1,0), (0,0,1) with outward normals of
// length 1 and a fifth point (9, 9, 9) that no triangle uses.
template <class T>
Mesh<T> Tetrahedron(measures::hbUnitSystem units = measures::metric) {
    using P = hbTPoint3d<T>;
    using Triangle = typename Mesh<T>::Triangle;
    const typename Mesh<T>::PointVector points = {P(0, 0, 0), P(1, 0, 0), P(0, 1, 0), P(0, 0, 1), P(9, 9, 9)};
    // The slanted face points equally along all three axes, so each part of its normal is 1 /
    // sqrt(3) for a length of 1.
    const T s = T(1 / std::sqrt(3.0));
    const typename Mesh<T>::TriangleVector triangles = {
        Triangle{{0, 2, 1}, P(0, 0, -1)},
        Triangle{{0, 1, 3}, P(0, -1, 0)},
        Triangle{{0, 3, 2}, P(-1, 0, 0)},
        Triangle{{1, 2, 3}, P(s, s, s)},
    };
    return Mesh<T>(points, triangles, units);
}

} // namespace

// Each TYPED_TEST below runs once per coordinate type; P has to be fetched through TestFixture
// because the base class depends on the type.
template <class T>
class TriangleMeshTest : public ::testing::Test {
protected:
    using P = hbTPoint3d<T>;
};
using Coordinates = ::testing::Types<float, double>;
TYPED_TEST_SUITE(TriangleMeshTest, Coordinates);

TYPED_TEST(TriangleMeshTest, NewMeshHasTheEmptyBoxAndDefaultTolerance) {
    using P = typename TestFixture::P;
    // The empty box is inverted, with min at +e and max at -e, so that the first point added
    // replaces both. The value lies just under the largest finite number of each type.
    const TypeParam e = std::is_same_v<TypeParam, float> ? TypeParam(3e38f) : TypeParam(1e308);
    Mesh<TypeParam> mesh(measures::inch);
    EXPECT_EQ(mesh.GetUnitSystem(), measures::inch);
    const TypeParam tolerance = std::is_same_v<TypeParam, float> ? TypeParam(9.99999997e-7f) : TypeParam(1e-12);
    EXPECT_EQ(mesh.GetTolerance(), tolerance);
    EXPECT_TRUE(mesh.GetPoints().empty());
    EXPECT_TRUE(mesh.IsBoundingBoxDirty());
    // Reading the box is what clears the flag, as the last check shows.
    const hb3dBoundingBox<TypeParam>& box = mesh.GetBoundingBox();
    EXPECT_EQ(box.min, P(e, e, e));
    EXPECT_EQ(box.max, P(-e, -e, -e));
    EXPECT_FALSE(mesh.IsBoundingBoxDirty());
}

TYPED_TEST(TriangleMeshTest, UnknownUnitsRaise2141InEveryConstructor) {
    const std::pair<int32_t, std::wstring> unknownUnits{2141, L"Unknown Units"};
    EXPECT_EQ(ErrorOf([] { Mesh<TypeParam> mesh(0); }), unknownUnits);
    EXPECT_EQ(ErrorOf([] { Mesh<TypeParam> mesh(3); }), unknownUnits);
    EXPECT_EQ(ErrorOf([] { Mesh<TypeParam> mesh({}, {}, 7); }), unknownUnits);
    // The container mesh takes a tolerance as well and must reject the units just the same.
    EXPECT_EQ(ErrorOf([] { hbContainerMesh<TypeParam> mesh(0, TypeParam(1)); }), unknownUnits);
}

TYPED_TEST(TriangleMeshTest, BoxCoversTheCornersOfTrianglesOnly) {
    using P = typename TestFixture::P;
    Mesh<TypeParam> mesh = Tetrahedron<TypeParam>();
    EXPECT_EQ(mesh.GetBoundingBox().min, P(0, 0, 0));
    EXPECT_EQ(mesh.GetBoundingBox().max, P(1, 1, 1));  // (9, 9, 9) is used by no triangle
    // Moving point 3 from (0, 0, 1) brings the minimum x to -2 and the maximum z to 5. The maxima
    // in x and y stay at 1 because points 1 and 2 still hold them. The box read above is cached,
    // so this also shows that the move discards it.
    mesh.SetPoint(3, P(-2, 0, 5), false);
    EXPECT_EQ(mesh.GetBoundingBox().min, P(-2, 0, 0));
    EXPECT_EQ(mesh.GetBoundingBox().max, P(1, 1, 5));
}

TYPED_TEST(TriangleMeshTest, MeshIsAThreeDimensionalObject) {
    using P = typename TestFixture::P;
    // The visitor notes which overload was called. The mesh must reach the mesh overloads, not
    // those for general geometry, and must keep its constness on the way.
    struct Visitor : hb3dObjectVisitor<TypeParam> {
        std::string seen;
        void Visit(hbTMesh<TypeParam>&) override { seen += "mesh "; }
        void Visit(const hbTMesh<TypeParam>&) override { seen += "const-mesh "; }
        void Visit(hb3dGeometry<TypeParam>&) override { seen += "geometry "; }
        void Visit(const hb3dGeometry<TypeParam>&) override { seen += "const-geometry "; }
    } visitor;
    Mesh<TypeParam> mesh = Tetrahedron<TypeParam>();
    hb3dObject<TypeParam>& object = mesh;
    object.Accept(visitor);
    // The cast selects the const Accept; the object itself is not const, so the plain call would
    // pick the other one.
    static_cast<const hb3dObject<TypeParam>&>(object).Accept(visitor);
    EXPECT_EQ(visitor.seen, "mesh const-mesh ");
    EXPECT_EQ(object.GetBoundingBox().max, P(1, 1, 1));
    EXPECT_FALSE(mesh.IsBoundingBoxDirty());
}

TYPED_TEST(TriangleMeshTest, SetBoundingBoxIsKeptUntilTheMeshChanges) {
    using P = typename TestFixture::P;
    Mesh<TypeParam> mesh = Tetrahedron<TypeParam>();
    // The box is taken as given, without a check against the points: the triangles reach only to
    // 1, yet the maximum stays at 2.
    mesh.SetBoundingBox(hb3dBoundingBox<TypeParam>(P(-1, -1, -1), P(2, 2, 2)));
    EXPECT_FALSE(mesh.IsBoundingBoxDirty());
    EXPECT_EQ(mesh.GetBoundingBox().max, P(2, 2, 2));
    // Point 0 is already (0, 0, 0). The write changes no value, but still discards the box that
    // was set.
    mesh.SetPoint(0, P(0, 0, 0), false);
    EXPECT_EQ(mesh.GetBoundingBox().max, P(1, 1, 1));
}

TYPED_TEST(TriangleMeshTest, BoxFlagFollowsEveryOperation) {
    using P = typename TestFixture::P;
    using T = TypeParam;
    using M = Mesh<T>;
    // The operations capture these two by reference, so they must outlive the table and the loop
    // over it.
    Mesh<T> other = Tetrahedron<T>();
    hbMeshBuilder<T> builder(hbDefaultMeshTolerance<T>);
    builder.AddTriangle(P(0, 0, 0), P(1, 0, 0), P(0, 1, 0));
    struct Case {
        const char* name;
        std::function<void(M&)> operation;
        bool dirty;
    };
    // The flag goes up for calls that move points and also for those that merely hand out mutable
    // access, since the caller may write through it later without the mesh noticing. Changing
    // triangles counts too, because the box covers only points in use. SetData with named pointers
    // leaves the flag as it was, unlike SetData with temporaries, and normals have no bearing on
    // the box.
    const Case cases[] = {
        {"ChangeUnits", [](M& m) { m.ChangeUnits(measures::inch, false); }, true},
        {"Merge", [&](M& m) { m.Merge(other); }, true},
        {"Append", [&](M& m) { m.Append(other); }, true},
        {"WeldFrom", [&](M& m) { m.WeldFrom(builder); }, true},
        {"SetPoint by value", [](M& m) { m.SetPoint(0, P(0, 0, 0), false); }, true},
        {"SetPoint by reference", [](M& m) { const P p(0, 0, 0); m.SetPoint(0, p, false); }, true},
        {"Clear", [](M& m) { m.Clear(); }, true},
        {"mutable GetPointsBegin", [](M& m) { m.GetPointsBegin(); }, true},
        {"mutable GetPointsEnd", [](M& m) { m.GetPointsEnd(); }, true},
        {"mutable GetPoints", [](M& m) { m.GetPoints(); }, true},
        {"mutable GetTriangles", [](M& m) { m.GetTriangles(); }, true},
        {"SetData by value", [](M& m) {
             m.SetData(typename M::PointPointer(new typename M::PointVector),
                       typename M::TrianglePointer(new typename M::TriangleVector));
         }, true},
        {"Transform", [](M& m) { m.Transform(MakeTranslation4x4(P(1, 0, 0))); }, true},
        {"AssignMesh", [&](M& m) { m.AssignMesh(other); }, true},
        {"SetData by reference", [](M& m) {
             const typename M::PointPointer points(new typename M::PointVector);
             const typename M::TrianglePointer triangles(new typename M::TriangleVector);
             m.SetData(points, triangles);
         }, false},
        {"read-only access", [](M& m) {
             // Through the const reference the read-only overloads are chosen; the same calls on m
             // would set the flag.
             const M& c = m;
             c.GetPointsBegin();
             c.GetPointsEnd();
             c.GetPoints();
             c.GetTriangles();
             c.GetTriangleVertex(0, 0);
         }, false},
        {"RecomputeNormals", [](M& m) { m.RecomputeNormals(); }, false},
    };
    for (const Case& c : cases) {
        Mesh<T> mesh = Tetrahedron<T>();
        // Each case gets a new mesh whose flag is cleared first, or a true flag afterwards would
        // prove nothing about the operation.
        mesh.GetBoundingBox();
        ASSERT_FALSE(mesh.IsBoundingBoxDirty());
        c.operation(mesh);
        EXPECT_EQ(mesh.IsBoundingBoxDirty(), c.dirty) << c.name;
    }
}

TYPED_TEST(TriangleMeshTest, CopiesAndAssignmentCarryTheBoxAndFlag) {
    using P = typename TestFixture::P;
    Mesh<TypeParam> source = Tetrahedron<TypeParam>();
    // This box does not fit the points on purpose: a copy that recomputed its box would give (0,
    // 0, 0) as the minimum and be found out.
    source.SetBoundingBox(hb3dBoundingBox<TypeParam>(P(5, 5, 5), P(6, 6, 6)));
    Mesh<TypeParam> copy(source);
    EXPECT_FALSE(copy.IsBoundingBoxDirty());
    EXPECT_EQ(copy.GetBoundingBox().min, P(5, 5, 5));
    // The units differ from those of the source, so the assignment has to carry them over as well.
    Mesh<TypeParam> assigned(measures::inch);
    assigned = source;
    EXPECT_EQ(assigned.GetUnitSystem(), measures::metric);
    EXPECT_FALSE(assigned.IsBoundingBoxDirty());
    EXPECT_EQ(assigned.GetBoundingBox().min, P(5, 5, 5));
    // Assigning a mesh to itself must not empty its vectors before copying them.
    assigned = assigned;
    EXPECT_EQ(assigned.GetPoints(), source.GetPoints());
    EXPECT_EQ(assigned.GetTriangles(), source.GetTriangles());
}

TYPED_TEST(TriangleMeshTest, CopyIsIndependentOfItsSource) {
    using P = typename TestFixture::P;
    Mesh<TypeParam> source = Tetrahedron<TypeParam>();
    Mesh<TypeParam> copy(source);
    // One change goes through a method and one through mutable access, and neither may reach the
    // source, so the copy must own both of its vectors.
    copy.SetPoint(1, P(7, 7, 7), true);
    copy.GetTriangles()[0].normal = P(1, 2, 3);
    EXPECT_EQ(source.GetPoints()[1], P(1, 0, 0));
    EXPECT_EQ(source.GetTriangles()[0].normal, P(0, 0, -1));
}

TYPED_TEST(TriangleMeshTest, SetDataSharesTheVectors) {
    using P = typename TestFixture::P;
    using M = Mesh<TypeParam>;
    const Mesh<TypeParam> source = Tetrahedron<TypeParam>();
    const typename M::PointPointer points(new typename M::PointVector(source.GetPoints()));
    const typename M::TrianglePointer triangles(new typename M::TriangleVector(source.GetTriangles()));
    M first(measures::metric);
    M second(measures::metric);
    // Comparing addresses shows that the result refers to the very vector passed in, not to an
    // equal copy.
    EXPECT_EQ(&*first.SetData(points, triangles), &*triangles);
    second.SetData(points, triangles);
    // Both meshes hold the same vectors, so the new point and the recomputed normal appear in the
    // second mesh without a call on it.
    first.SetPoint(2, P(0, 3, 0), true);
    EXPECT_EQ(second.GetPoints()[2], P(0, 3, 0));
    EXPECT_EQ(second.GetTriangles()[0].normal, first.GetTriangles()[0].normal);
    EXPECT_EQ(&first.GetPoints(), &second.GetPoints());
}

TYPED_TEST(TriangleMeshTest, AssignOntoASharedVectorLeavesTheOtherHolderAlone) {
    using P = typename TestFixture::P;
    using M = Mesh<TypeParam>;
    const typename M::PointPointer points(new typename M::PointVector{P(1, 1, 1), P(2, 2, 2), P(3, 3, 4)});
    const typename M::TrianglePointer triangles(new typename M::TriangleVector{{{0, 1, 2}, P(0, 0, 1)}});
    M holder(measures::metric);
    M target(measures::metric);
    holder.SetData(points, triangles);
    target.SetData(points, triangles);
    const Mesh<TypeParam> source = Tetrahedron<TypeParam>(measures::inch);
    // The target shares its vectors with holder at this point. The assignment must give it other
    // storage and not write into the shared vectors, or holder would change too.
    target.AssignMesh(source);
    EXPECT_EQ(target.GetPoints(), source.GetPoints());
    EXPECT_EQ(target.GetTriangles(), source.GetTriangles());
    EXPECT_EQ(target.GetUnitSystem(), measures::inch);  // relabelled, not scaled
    EXPECT_EQ(holder.GetPoints().size(), 3u);
    EXPECT_EQ(holder.GetPoints()[2], P(3, 3, 4));
    EXPECT_EQ(holder.GetTriangles().size(), 1u);
}

TYPED_TEST(TriangleMeshTest, AssignCopiesTheTolerance) {
    // 0.125 is exact in both types and differs from the default tolerance, so the comparison shows
    // that the value was copied.
    hbContainerMesh<TypeParam> source(measures::metric, TypeParam(0.125));
    Mesh<TypeParam> target(measures::metric);
    target.AssignMesh(source);
    EXPECT_EQ(target.GetTolerance(), TypeParam(0.125));
}

TYPED_TEST(TriangleMeshTest, MissingVectorsRaiseTheNullPointerError) {
    using M = Mesh<TypeParam>;
    M empty(measures::metric);
    // SetData accepts null pointers without raising; the error comes with the first call that
    // needs the vectors.
    empty.SetData(typename M::PointPointer(), typename M::TrianglePointer());
    const M& c = empty;
    EXPECT_EQ(ErrorOf([&] { c.GetPoints(); }), meshtest::nullPointer);
    EXPECT_EQ(ErrorOf([&] { c.GetTriangles(); }), meshtest::nullPointer);
    EXPECT_EQ(ErrorOf([&] { c.GetPointsBegin(); }), meshtest::nullPointer);
    EXPECT_EQ(ErrorOf([&] { M copy(empty); }), meshtest::nullPointer);
    M target = Tetrahedron<TypeParam>();
    // A source without vectors must be noticed before the target is touched: its five points are
    // still there afterwards. The call further down shows that a target without vectors raises as
    // well.
    EXPECT_EQ(ErrorOf([&] { target.AssignMesh(empty); }), meshtest::nullPointer);
    EXPECT_EQ(target.GetPoints().size(), 5u);
    EXPECT_EQ(ErrorOf([&] { empty.AssignMesh(target); }), meshtest::nullPointer);
}

TYPED_TEST(TriangleMeshTest, ClearKeepsUnitsAndTolerance) {
    using P = typename TestFixture::P;
    Mesh<TypeParam> mesh = Tetrahedron<TypeParam>(measures::inch);
    mesh.GetBoundingBox();
    mesh.Clear();
    EXPECT_TRUE(mesh.GetPoints().empty());
    EXPECT_TRUE(mesh.GetTriangles().empty());
    EXPECT_EQ(mesh.GetUnitSystem(), measures::inch);
    EXPECT_EQ(mesh.GetTolerance(), hbDefaultMeshTolerance<TypeParam>);
    // After Clear no triangle is left, so the box is computed as the empty one, equal to a box
    // built by default.
    EXPECT_FALSE(mesh.GetBoundingBox().IsInitialized());
    EXPECT_EQ(mesh.GetBoundingBox(), hb3dBoundingBox<TypeParam>());
    (void)P();
}

TEST(TriangleMeshScale, FactorIsRoundedToSinglePrecisionEvenForDouble) {
    using P = hbTPoint3d<double>;
    Mesh<double> mesh({P(1, 0, 0), P(0, 2, 0), P(0, 0, -1)}, {{{0, 1, 2}, P(0.5, 0, 0)}}, measures::inch);
    mesh.ChangeUnits(measures::metric, false);
    EXPECT_EQ(mesh.GetUnitSystem(), measures::metric);
    // This is the exact value of 25.4 rounded to float; a factor kept in double would give 25.4.
    // Doubling is exact in binary, so the y of the second point can be compared without a margin.
    EXPECT_EQ(mesh.GetPoints()[0], P(25.3999996185302734375, 0, 0));
    EXPECT_EQ(mesh.GetPoints()[1], P(0, 2 * 25.3999996185302734375, 0));
    // Normals are directions, so the unit change leaves them alone, whatever their length. The
    // tolerance is not converted either.
    EXPECT_EQ(mesh.GetTriangles()[0].normal, P(0.5, 0, 0));
    EXPECT_EQ(mesh.GetTolerance(), 1e-12);
}

TYPED_TEST(TriangleMeshTest, MetricToInchScalesPointsOnly) {
    using P = typename TestFixture::P;
    using T = TypeParam;
    Mesh<T> mesh = Tetrahedron<T>();
    mesh.ChangeUnits(measures::inch, false);
    // The reciprocal is formed in double and then rounded to float, also for a double mesh.
    // Dividing by a rounded 25.4 could differ in the last digits.
    const T f = T(float(1 / 25.4));
    EXPECT_EQ(mesh.GetUnitSystem(), measures::inch);
    EXPECT_EQ(mesh.GetPoints()[1], P(f, 0, 0));
    EXPECT_EQ(mesh.GetPoints()[4], P(9 * f, 9 * f, 9 * f));
    EXPECT_EQ(mesh.GetTriangles()[0].normal, P(0, 0, -1));
    EXPECT_EQ(mesh.GetTolerance(), hbDefaultMeshTolerance<T>);
    // The unused point at 9f stays out of the box here too.
    EXPECT_EQ(mesh.GetBoundingBox().max, P(f, f, f));
}

TYPED_TEST(TriangleMeshTest, SetPointChecksTheIndex) {
    using P = typename TestFixture::P;
    Mesh<TypeParam> mesh = Tetrahedron<TypeParam>();
    // The declaration with plain auto makes a copy, so the later comparison is not one of the
    // vector with itself.
    const auto before = mesh.GetPoints();
    // The pair holds the largest valid index and the index asked for: five points give 4, and 5 is
    // the first index past the end.
    EXPECT_EQ(IndexErrorOf([&] { mesh.SetPoint(5, P(1, 1, 1), true); }), std::make_pair(4ull, 5ull));
    EXPECT_EQ(IndexErrorOf([&] { const P p(1, 1, 1); mesh.SetPoint(99, p, false); }), std::make_pair(4ull, 99ull));
    EXPECT_EQ(mesh.GetPoints(), before);
}

TYPED_TEST(TriangleMeshTest, SetPointRecomputesTheNormalOfEveryTriangleAtTheVertex) {
    // A fan of six triangles around the centre vertex 0, plus one triangle elsewhere.
    using P = typename TestFixture::P;
    using T = TypeParam;
    typename Mesh<T>::PointVector points = {P(0, 0, 0)};
    // The outer points lie on the unit circle, 60 degrees apart, and get the indices 1 to 6; the
    // point added after the loop is index 7.
    for (int i = 0; i < 6; ++i) {
        const double a = i * 3.14159265358979323846 / 3;
        points.push_back(P(T(std::cos(a)), T(std::sin(a)), 0));
    }
    points.push_back(P(5, 5, 5));
    typename Mesh<T>::TriangleVector triangles;
    // The remainder closes the fan: for i = 5 the corners are 0, 6 and 1.
    for (uint32_t i = 0; i < 6; ++i)
        triangles.push_back({{0, 1 + i, 1 + (i + 1) % 6}, P(0, 0, 0)});
    // The unrelated triangle sits in the middle of the list, so the search has to pass over it and
    // go on. Its zero normal would change if it were recomputed by mistake.
    triangles.insert(triangles.begin() + 2, {{1, 2, 7}, P(0, 0, 0)});  // does not use vertex 0
    Mesh<T> mesh(points, triangles, measures::metric);
    mesh.SetPoint(0, P(0, 0, 1), true);
    for (std::size_t t = 0; t < mesh.GetTriangleCount(); ++t) {
        const auto& triangle = mesh.GetTriangles()[t];
        // The expected normal is the cross product at corner 1 and is not scaled to length 1. The
        // comparison is exact, so the mesh must form the same differences in the same order.
        const P expected = t == 2 ? P(0, 0, 0)
                                  : Cross(mesh.GetTriangleVertex(t, 2) - mesh.GetTriangleVertex(t, 1),
                                          mesh.GetTriangleVertex(t, 0) - mesh.GetTriangleVertex(t, 1));
        EXPECT_EQ(triangle.normal, expected) << "triangle " << t;
        if (t != 2) {
            EXPECT_GT(triangle.normal.z, 0) << "triangle " << t;  // counterclockwise fan seen from above
        }
    }
}

TYPED_TEST(TriangleMeshTest, RecomputeNormalsGivesTwiceTheArea) {
    using P = typename TestFixture::P;
    Mesh<TypeParam> mesh = Tetrahedron<TypeParam>();
    mesh.RecomputeNormals();
    EXPECT_EQ(mesh.GetTriangles()[0].normal, P(0, 0, -1));
    // The corners (1, 0, 0), (0, 1, 0) and (0, 0, 1) give (0, -1, 1) x (1, -1, 0) = (1, 1, 1). Its
    // length sqrt(3) is twice the area of the face, and it replaces the unit normal set at
    // construction.
    EXPECT_EQ(mesh.GetTriangles()[3].normal, P(1, 1, 1));
}

TYPED_TEST(TriangleMeshTest, TriangleVertexChecksEveryIndex) {
    using P = typename TestFixture::P;
    Mesh<TypeParam> mesh = Tetrahedron<TypeParam>();
    EXPECT_EQ(mesh.GetTriangleVertex(3, 2), P(0, 0, 1));
    // Each level has its own limit: corners go up to 2, triangles up to 3 and points up to 4. The
    // first number of the pair tells which check raised.
    EXPECT_EQ(IndexErrorOf([&] { mesh.GetTriangleVertex(0, 3); }), std::make_pair(2ull, 3ull));
    EXPECT_EQ(IndexErrorOf([&] { mesh.GetTriangles()[0].GetVertexIndex(7); }), std::make_pair(2ull, 7ull));
    EXPECT_EQ(IndexErrorOf([&] { mesh.GetTriangleVertex(4, 0); }), std::make_pair(3ull, 4ull));
    EXPECT_EQ(IndexErrorOf([&] { mesh.GetPoint(5); }), std::make_pair(4ull, 5ull));
    EXPECT_EQ(mesh.GetPoint(4), P(9, 9, 9));
    // A triangle vector handed over with an index past the points.
    mesh.GetTriangles()[1].vertexIndices[2] = 12;
    // Corner and triangle number are valid here, so it is the stored index 12 that fails against
    // the points.
    EXPECT_EQ(IndexErrorOf([&] { mesh.GetTriangleVertex(1, 2); }), std::make_pair(4ull, 12ull));
    // Computing the box follows the stored indices as well and needs the same check. The mutable
    // access above marked the box dirty, so it really is computed here.
    EXPECT_EQ(IndexErrorOf([&] { mesh.GetBoundingBox(); }), std::make_pair(4ull, 12ull));
}

TYPED_TEST(TriangleMeshTest, TranslationMovesPointsAndKeepsUnitNormals) {
    using P = typename TestFixture::P;
    Mesh<TypeParam> mesh = Tetrahedron<TypeParam>();
    // A zero normal cannot be scaled to length 1; it has to stay zero and not become NaN through a
    // division by its length.
    mesh.GetTriangles()[2].normal = P(0, 0, 0);
    const auto normals = mesh.GetTriangles();
    mesh.Transform(MakeTranslation4x4(P(1, -2, 3)));
    EXPECT_EQ(mesh.GetPoints()[1], P(2, -2, 3));
    // The transform moves every point, including the one that no triangle uses.
    EXPECT_EQ(mesh.GetPoints()[4], P(10, 7, 12));
    EXPECT_EQ(mesh.GetTriangles()[0].normal, P(0, 0, -1));
    EXPECT_EQ(mesh.GetTriangles()[2].normal, P(0, 0, 0));
    for (int t : {1, 3}) {
        const P n = mesh.GetTriangles()[t].normal;
        const P m = normals[t].normal;
        // A margin is needed because scaling to length 1 again may change the last digits.
        EXPECT_NEAR(n.x, m.x, 1e-6);
        EXPECT_NEAR(n.y, m.y, 1e-6);
        EXPECT_NEAR(n.z, m.z, 1e-6);
    }
    EXPECT_EQ(mesh.GetBoundingBox().min, P(1, -2, 3));
}

TYPED_TEST(TriangleMeshTest, ScalingTransformKeepsNormalsPerpendicularAndUnit) {
    using P = typename TestFixture::P;
    Mesh<TypeParam> mesh = Tetrahedron<TypeParam>();
    hbMatrix4x4<TypeParam> stretch;
    stretch.m[0][0] = 2;  // x doubled
    // This gives the slanted face the normal (1, 1, 1), of length sqrt(3), so the result also
    // shows that the transform brings normals to length 1.
    mesh.RecomputeNormals();
    mesh.Transform(stretch);
    const P n = mesh.GetTriangles()[3].normal;  // the slanted face, now through (2,0,0), (0,1,0), (0,0,1)
    // Normals go through the inverse transpose of the matrix: (1, 1, 1) becomes (1/2, 1, 1), of
    // length 3/2, and so (1/3, 2/3, 2/3). Multiplying by the matrix itself would give (2, 1, 1),
    // which is not perpendicular to the stretched face.
    EXPECT_NEAR(n.x, 1 / 3.0, 1e-6);
    EXPECT_NEAR(n.y, 2 / 3.0, 1e-6);
    EXPECT_NEAR(n.z, 2 / 3.0, 1e-6);
    EXPECT_EQ(mesh.GetPoints()[1], P(2, 0, 0));
}

TYPED_TEST(TriangleMeshTest, SingularTransformRaisesAndChangesNothing) {
    using P = typename TestFixture::P;
    Mesh<TypeParam> mesh = Tetrahedron<TypeParam>();
    const Mesh<TypeParam> before(mesh);
    hbMatrix4x4<TypeParam> flatten;
    // A zero on the diagonal makes the determinant 0, so the inverse needed for the normals does
    // not exist. The shift of 5 in x would show on any point moved before the error, so the
    // inverse has to come first.
    flatten.m[2][2] = 0;
    flatten.m[0][3] = 5;
    // Without this flag a transform that raises nothing would skip the handler and its check
    // unnoticed.
    bool raised = false;
    try {
        mesh.Transform(flatten);
    } catch (const misc::hbMathException& e) {
        raised = true;
        // The text is searched for and not compared as a whole, so the message may hold more than
        // this sentence.
        EXPECT_NE(e.GetMessage().GetText().find(L"Can compute inverse only for nonsingular matrices (det != 0)"),
                  std::wstring::npos);
    }
    EXPECT_TRUE(raised);
    EXPECT_EQ(mesh.GetPoints(), before.GetPoints());
    EXPECT_EQ(mesh.GetTriangles(), before.GetTriangles());
    (void)P();
}
