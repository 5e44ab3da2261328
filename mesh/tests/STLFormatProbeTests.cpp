/*
 * Checks how a file is classed as binary or ASCII STL from its first bytes, and how colour and
 * material entries are read from an 80-byte header. Both parts are table-driven: a row holds the
 * input and the expected answer, and its name becomes the test's suffix. The probe takes a path,
 * so its rows are first written to a fresh folder, while the header reader works on an array in
 * memory.
 */
#include <gtest/gtest.h>

#include "mesh/stl/hbSTLColorInfo.h"
#include "mesh/stl/hbSTLFormatProbe.h"
#include "mesh/tests/STLTestFiles.h"

using namespace stltest;

namespace {

struct ProbeCase {
    const char* name;
    std::string bytes;
    bool binary;
};

// A text longer than size would be cut, so size must cover the text. The fill matters too: a zero
// byte ends the searched window of a large file, a blank or an 'x' does not.
std::string Padded(std::string text, std::size_t size, char fill = 'x') {
    text.resize(size, fill);
    return text;
}

class STLFormatProbe : public testing::TestWithParam<ProbeCase> {};

TEST_P(STLFormatProbe, DecidesByTheFirstBytes) {
    Files files;
    const std::string path = files.Write("probe.stl", GetParam().bytes);
    EXPECT_EQ(cadcam::IsBinarySTLFile(FileName(path)), GetParam().binary);
}

// Sizes 159 and 160 lie on either side of the switch between the two rules. In
// LargeAsciiWithLongFirstLine the line feed comes at byte 206, so bytes 80 to 159 are all 'n' and
// the answer is binary. Literals with an inner zero byte pass their length, as construction would
// otherwise stop at that zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, STLFormatProbe,
    testing::Values(
        // Below 160 bytes: a line of five or more characters holding "solid".
        ProbeCase{"SmallWithSolidLine", Padded("xx\nsolid", 159, ' '), false},
        ProbeCase{"SmallWithEndsolidLine", Padded("abc\n  endsolid\n", 159, ' '), false},
        ProbeCase{"SmallWithSolidInABinaryHeader", Padded(std::string("\x01\x02solid\0\0", 9), 159, '\0'), false},
        ProbeCase{"SmallWithoutSolid", Padded("facet normal vertex\n", 159, ' '), true},
        ProbeCase{"SmallWithUpperCaseSolidOnly", Padded("SOLID x\n", 159, ' '), true},
        ProbeCase{"SmallWithSolidSplitByALineFeed", Padded("sol\nid", 159, ' '), true},
        ProbeCase{"TinyFile", "s", true},
        // From 160 bytes: the keywords in bytes 80 to 159, up to a zero byte.
        ProbeCase{"LargeWithVertexAfterTheHeader", Padded(std::string(80, 'x') + "  vertex 1 2 3", 160), false},
        ProbeCase{"LargeWithEveryKeywordMissing", Padded(std::string(80, 'x'), 400), true},
        ProbeCase{"LargeAsciiWithLongFirstLine", "solid " + std::string(200, 'n') + "\nfacet normal 0 0 1\n", true},
        ProbeCase{"LargeWithZeroBeforeTheKeyword", Padded(std::string(80, 'x') + std::string("ab\0loop", 7), 160), true},
        ProbeCase{"LargeWithKeywordAtByte154", Padded(std::string(154, 'x') + "solid", 160), false},
        ProbeCase{"LargeBinaryHeaderStartingWithSolid", Padded("solid header" + std::string(80, '\0'), 300, '\0'),
                  true}),
    [](const testing::TestParamInfo<ProbeCase>& info) { return info.param.name; });

TEST(STLFormatProbe, MissingFileCountsAsBinary) {
    Files files;
    EXPECT_TRUE(cadcam::IsBinarySTLFile(FileName(files.Path("missing.stl"))));
}

TEST(STLFormatProbe, KeywordsAreCaseSensitive) {
    // The three "end" words also match through the shorter word inside them, and the last text
    // shows that no word boundary is needed.
    for (const char* text : {"solid", "facet", "normal", "outer", "loop", "vertex", "endloop", "endfacet", "endsolid",
                             "..xvertexx.."})
        EXPECT_TRUE(cadcam::ContainsSTLKeyword(text)) << text;
    for (const char* text : {"", "SOLID", "Facet", "vert ex", "end"})
        EXPECT_FALSE(cadcam::ContainsSTLKeyword(text)) << text;
}

struct ColorCase {
    const char* name;
    int colorAt;      // -1: none
    int materialAt;   // -1: none; else where ",MATERIAL=" is written
    bool hasColor;
    bool hasMaterial;
};

class STLHeaderColor : public testing::TestWithParam<ColorCase> {};

TEST_P(STLHeaderColor, IsFoundAtItsOffsets) {
    const ColorCase& c = GetParam();
    uint8_t header[80];
    std::memset(header, ' ', sizeof header);
    if (c.colorAt >= 0) {
        std::memcpy(header + c.colorAt, "COLOR=", 6);
        // The bound keeps the value inside the header: for a colour at 71 the value starts at byte
        // 77, so three of its four bytes fit.
        for (int i = 0; i < 4 && c.colorAt + 6 + i < 80; ++i)
            header[c.colorAt + 6 + i] = uint8_t(0xA0 + i);
    }
    if (c.materialAt >= 0) {
        std::memcpy(header + c.materialAt, ",MATERIAL=", 10);
        for (int i = 0; i < 12 && c.materialAt + 10 + i < 80; ++i)
            header[c.materialAt + 10 + i] = uint8_t(0xB0 + i);
    }
    cadcam::hbSTLColorInfo color;
    // Both flags start as the opposite of the expected result, so a reader that leaves either one
    // unset fails.
    color.hasColor = !c.hasColor;
    color.hasMaterial = !c.hasMaterial;
    cadcam::ReadSTLHeaderColor(header, color);
    EXPECT_EQ(color.hasColor, c.hasColor);
    EXPECT_EQ(color.hasMaterial, c.hasMaterial);
    if (c.hasColor) {
        EXPECT_EQ(color.color[0], 0xA0);
        EXPECT_EQ(color.color[3], 0xA3);
    } else {
        EXPECT_EQ(color.color[0], 0);  // untouched
    }
    if (c.hasMaterial) {
        EXPECT_EQ(color.material[0], 0xB0);
        EXPECT_EQ(color.material[11], 0xBB);
    }
}

// A colour entry takes 6 + 4 bytes and a material entry 10 + 12, directly behind it. From 48 the
// pair ends at 48 + 10 + 22 = 80 and just fits; from 49 one byte is lacking, so the colour is
// reported without the material.
INSTANTIATE_TEST_SUITE_P(
    Cases, STLHeaderColor,
    testing::Values(ColorCase{"None", -1, -1, false, false}, ColorCase{"ColourAt0", 0, -1, true, false},
                    ColorCase{"ColourAt70", 70, -1, true, false}, ColorCase{"ColourAt71IsNotSeen", 71, -1, false, false},
                    ColorCase{"MaterialAfterColourAt0", 0, 10, true, true},
                    ColorCase{"MaterialAfterColourAt48", 48, 58, true, true},
                    ColorCase{"NoMaterialAfterColourAt49", 49, 59, true, false},
                    ColorCase{"MaterialNotRightAfterTheColour", 0, 11, true, false},
                    ColorCase{"MaterialWithoutColour", -1, 10, false, false}),
    [](const testing::TestParamInfo<ColorCase>& info) { return info.param.name; });

TEST(STLHeaderColor, FirstMatchWinsAndAZeroByteBreaksAMatch) {
    uint8_t header[80] = {};
    // The zero lands on byte 6, where the R belongs. The entry at 20 is then the first whole one,
    // and its value 1 tells it from the entry at 40, which starts with 5.
    std::memcpy(header + 2, "COLO\0=", 6);
    std::memcpy(header + 20, "COLOR=\x01\x02\x03\x04", 10);
    std::memcpy(header + 40, "COLOR=\x05\x06\x07\x08", 10);
    cadcam::hbSTLColorInfo color;
    cadcam::ReadSTLHeaderColor(header, color);
    EXPECT_TRUE(color.hasColor);
    EXPECT_EQ(color.color[0], 1);
}

} // namespace
