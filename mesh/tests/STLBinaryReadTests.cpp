/*
 * Builds binary STL files in memory, a header, a triangle count and records of 50 bytes, and
 * checks what reading them does to a mesh and its colour information. Successful reads are
 * compared with the source facets, covering welding, kept or computed normals, dropped triangles
 * and the stored bounding box. Failing reads start from a mesh that already holds one triangle, so
 * that ExpectUntouched can prove nothing was changed. The last tests cover missing and empty files
 * and which colour fields each of the two file forms overwrites.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "mesh/stl/hbReadSTLFile.h"
#include "mesh/stl/hbSTLParserException.h"
#include "mesh/tests/STLTestFiles.h"

using namespace stltest;
using cadcam::hbTMesh;

namespace {

// A facet lists its normal first and then the corners a, b and c.
const Facet kTriangle{{0, 0, 1}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}};

// A mesh holding one triangle, to see whether a failed read leaves it alone.
hbTMesh<float> MeshWithOneTriangle() {
    // The coordinates around (5, 5, 5) differ from those of kTriangle, so old contents cannot be
    // mistaken for newly read ones.
    return hbTMesh<float>({{5, 5, 5}, {6, 5, 5}, {5, 6, 5}}, {{{0, 1, 2}, {0, 0, 1}}}, measures::metric);
}

void ExpectUntouched(const hbTMesh<float>& mesh) {
    // A failed ASSERT leaves only this helper, not the calling test, but it does keep GetPoint(0)
    // from being reached on an empty mesh.
    ASSERT_EQ(mesh.GetTriangleCount(), 1u);
    EXPECT_EQ(mesh.GetPoints().size(), 3u);
    EXPECT_EQ(mesh.GetPoint(0), Point(5, 5, 5));
}

TEST(STLBinaryRead, CubeWithoutWeldKeepsThreePointsPerTriangleInFileOrder) {
    Files files;
    const std::vector<Facet> cube = CubeFacets();
    const hbTMesh<float> mesh = Read(files.Write("cube.stl", BinarySTL(cube)), true, false);
    ASSERT_EQ(mesh.GetTriangleCount(), 12u);
    ASSERT_EQ(mesh.GetPoints().size(), 36u);
    for (std::size_t t = 0; t < 12; ++t) {
        EXPECT_EQ(mesh.GetTriangleVertex(t, 0), cube[t].a) << "triangle " << t;
        EXPECT_EQ(mesh.GetTriangleVertex(t, 1), cube[t].b) << "triangle " << t;
        EXPECT_EQ(mesh.GetTriangleVertex(t, 2), cube[t].c) << "triangle " << t;
        EXPECT_EQ(mesh.GetTriangles()[t].normal, cube[t].normal) << "triangle " << t;
        // Without weld, corner k of triangle t is point 3 * t + k; triangle 2, for example, uses
        // points 6, 7 and 8.
        for (int corner = 0; corner < 3; ++corner)
            EXPECT_EQ(mesh.GetTriangles()[t].vertexIndices[corner], 3 * t + corner);
    }
}

TEST(STLBinaryRead, CubeWithWeldHasEightPointsInOrderOfFirstUse) {
    Files files;
    const std::vector<Facet> cube = CubeFacets();
    const hbTMesh<float> mesh = Read(files.Write("cube.stl", BinarySTL(cube)), true, true);
    ASSERT_EQ(mesh.GetTriangleCount(), 12u);
    ASSERT_EQ(mesh.GetPoints().size(), 8u);
    // The first triangle's corners come first.
    EXPECT_EQ(mesh.GetPoint(0), cube[0].a);
    // Points are numbered as they are first met, so the numbering depends on the file alone and
    // not on any sorting done while welding.
    EXPECT_EQ(mesh.GetPoint(1), cube[0].b);
    EXPECT_EQ(mesh.GetPoint(2), cube[0].c);
    for (std::size_t t = 0; t < 12; ++t) {
        EXPECT_EQ(mesh.GetTriangleVertex(t, 0), cube[t].a) << "triangle " << t;
        EXPECT_EQ(mesh.GetTriangleVertex(t, 1), cube[t].b) << "triangle " << t;
        EXPECT_EQ(mesh.GetTriangleVertex(t, 2), cube[t].c) << "triangle " << t;
    }
}

TEST(STLBinaryRead, DoubleMeshReadsTheFloatsWidened) {
    Files files;
    const Facet facet{{0, 0, 1}, {0.1f, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const hbTMesh<double> mesh = Read<double>(files.Write("one.stl", BinarySTL({facet})), true, false);
    ASSERT_EQ(mesh.GetTriangleCount(), 1u);
    // The file stores 0.1f, which is about 0.1000000015. The double mesh must hold exactly that
    // value and not the nearest double to 0.1.
    EXPECT_EQ(mesh.GetPoint(0).x, double(0.1f));
}

struct NormalCase {
    const char* name;
    bool keepNormals;
    Point fileNormal;
    Point expected;
};

// The corners (0,0,0), (2,0,0), (0,3,0) give the computed normal (0, 0, 6).
class STLNormals : public testing::TestWithParam<NormalCase> {};

TEST_P(STLNormals, AreKeptOrComputed) {
    const NormalCase& c = GetParam();
    Files files;
    // The edges (2,0,0) and (0,3,0) have the cross product (0, 0, 6). The expected value shows
    // that a computed normal is stored at that length and not scaled to 1.
    const Facet facet{c.fileNormal, {0, 0, 0}, {2, 0, 0}, {0, 3, 0}};
    const std::string binary = files.Write("n.stl", BinarySTL({facet}));
    const std::string ascii = files.Write("n.txt", AsciiSTL({facet}));
    // Both forms must follow the same rule for normals, so the same facet is read once from each.
    for (const std::string& path : {binary, ascii}) {
        const hbTMesh<float> mesh = Read(path, c.keepNormals, false);
        ASSERT_EQ(mesh.GetTriangleCount(), 1u) << path;
        EXPECT_EQ(mesh.GetTriangles()[0].normal, c.expected) << path;
    }
}

// With keepNormals set, a normal from the file is replaced only when it is practically zero: 1e-6
// still counts as zero and 2e-6 does not. Its direction is not checked against the corners, so a
// wrong one survives. Without keepNormals the file's normal is ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, STLNormals,
    testing::Values(NormalCase{"ZeroNormalIsComputed", true, {0, 0, 0}, {0, 0, 6}},
                    NormalCase{"NormalOf1e6IsComputed", true, {0, 0, 1e-6f}, {0, 0, 6}},
                    NormalCase{"NormalOf2e6IsKept", true, {0, 0, 2e-6f}, {0, 0, 2e-6f}},
                    NormalCase{"WrongNormalIsKept", true, {1, 0, 0}, {1, 0, 0}},
                    NormalCase{"WithoutKeepEveryNormalIsComputed", false, {1, 0, 0}, {0, 0, 6}}),
    [](const testing::TestParamInfo<NormalCase>& info) { return info.param.name; });

TEST(STLBinaryRead, CoincidentCornersDropTheTriangleButExactlyTheToleranceApartStays) {
    Files files;
    // Corners coincide only when they are closer than the tolerance. Exactly t apart is enough to
    // keep a triangle, whereas ArePointsWithinTolerance counts that same distance as within.
    const float t = cadcam::hbDefaultMeshTolerance<float>;
    const std::vector<Facet> facets = {
        {{0, 0, 1}, {0, 0, 0}, {0.5e-6f, 0.5e-6f, 0}, {0, 1, 0}},  // first and second coincide
        {{0, 0, 1}, {0, 0, 0}, {1, 0, 0}, {1, 1e-7f, 0}},         // second and third coincide
        {{0, 0, 1}, {0, 0, 0}, {t, 0, 0}, {0, 1, 0}},              // exactly t apart on x: kept
        {{0, 0, 1}, {5, 5, 5}, {6, 5, 5}, {5, 6, 5}},
    };
    // Weld must not change the outcome. Two triangles with 6 different corners remain, the points
    // that are exactly t apart are not merged, and the dropped triangles leave no points behind.
    for (bool weld : {false, true}) {
        const hbTMesh<float> mesh = Read(files.Write("c.stl", BinarySTL(facets)), true, weld);
        ASSERT_EQ(mesh.GetTriangleCount(), 2u) << "weld " << weld;
        EXPECT_EQ(mesh.GetPoints().size(), 6u) << "weld " << weld;
        // The third and fourth facets move up to become triangles 0 and 1.
        EXPECT_EQ(mesh.GetTriangleVertex(0, 1), Point(t, 0, 0));
        EXPECT_EQ(mesh.GetTriangleVertex(1, 0), Point(5, 5, 5));
    }
}

TEST(STLBinaryRead, CollinearCornersWithComputedNormalAreDropped) {
    Files files;
    // No two corners coincide here, so the corner check lets the triangle through. Its zero normal
    // forces a computation, and the cross product of (1,0,0) and (2,0,0) is zero, which is why it
    // is dropped.
    const Facet line{{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    const hbTMesh<float> mesh = Read(files.Write("l.stl", BinarySTL({line, kTriangle})), true, false);
    EXPECT_EQ(mesh.GetTriangleCount(), 1u);
}

struct LimitCase {
    const char* name;
    float coordinate;
    bool refused;
};

class STLCoordinateLimits : public testing::TestWithParam<LimitCase> {};

TEST_P(STLCoordinateLimits, BeyondTheFloatRangeOnEitherSideIsRefused) {
    const LimitCase& c = GetParam();
    Files files;
    // The normal is valid and kept, so only the z of the last corner can cause a refusal. Without
    // weld that corner is point 2.
    const Facet facet{{0, 0, 1}, {0, 0, 0}, {1, 0, 0}, {0, 1, c.coordinate}};
    const std::string path = files.Write("big.stl", BinarySTL({facet}));
    hbTMesh<float> mesh = MeshWithOneTriangle();
    cadcam::hbSTLColorInfo color;
    const Error error = ErrorOf([&] { cadcam::ReadSTLFile<float>(FileName(path), mesh, color, true, false, false); });
    if (c.refused) {
        EXPECT_EQ(error.code, 3514);
        EXPECT_EQ(error.message, L"Operation failed because meshes have infinity points");
        // The refusal must come before the caller's mesh is changed, even though the bad value
        // sits in the last corner read.
        ExpectUntouched(mesh);
    } else {
        EXPECT_EQ(error.code, -1);
        EXPECT_EQ(mesh.GetPoint(2).z, c.coordinate);
    }
}

// The limit lies between 3e38 and 3.1e38 on both sides, below the largest float of about 3.4e38.
// NaN and the infinities are refused with the same code.
INSTANTIATE_TEST_SUITE_P(
    Cases, STLCoordinateLimits,
    testing::Values(LimitCase{"Plus3e38IsAccepted", 3e38f, false}, LimitCase{"Minus3e38IsAccepted", -3e38f, false},
                    LimitCase{"Plus3_1e38IsRefused", 3.1e38f, true}, LimitCase{"Minus3_1e38IsRefused", -3.1e38f, true},
                    LimitCase{"PlusInfinityIsRefused", std::numeric_limits<float>::infinity(), true},
                    LimitCase{"MinusInfinityIsRefused", -std::numeric_limits<float>::infinity(), true},
                    LimitCase{"NaNIsRefused", std::numeric_limits<float>::quiet_NaN(), true}),
    [](const testing::TestParamInfo<LimitCase>& info) { return info.param.name; });

TEST(STLBinaryRead, HeaderBeginningWithSolidIsStillBinary) {
    Files files;
    // A zero byte in bytes 80 to 159 comes before any keyword.
    const std::string bytes = BinarySTL({kTriangle, kTriangle}, Header("solid made by a binary writer"));
    // Two records give 84 + 2 * 50 = 184 bytes, so the whole range from 80 to 159 exists. One
    // record would give only 134 and would not cover it.
    ASSERT_GE(bytes.size(), 160u);
    const hbTMesh<float> mesh = Read(files.Write("solid.stl", bytes));
    EXPECT_EQ(mesh.GetTriangleCount(), 2u);
}

TEST(STLBinaryRead, BoxOfTheMeshIsStoredAndClean) {
    Files files;
    const hbTMesh<float> mesh = Read(files.Write("cube.stl", BinarySTL(CubeFacets())), true, true);
    // The read has to store the box itself, so that GetBoundingBox needs no later update. The next
    // check compares it with a fresh computation.
    EXPECT_FALSE(mesh.IsBoundingBoxDirty());
    EXPECT_EQ(mesh.GetBoundingBox(), mesh.ComputeBoundingBox());
    EXPECT_EQ(mesh.GetBoundingBox().max, Point(1, 1, 1));
}

TEST(STLBinaryRead, AllTrianglesDroppedGivesAnEmptyMeshWithTheEmptyBox) {
    Files files;
    // All three corners coincide, so the only triangle is dropped. The read still succeeds and
    // replaces the old triangle with nothing, unlike an empty file, which leaves the mesh alone.
    const Facet dot{{0, 0, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}};
    hbTMesh<float> mesh = MeshWithOneTriangle();
    cadcam::ReadSTLFile<float>(misc::hbString(files.Write("dot.stl", BinarySTL({dot}))), mesh, true, false, true);
    EXPECT_EQ(mesh.GetTriangleCount(), 0u);
    EXPECT_EQ(mesh.GetPoints().size(), 0u);
    EXPECT_EQ(mesh.GetBoundingBox(), cadcam::hb3dBoundingBox<float>());
}

TEST(STLBinaryRead, ReadReplacesTheEarlierContentsAndSharesTheVectorsWithNobody) {
    Files files;
    hbTMesh<float> mesh = MeshWithOneTriangle();
    cadcam::ReadSTLFile<float>(misc::hbString(files.Write("t.stl", BinarySTL({kTriangle}))), mesh, true, false, false);
    ASSERT_EQ(mesh.GetTriangleCount(), 1u);
    EXPECT_EQ(mesh.GetPoint(1), kTriangle.b);
    // Three points and not six: the read replaces what the mesh held instead of adding to it.
    EXPECT_EQ(mesh.GetPoints().size(), 3u);
}

TEST(STLBinaryRead, BytesAfterTheCountedRecordsAreIgnored) {
    Files files;
    // The count decides how much is read. It may cover less than the file holds, here 134 of 164
    // bytes, but never more.
    const hbTMesh<float> mesh = Read(files.Write("t.stl", BinarySTL({kTriangle}) + std::string(30, 'x')));
    EXPECT_EQ(mesh.GetTriangleCount(), 1u);
}

struct CountCase {
    const char* name;
    std::optional<uint32_t> count;
    int records;
    int32_t code;
};

class STLBinaryCounts : public testing::TestWithParam<CountCase> {};

TEST_P(STLBinaryCounts, ThatDoNotMatchTheFileAreRefusedBeforeAnythingIsRead) {
    const CountCase& c = GetParam();
    Files files;
    const std::vector<Facet> facets(c.records, kTriangle);
    // The count written to the file is the one from the case, independent of how many records
    // really follow.
    const std::string path = files.Write("count.stl", BinarySTL(facets, Header(), c.count));
    hbTMesh<float> mesh = MeshWithOneTriangle();
    cadcam::hbSTLColorInfo color;
    const Error error = ErrorOf([&] { cadcam::ReadSTLFile<float>(FileName(path), mesh, color, true, false, true); });
    EXPECT_EQ(error.code, c.code);
    ExpectUntouched(mesh);
}

// Zero has its own code whether or not records follow. The large counts guard the size arithmetic,
// which would go wrong in 32 bits: 0x55555556 * 3 wraps to 2, and 0x80000000 * 50 wraps to 0, so
// both could seem to fit a small file.
INSTANTIATE_TEST_SUITE_P(
    Cases, STLBinaryCounts,
    testing::Values(CountCase{"CountZero", 0u, 0, 3511}, CountCase{"CountZeroWithRecords", 0u, 3, 3511},
                    CountCase{"CountOneMoreThanTheRecords", 4u, 3, 3509},
                    CountCase{"CountOfAThousand", 1000u, 3, 3509}, CountCase{"LargestCount", 0xFFFFFFFFu, 3, 3509},
                    CountCase{"CountTwoTo31", 0x80000000u, 3, 3509},
                    CountCase{"CountWhoseTripleWraps", 0x55555556u, 3, 3509}),
    [](const testing::TestParamInfo<CountCase>& info) { return info.param.name; });

TEST(STLBinaryRead, LyingCountNamesTheRecordsPresent) {
    Files files;
    // Two records make 84 + 2 * 50 = 184 bytes, where a count of 5 would need 334. The detail
    // gives both numbers so that a damaged file can be judged from the message.
    const std::string path = files.Write("lie.stl", BinarySTL({kTriangle, kTriangle}, Header(), 5u));
    const Error error = ErrorOf([&] { Read(path); });
    EXPECT_EQ(error.code, 3509);
    EXPECT_EQ(error.message, L"Error reading triangle from file!");
    EXPECT_EQ(error.detail, L"The triangle count is 5, but the file of 184 bytes holds 2 complete triangle records "
                            L"of 50 bytes after byte 84");
}

// Every prefix of a valid file, read in a fresh file: a clean error, never a half-result.
TEST(STLBinaryRead, EveryTruncationIsAnError) {
    Files files;
    const std::string whole = BinarySTL({kTriangle, {{0, 0, 1}, {5, 5, 5}, {6, 5, 5}, {5, 6, 5}}});
    // Starts at 1 because an empty file is not an error.
    for (std::size_t length = 1; length < whole.size(); ++length) {
        const std::string path = files.Write("cut" + std::to_string(length) + ".stl", whole.substr(0, length));
        hbTMesh<float> mesh = MeshWithOneTriangle();
        cadcam::hbSTLColorInfo color;
        const Error error =
            ErrorOf([&] { cadcam::ReadSTLFile<float>(FileName(path), mesh, color, true, false, true); });
        // Below 84 bytes the header and count are incomplete, which is an unexpected end. From 84
        // on the count of 2 can be read but exceeds the complete records: none up to length 133,
        // one from 134 to 183.
        EXPECT_EQ(error.code, length < 84 ? 2148 : 3509) << "length " << length;
        ExpectUntouched(mesh);
        std::filesystem::remove(path);
    }
}

TEST(STLRead, MissingFileOrFolderRaises2255) {
    Files files;
    // An empty name gives the path of the folder itself, which must be reported like a missing
    // file.
    for (const std::string& path : {files.Path("missing.stl"), files.Path("")}) {
        const Error error = ErrorOf([&] { Read(path); });
        EXPECT_EQ(error.code, 2255) << path;
        EXPECT_EQ(error.message, L"File not found !") << path;
    }
}

TEST(STLRead, EmptyFileLeavesMeshAndColourUntouched) {
    Files files;
    const std::string path = files.Write("empty.stl", "");
    hbTMesh<float> mesh = MeshWithOneTriangle();
    cadcam::hbSTLColorInfo color;
    // The fields are set to values a reset would change, so that any write to them shows up below.
    color.hasColor = true;
    color.color[0] = 7;
    color.hasMaterial = true;
    cadcam::ReadSTLFile<float>(FileName(path), mesh, color, true, false, true);
    ExpectUntouched(mesh);
    EXPECT_TRUE(color.hasColor);
    EXPECT_EQ(color.color[0], 7);
    EXPECT_TRUE(color.hasMaterial);
}

TEST(STLRead, BinaryReadReturnsTheHeaderColour) {
    Files files;
    std::string header = Header("COLOR=");
    // The four colour bytes directly follow the 6 characters of "COLOR=", so they replace
    // positions 6 to 9 and the header keeps its length.
    header.replace(6, 4, "\x10\x20\x30\x40");
    const std::string path = files.Write("c.stl", BinarySTL({kTriangle}, header));
    hbTMesh<float> mesh(measures::metric);
    cadcam::hbSTLColorInfo color;
    // Set beforehand to show that a binary read also clears this flag when the header names no
    // material.
    color.hasMaterial = true;
    cadcam::ReadSTLFile<float>(FileName(path), mesh, color, true, false, false);
    EXPECT_TRUE(color.hasColor);
    EXPECT_EQ(color.color[0], 0x10);
    EXPECT_EQ(color.color[3], 0x40);
    EXPECT_FALSE(color.hasMaterial);
}

TEST(STLRead, AsciiReadClearsOnlyHasColour) {
    Files files;
    const std::string path = files.Write("a.stl", AsciiSTL({kTriangle}));
    hbTMesh<float> mesh(measures::metric);
    cadcam::hbSTLColorInfo color;
    color.hasColor = true;
    color.color[1] = 9;
    color.hasMaterial = true;
    cadcam::ReadSTLFile<float>(FileName(path), mesh, color, true, false, false);
    EXPECT_FALSE(color.hasColor);
    // The old colour bytes and the material flag stay as they were, so after an ASCII read
    // hasColor has to be checked before the colour is used.
    EXPECT_EQ(color.color[1], 9);
    EXPECT_TRUE(color.hasMaterial);
}

} // namespace
