// Draw modes 7 (parts) and 8, 9 (textures) through the library: a box cut in two, each piece in
// its colour; a slotted box with a texture definition of two small BMP images, the texels
// expected at probe points of the slot's floor and the uncut top; refused definitions.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "CalvexLibrary.h"
#include "ColourRecordingRenderer.h"
#include "BmpImages.h"
#include "EngineTools.h"
#include "platform/tests/TestFolder.h"

namespace calvex_test {
namespace {

using testsupport::TestFolder;

constexpr std::array<float, 3> kGrey = {0.6f, 0.6f, 0.6f};

struct Region {
    float x0, x1, y0, y1, z0, z1;
};

// The colours of the vertices pushed in a region, with their counts.
std::map<std::array<float, 3>, int> ColoursIn(const ColourRecordingRenderer& renderer, const Region& r) {
    std::map<std::array<float, 3>, int> colours;
    for (const auto& [id, vertices] : renderer.groups)
        for (const ColourRecordingRenderer::Vertex& v : vertices) {
            const auto& p = v.position;
            if (p[0] >= r.x0 && p[0] <= r.x1 && p[1] >= r.y0 && p[1] <= r.y1 && p[2] >= r.z0 && p[2] <= r.z1)
                ++colours[{v.color[0], v.color[1], v.color[2]}];
        }
    return colours;
}

// The one colour of the vertices in region ({-1, -1, -1} when they differ or there are none).
std::array<float, 3> OneColour(const ColourRecordingRenderer& renderer, const Region& region) {
    const auto colours = ColoursIn(renderer, region);
    EXPECT_EQ(colours.size(), 1u);
    return colours.size() == 1 ? colours.begin()->first : std::array<float, 3>{-1, -1, -1};
}

class CalvexSurfaceColoringTest : public CalvexEngineTest {
protected:
    void Box(int32_t mode) {
        engine.SetPrecision(0.5f);
        engine.SetBoxStock({0, 0, 0}, {20, 20, 20}, {}, {});
        engine.SetWorkpieceColor(kGrey[0], kGrey[1], kGrey[2], 1.0f);
        engine.SetDrawMode(mode);
        engine.SetMoveTool({{FlatTool(2, 30), 0}});
    }
    ColourRecordingRenderer Drawn() {
        ColourRecordingRenderer renderer;
        engine.Draw(&renderer);
        return renderer;
    }
};

TEST_F(CalvexSurfaceColoringTest, EachPartInItsOwnColour) {
    Box(7);
    ColourRecordingRenderer kept;
    engine.Draw(&kept);
    // a group of one colour comes merged (vertices at its corners): the regions reach the edges
    const Region all{-1, 21, -1, 21, -1, 21}, left{-0.1f, 4, -0.1f, 20.1f, 19.9f, 20.1f},
        right{12, 20.1f, -0.1f, 20.1f, 19.9f, 20.1f};
    // one part: all of it in the first part colour
    EXPECT_EQ(OneColour(Drawn(), all), (std::array<float, 3>{0.55f, 0.75f, 1}));
    // a slot through the whole height at x = 8 parts the box in two
    engine.SimulateLinearMove(At(8, -5, -1), At(8, 25, -1));
    EXPECT_EQ(engine.GetNumberOfChunks(), 2);
    ColourRecordingRenderer fresh;
    for (ColourRecordingRenderer* renderer : {&kept, &fresh}) {
        engine.Draw(renderer);
        const std::array<float, 3> a = OneColour(*renderer, left), b = OneColour(*renderer, right);
        EXPECT_NE(a, b);
        EXPECT_NE(a, kGrey);
        EXPECT_NE(b, kGrey);
        // the slot's walls have the colour of their part
        EXPECT_EQ(OneColour(*renderer, {5.9f, 6.1f, 1, 19, 1, 19}), a);
        EXPECT_EQ(OneColour(*renderer, {9.9f, 10.1f, 1, 19, 1, 19}), b);
    }
    // the solid mode draws the workpiece colour again
    engine.SetDrawMode(0);
    EXPECT_EQ(OneColour(Drawn(), all), kGrey);
}

class CalvexTextureTest : public CalvexSurfaceColoringTest {
protected:
    TestFolder folder;
    // cut: 2 x 2 texels over 10 x 10 mm; uncut: one texel
    const Texel a{250, 0, 0}, b{0, 250, 0}, c{0, 0, 250}, d{250, 250, 0}, uncut{120, 80, 40};
    hbkTextureDefinition Definition() {
        WriteBmp(folder / "wood_cut.bmp", {{a, b}, {c, d}});
        WriteBmp(folder / "wood_uncut.bmp", {{uncut}});
        hbkTextureDefinition texture;
        texture.cutTextureWidth = texture.cutTextureHeight = 10;
        texture.uncutTextureWidth = texture.uncutTextureHeight = 200;
        texture.cutTexturePath = misc::hbString(folder / "wood_cut.bmp");
        texture.uncutTexturePath = misc::hbString(folder / "wood_uncut.bmp");
        return texture;
    }
    // a slot along y at x = 8 with its floor at z = 17
    void Slot() { engine.SimulateLinearMove(At(8, -5, 17), At(8, 25, 17)); }
    // On the floor the texel is the one at u = (x + z) / 10, v = (y + z) / 10 (fractions; v up
    // from the image's bottom row): x 6.5 .. 7.5 gives the left column, 8.5 .. 9.5 the right;
    // y 1 .. 2 the top row, 4 .. 4.5 the bottom one.
    const Region topLeft{6.5f, 7.5f, 1, 2, 16.9f, 17.1f}, bottomRight{8.5f, 9.5f, 4, 4.5f, 16.9f, 17.1f},
        top{0.5f, 5, 1, 19, 19.9f, 20.1f}, everywhere{-1, 21, -1, 21, -1, 21};
};

TEST_F(CalvexTextureTest, TheCutImageOnCutSurfaceAndTheUncutImageElsewhere) {
    for (int32_t mode : {8, 9}) {
        SCOPED_TRACE(mode);
        Box(mode);
        engine.SetTextureDefinition(Definition());
        ColourRecordingRenderer kept;
        engine.Draw(&kept);
        Slot();
        engine.Draw(&kept);
        for (const ColourRecordingRenderer& renderer : {kept, Drawn()}) {
            EXPECT_EQ(OneColour(renderer, topLeft), Colour(a));
            EXPECT_EQ(OneColour(renderer, bottomRight), Colour(d));
            EXPECT_EQ(OneColour(renderer, top), Colour(uncut));
        }
    }
    // the other modes do not show the texture
    engine.SetDrawMode(0);
    EXPECT_EQ(OneColour(Drawn(), everywhere), kGrey);
}

TEST_F(CalvexTextureTest, WithoutADefinitionTheWorkpieceColour) {
    Box(8);
    ColourRecordingRenderer before;
    engine.Draw(&before);
    Slot();
    EXPECT_EQ(OneColour(Drawn(), everywhere), kGrey);
}

TEST_F(CalvexTextureTest, RefusedDefinitionsLeaveTheLastOne) {
    Box(8);
    engine.SetTextureDefinition(Definition());
    Drawn();  // the cuts are followed from the first Draw in the mode on
    Slot();
    hbkTextureDefinition missing = Definition();
    missing.cutTexturePath = misc::hbString(folder / "nothing.bmp");
    hbkTextureDefinition notAnImage = Definition();
    std::ofstream(folder / "text.png") << "not an image";
    notAnImage.uncutTexturePath = misc::hbString(folder / "text.png");
    hbkTextureDefinition flat = Definition();
    flat.cutTextureHeight = 0;
    const struct {
        const char* what;
        hbkTextureDefinition definition;
        int32_t code;
    } cases[] = {{"missing", missing, 20006}, {"not an image", notAnImage, 20006}, {"no height", flat, 20002}};
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.what);
        const Error error = ErrorOf([&] { engine.SetTextureDefinition(refused.definition); });
        EXPECT_EQ(error.code, refused.code);
        EXPECT_NE(error.message.find(L"hbMotraxCalvex::SetTextureDefinition"), std::wstring::npos);
        const ColourRecordingRenderer renderer = Drawn();
        EXPECT_EQ(OneColour(renderer, topLeft), Colour(a));
        EXPECT_EQ(OneColour(renderer, top), Colour(uncut));
    }
}

} // namespace
} // namespace calvex_test
