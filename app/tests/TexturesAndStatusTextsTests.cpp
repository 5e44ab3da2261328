// The wood textures found beside the program, and the colour-mode status texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/tests/support/hbOpeningFixture.h"
#include "foundation/hbTextConversion.h"

namespace {

using apptest::OpeningTest;

// A set of files to create and the definition expected from them. When cut is null, uncut is not
// looked at.
struct TextureCase {
    const char* name;
    std::vector<const char*> files;
    const char* cut;    // null: no definition
    const char* uncut;
};

} // namespace

// Each of the two names is searched on its own, so the pair may mix formats, but a definition
// needs both images. In the second case the uncut image has no bmp, so its jpg wins over the png,
// while the cut image takes its bmp. A gif does not count as an image, which leaves the last case
// without an uncut one.
TEST_F(OpeningTest, TheTexturesAreTheFirstImageOfEachNameInBmpJpgPngOrder) {
    const TextureCase cases[] = {
        {"png uncut and bmp cut", {"wood_uncut.png", "wood_cut.bmp"}, "wood_cut.bmp", "wood_uncut.png"},
        {"bmp before jpg before png", {"wood_uncut.jpg", "wood_uncut.png", "wood_cut.png", "wood_cut.jpg", "wood_cut.bmp"},
         "wood_cut.bmp", "wood_uncut.jpg"},
        {"no cut image", {"wood_uncut.bmp"}, nullptr, nullptr},
        {"no uncut image", {"wood_cut.bmp", "wood_uncut.gif"}, nullptr, nullptr},
    };
    int n = 0;
    for (const TextureCase& c : cases) {
        // Each case gets its own folder (images1, images2 and so on), so files of an earlier case
        // cannot be found by a later one.
        const std::wstring images = folder + L"images" + std::to_wstring(++n) + L"/";
        std::filesystem::create_directories(images);
        // The content is no real picture: the search goes by file name and does not decode the
        // image.
        for (const char* file : c.files)
            std::ofstream(std::filesystem::path(images) / file) << "image";
        // Cleared first, so that a definition left from the previous case cannot pass for a result
        // of this one.
        Document().texture = misc::hbAutoPointer<hbkTextureDefinition>();
        Document().PrepareTextures(images);
        if (!c.cut) {
            EXPECT_FALSE(Document().texture) << c.name;
            continue;
        }
        ASSERT_TRUE(Document().texture) << c.name;
        EXPECT_EQ(Document().texture->cutTexturePath.GetText(), images + misc::NarrowToWide(c.cut, -1)) << c.name;
        EXPECT_EQ(Document().texture->uncutTexturePath.GetText(), images + misc::NarrowToWide(c.uncut, -1)) << c.name;
    }
}

TEST_F(OpeningTest, TheProgramsWoodImagesAreFoundAndASettingsFileDoesNotChangeTheSizes) {
    // The build puts the wood images beside the program (the runtime folder).
    Document().PrepareTextures(apptest::RuntimeFolder());
    ASSERT_TRUE(Document().texture) << "the wood images are not beside the program";
    EXPECT_EQ(Document().texture->uncutTexturePath.GetText(), apptest::RuntimeFolder() + L"wood_uncut.png");
    EXPECT_EQ(Document().texture->cutTexturePath.GetText(), apptest::RuntimeFolder() + L"wood_cut.png");
    // The settings file is read after the document was made; its sizes stay the document's.
    Document().settingsFilePath = misc::hbString(
        Write("CalvexApplicationSample.ini", "[Display]\r\nCuttedTextureWidth=33\r\nUncuttedTextureHeight=44\r\n"));
    Document().LoadSettings();
    // The document's own fields do take the values of the file; only the definition made earlier
    // keeps 10 and 200.
    EXPECT_EQ(Document().cutTextureWidth, 33.0f);
    EXPECT_EQ(Document().uncutTextureHeight, 44.0f);
    const hbkTextureDefinition& texture = *Document().texture;
    EXPECT_EQ(texture.cutTextureWidth, 10.0f);
    EXPECT_EQ(texture.cutTextureHeight, 10.0f);
    EXPECT_EQ(texture.uncutTextureWidth, 200.0f);
    EXPECT_EQ(texture.uncutTextureHeight, 200.0f);
}

TEST_F(OpeningTest, TheColourModeTextsNameTheModeOrAreEmpty) {
    // Modes 0 to 7 have a text; 8 and -1 stand for values outside the range on either side.
    const std::pair<int, const wchar_t*> toolPath[] = {
        {0, L"Tool path colored after tool number."}, {1, L"Tool path colored after move type."},
        {2, L"3axis and 3+2 axis and 5axis move colored."}, {3, L"Order of moves colored."},
        {4, L"Tool path colored after move length."}, {5, L"Tool path colored after orientation change."},
        {6, L"Tool path colored after z height."}, {7, L"Plunge and downmilling colored."}, {8, L""}, {-1, L""},
    };
    for (const auto& [mode, text] : toolPath) {
        Document().toolPathColorMode = mode;
        Document().ShowToolPathColorModeText();
        // The last text is compared, so an unknown mode has to send an empty text: with nothing
        // sent for mode 8, the text of mode 7 would still be the last one.
        EXPECT_EQ(frame.statusTexts.back(), text) << mode;
    }
    // The numbering has gaps: 3 lies between named modes and still gives an empty text, as do 8
    // and 11 before the named 12 and 13.
    const std::pair<int, const wchar_t*> workpiece[] = {
        {0, L"Solid workpiece color"},
        {1, L"Workpiece colored after deviation to target."},
        {2, L"Workpiece colored after tool number."},
        {3, L""},
        {4, L"Workpiece colored after move length."},
        {5, L"Plunge and downmilling colored."},
        {6, L"Workpiece colored after orientation change in a move."},
        {7, L"Separate workpiece parts colored"},
        {8, L""},
        {11, L""},
        {12, L"Workpiece colored in cut / uncut material."},
        {13, L"Workpiece colored after deviation to target with considering the target offset."},
        {14, L""},
    };
    for (const auto& [mode, text] : workpiece) {
        Document().workpieceColorMode = mode;
        Document().ShowWorkpieceColorModeText();
        EXPECT_EQ(frame.statusTexts.back(), text) << mode;
    }
    // Without a main window the texts go to the debug output only.
    const std::size_t shown = frame.statusTexts.size();
    // The mode is still 14 and the tool path mode -1 from the loops, so the count, not the text,
    // shows that nothing was sent.
    frame.mainWindow = false;
    Document().ShowWorkpieceColorModeText();
    Document().ShowToolPathColorModeText();
    EXPECT_EQ(frame.statusTexts.size(), shown);
}
