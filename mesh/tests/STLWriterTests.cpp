/*
 * Checks the STL writer by looking at the bytes it leaves on disk, in binary and in ASCII form.
 * Most tests write a small mesh to a fresh folder and compare the file with bytes built by the
 * test helpers, or read it back as a mesh. Others cover the header taken over from an older file
 * at the same path, the errors for paths and disks that refuse the data, and the stream settings
 * that the ASCII writer must leave as it found them.
 */
#include <gtest/gtest.h>

#include <locale>
#include <sstream>

#include "mesh/stl/hbSTLWriter.h"
#include "mesh/tests/STLTestFiles.h"

using namespace stltest;
using cadcam::hbTMesh;

namespace {

// Both triangles use points 1 and 2, so six corners come from four points. The coordinates also
// probe the number format: 1234567 has seven digits and comes out of the ASCII writer as
// 1.23457e+06, while the binary form keeps it exactly.
hbTMesh<float> TwoTriangles() {
    return hbTMesh<float>({{0, 0, 0}, {12.5f, 0, 0}, {0, 1e-6f, 0}, {1234567, -0.25f, 3}},
                          {{{0, 1, 2}, {0, 0, 1}}, {{1, 3, 2}, {0.5f, -1, 100000}}}, measures::metric);
}

TEST(STLWriter, BinaryFileHasTheDefaultHeaderCountAndRecords) {
    Files files;
    const std::string path = files.Path("out.stl");
    const hbTMesh<float> mesh = TwoTriangles();
    // Keeping the old header is asked for, but no file exists at the path yet, so the default
    // header is expected.
    cadcam::WriteSTLFile(FileName(path), mesh, true, true);
    const std::string bytes = testsupport::ReadFile(path);
    // 80 bytes of header and 4 of count, then 50 per triangle: twelve 4-byte floats and two
    // closing bytes.
    ASSERT_EQ(bytes.size(), 84u + 2 * 50);
    EXPECT_EQ(bytes.substr(0, 80), "STL File" + std::string(72, ' '));
    const std::vector<Facet> expected = {{{0, 0, 1}, {0, 0, 0}, {12.5f, 0, 0}, {0, 1e-6f, 0}},
                                         {{0.5f, -1, 100000}, {12.5f, 0, 0}, {1234567, -0.25f, 3}, {0, 1e-6f, 0}}};
    EXPECT_EQ(bytes, BinarySTL(expected, "STL File" + std::string(72, ' ')));
}

TEST(STLWriter, BinaryRoundTripGivesTheSameTriangles) {
    Files files;
    const std::string path = files.Path("round.stl");
    const hbTMesh<float> mesh = TwoTriangles();
    cadcam::WriteSTLFile(FileName(path), mesh, true, false);
    const hbTMesh<float> back = Read(path, true, true);
    ASSERT_EQ(back.GetTriangleCount(), 2u);
    for (std::size_t t = 0; t < 2; ++t) {
        // Vertices are compared by position, not by index, because reading numbers the points anew
        // in order of first use.
        for (std::size_t c = 0; c < 3; ++c)
            EXPECT_EQ(back.GetTriangleVertex(t, c), mesh.GetTriangleVertex(t, c));
        EXPECT_EQ(back.GetTriangles()[t].normal, mesh.GetTriangles()[t].normal);
    }
    // Welding turns the six corners into four points again; points 0 and 2, only 1e-6 apart, must
    // not be merged.
    EXPECT_EQ(back.GetPoints().size(), 4u);
}

struct HeaderCase {
    const char* name;
    std::string oldFile;
    std::string header;
};

class STLWriterKeepHeader : public testing::TestWithParam<HeaderCase> {};

// The old file is both the source of the header and the target of the write, so its first bytes
// have to be read before it is overwritten.
TEST_P(STLWriterKeepHeader, TakesTheFirst80BytesOfTheOldFile) {
    Files files;
    const std::string path = files.Write("old.stl", GetParam().oldFile);
    cadcam::WriteSTLFile(FileName(path), TwoTriangles(), true, true);
    const std::string bytes = testsupport::ReadFile(path);
    // 84 + 2 * 50 bytes, whatever was there before: the binary cube file had 84 + 12 * 50 = 684,
    // and none of its tail may remain.
    ASSERT_EQ(bytes.size(), 184u);
    EXPECT_EQ(bytes.substr(0, 80), GetParam().header);
}

std::string ColourHeader() {
    // The two entries fill 10 + 22 = 32 bytes, and Header pads the rest with zeros. No value byte
    // is zero, as that would end the literal early.
    std::string header = Header("COLOR=\x01\x02\x03\x04,MATERIAL=abcdefghijkl");
    return header;
}

// The expected header is the old one only where the old bytes do not start with "solid". The six
// bytes of "part x" are filled up with 74 blanks, not with the zeros that Header uses.
INSTANTIATE_TEST_SUITE_P(
    Cases, STLWriterKeepHeader,
    testing::Values(HeaderCase{"BinaryWithColour", BinarySTL(CubeFacets(), ColourHeader()), ColourHeader()},
                    // A header starting with "solid" would make readers take the binary file for ASCII.
                    HeaderCase{"AsciiFileGetsTheDefaultHeader", AsciiSTL(CubeFacets()), "STL File" + std::string(72, ' ')},
                    HeaderCase{"BinaryHeaderStartingWithSolidGetsTheDefault",
                               BinarySTL(CubeFacets(), Header("solid made by a binary writer")),
                               "STL File" + std::string(72, ' ')},
                    HeaderCase{"ShortFileIsPaddedWithBlanks", "part x", "part x" + std::string(74, ' ')}),
    [](const testing::TestParamInfo<HeaderCase>& info) { return info.param.name; });

TEST(STLWriter, KeepHeaderOverAnEmptyFileRaises10012AndWritesNothing) {
    Files files;
    const std::string path = files.Write("empty.stl", "");
    const Error error = ErrorOf([&] { cadcam::WriteSTLFile(FileName(path), TwoTriangles(), true, true); });
    EXPECT_EQ(error.code, 10012);
    EXPECT_EQ(error.message, L"Unexpected end of input stream!");
    // The old header is missing altogether here, unlike in the short-file case, and the error must
    // come before any output reaches the file.
    EXPECT_EQ(testsupport::ReadFile(path), "");
}

TEST(STLWriter, PathThatCannotBeWrittenRaisesWithThePath) {
    Files files;
    for (bool binary : {true, false}) {
        // The parent folders do not exist, so opening the file fails for both forms.
        const std::string path = files.Path("no/such/folder/x.stl");
        const Error error = ErrorOf([&] { cadcam::WriteSTLFile(FileName(path), TwoTriangles(), binary, false); });
        EXPECT_EQ(error.code, 0);
        EXPECT_EQ(Narrow(error.message), "Can not use " + path + " to write an STL file.");
    }
}

TEST(STLWriter, FullDiskRaisesInsteadOfReportingSuccess) {
    // A file limited to 100 bytes takes the header and refuses the rest, as a full disk does.
    Files files;
    const std::string path = files.Path("full.stl");
    for (bool binary : {true, false}) {
        // Binary output needs 184 bytes, of which the 84 of header and count would fit; the ASCII
        // text is longer than 100 bytes as well. Output this small can sit in a stream buffer
        // until it is flushed, so the refusal may show up no earlier than that.
        testsupport::FileSizeLimit limit(100);
        const Error error = ErrorOf([&] { cadcam::WriteSTLFile(FileName(path), TwoTriangles(), binary, false); });
        EXPECT_EQ(Narrow(error.message), "Can not use " + path + " to write an STL file.");
    }
}

TEST(STLWriter, AsciiTextIsTheWrittenFormWithCrLf) {
    std::ostringstream text;
    // A locale with a decimal comma does not reach the numbers.
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // The locale takes ownership of the new facet and deletes it with its last copy, so no delete
    // is needed here.
    text.imbue(std::locale(std::locale::classic(), new Comma));
    // If this precision reached the numbers, 1234567 would print as 1.2e+06 and not as the
    // expected 1.23457e+06.
    text.precision(2);
    cadcam::WriteASCIISTL(text, TwoTriangles());
    EXPECT_EQ(text.str(),
              "solid ascii\r\n"
              "  facet normal 0 0 1\r\n    outer loop\r\n      vertex 0 0 0\r\n      vertex 12.5 0 0\r\n"
              "      vertex 0 1e-06 0\r\n    endloop\r\n  endfacet\r\n"
              "  facet normal 0.5 -1 100000\r\n    outer loop\r\n      vertex 12.5 0 0\r\n"
              "      vertex 1.23457e+06 -0.25 3\r\n      vertex 0 1e-06 0\r\n    endloop\r\n  endfacet\r\n"
              "endsolid\r\n");
    // The writer needs its own precision and locale for the numbers, but the caller's stream must
    // have its old ones back afterwards.
    EXPECT_EQ(text.precision(), 2);
    EXPECT_EQ(std::use_facet<std::numpunct<char>>(text.getloc()).decimal_point(), ',');
}

TEST(STLWriter, MeshWithoutTrianglesGivesCountZeroOrAnEmptySolid) {
    Files files;
    const hbTMesh<float> empty(measures::metric);
    const std::string binary = files.Path("e.stl");
    cadcam::WriteSTLFile(FileName(binary), empty, true, false);
    EXPECT_EQ(testsupport::ReadFile(binary), "STL File" + std::string(72, ' ') + std::string(4, '\0'));
    const std::string ascii = files.Path("e.txt");
    cadcam::WriteSTLFile(FileName(ascii), empty, false, true);
    EXPECT_EQ(testsupport::ReadFile(ascii), "solid ascii\r\nendsolid\r\n");
}

TEST(STLWriter, AsciiFileReadsBack) {
    Files files;
    const std::string path = files.Path("cube.stl");
    const std::vector<Facet> cube = CubeFacets();
    // The inner read does not weld, so the mesh written has three points of its own for each of
    // the 12 triangles. Reading back with welding must bring these 36 down to the cube's 8
    // corners.
    cadcam::WriteSTLFile(FileName(path), Read(files.Write("in.stl", BinarySTL(cube)), true, false), false, false);
    const hbTMesh<float> back = Read(path, true, true);
    EXPECT_EQ(back.GetTriangleCount(), 12u);
    EXPECT_EQ(back.GetPoints().size(), 8u);
}

} // namespace
