// The environment pictures: the embedded bitmaps in their sizes, the bitmap reader's checks
// (every truncation of a picture refused), and on the headless context the reflection mixed
// into the stock's colour, a quarter picture to three quarters surface, by picture index.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/hbException.h"
#include "resources/hbBitmapResources.h"
#include "view/hbEnvironmentTextures.h"
#include "view/tests/ViewFixture.h"

namespace viewtest {
namespace {

using Pixel = CalvexTest::hbColourImage::Pixel;

// The cases stand in the order of kEnvironmentBitmapIds, which the last line pins: the position in
// that array is the picture index, so index 0 is bitmap 143, the only one 64 pixels wide, and
// index 3 is bitmap 142.
TEST(EnvironmentBitmaps, FourTwentyFourBitPicturesInTheirSizes) {
    struct Case {
        int32_t id;
        int32_t size;
    };
    for (const Case c : {Case{143, 64}, Case{144, 256}, Case{145, 256}, Case{142, 256}}) {
        const CalvexResources::hbBitmapResource bitmap = CalvexResources::FindBitmapResource(c.id);
        ASSERT_NE(bitmap.bytes, nullptr) << c.id;
        const hbDibImage image = ReadDib(bitmap.bytes, bitmap.size);
        EXPECT_EQ(image.width, c.size) << c.id;
        EXPECT_EQ(image.height, c.size) << c.id;
        // The rows are not copied: bits points into the bytes passed in, just behind the 14-byte
        // file header and the 40-byte info header, so those bytes must outlive the image.
        EXPECT_EQ(image.bits, bitmap.bytes + 54) << c.id;
    }
    // An id without a bitmap gives null bytes instead of an exception.
    EXPECT_EQ(CalvexResources::FindBitmapResource(141).bytes, nullptr);
    EXPECT_EQ(kEnvironmentBitmapIds, (std::array<int32_t, 4>{143, 144, 145, 142}));
}

// A writable copy, so that a test can cut or patch it. The smallest picture keeps the truncation
// test short, which copies and reads a prefix for each possible length.
std::vector<unsigned char> SmallPicture() {
    const CalvexResources::hbBitmapResource bitmap = CalvexResources::FindBitmapResource(143);
    return std::vector<unsigned char>(bitmap.bytes, bitmap.bytes + bitmap.size);
}

TEST(EnvironmentBitmaps, EveryTruncatedPictureIsRefused) {
    const std::vector<unsigned char> whole = SmallPicture();
    // Starts at 0, where data() may be null, and stops one byte short of the whole picture, so a
    // single missing byte must already be refused.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        // A buffer of exactly the prefix, so that the sanitizer sees any read beyond it.
        std::vector<unsigned char> prefix(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_THROW(ReadDib(prefix.data(), prefix.size()), misc::hbException) << length;
    }
}

TEST(EnvironmentBitmaps, HeadersOtherThanUncompressedBottomUp24BitAreRefusedWithTheirPlace) {
    struct Case {
        const char* name;
        std::size_t offset;
        std::vector<unsigned char> bytes;  // written at offset
        // Where the reader places the error, which need not be the patched offset: the height at
        // byte 22, patched to -64 (0xFFFFFFC0, low byte first), is reported at byte 18, where the
        // width begins. For the rows beyond the file, the pixel offset becomes 64 instead of 54,
        // so the 64 * 64 * 3 = 12288 bytes would end at 12352, ten bytes later than before.
        const char* where;
    };
    const Case cases[] = {
        {"not a bitmap", 0, {'P', 'N'}, "byte 0:"},
        {"32 bits per pixel", 28, {32, 0}, "byte 28: expected 24 bits per pixel, found 32"},
        {"compressed", 30, {1, 0, 0, 0}, "byte 30:"},
        {"top-down rows", 22, {0xC0, 0xFF, 0xFF, 0xFF}, "byte 18:"},
        {"pixel rows beyond the file", 10, {0x40, 0, 0, 0}, "byte 10:"},
        {"an info header larger than the file", 14, {0xFF, 0xFF, 0, 0}, "byte 14:"},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> bytes = SmallPicture();
        std::memcpy(bytes.data() + c.offset, c.bytes.data(), c.bytes.size());
        // Caught by hand rather than with EXPECT_THROW, because the message has to be searched for
        // the place as well.
        try {
            ReadDib(bytes.data(), bytes.size());
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const misc::hbException& e) {
            EXPECT_NE(e.GetMessage().GetText().find(misc::hbString(std::string(c.where)).GetText()), std::wstring::npos)
                << c.name << ": " << e.GetMessage().GetText();
        }
    }
}

class EnvironmentMap : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        OpenView();
        // The mixing test takes each pixel that is not white for the box, so axes would be counted
        // as surface.
        view->showAxes = false;
        // The engine's display: a lit grey box seen from a corner, three faces at three angles.
        engine.SetObserver([](const std::string& name) {
            if (name != "UpdateDisplay")
                return;
            CalvexUtil::hbGLFunctions gl;
            gl.glEnable(gl.GL_COLOR_MATERIAL);
            gl.glColor3f(0.6f, 0.6f, 0.6f);
            gl.glBegin(gl.GL_QUADS);
            gl.glNormal3f(0, 0, 1);
            gl.glVertex3f(-20, -20, 20);
            gl.glVertex3f(20, -20, 20);
            gl.glVertex3f(20, 20, 20);
            gl.glVertex3f(-20, 20, 20);
            gl.glNormal3f(1, 0, 0);
            gl.glVertex3f(20, -20, -20);
            gl.glVertex3f(20, 20, -20);
            gl.glVertex3f(20, 20, 20);
            gl.glVertex3f(20, -20, 20);
            gl.glNormal3f(0, -1, 0);
            gl.glVertex3f(-20, -20, -20);
            gl.glVertex3f(20, -20, -20);
            gl.glVertex3f(20, -20, 20);
            gl.glVertex3f(-20, -20, 20);
            gl.glEnd();
        });
        // From +x, -y and +z the eye sees just the three faces drawn above; the other three are
        // left out, so a camera on another side would look into an open box.
        Document().viewer.eyePosition = {70, -70, 70};
    }
};

// No frame is painted first: the textures must exist once the view is open. GL never hands out 0
// as a texture name.
TEST_F(EnvironmentMap, FourTexturesAreMadeWithTheContext) {
    for (uint32_t texture : view->environmentTextures)
        EXPECT_NE(texture, 0u);
    EXPECT_NE(view->environmentTextures[0], view->environmentTextures[3]);
}

TEST_F(EnvironmentMap, AQuarterOfThePictureIsMixedIntoTheSurface) {
    // The reference frame has to come before the reflection is switched on.
    const CalvexTest::hbColourImage plain = Paint();
    Document().useSphericalReflection = true;
    Document().environmentTextureIndex = 1;
    const CalvexTest::hbColourImage sky = Paint();
    CalvexTest::SaveFramePng(sky, "view_environment_sky");
    Document().environmentTextureIndex = 2;
    const CalvexTest::hbColourImage workshop = Paint();
    CalvexTest::SaveFramePng(workshop, "view_environment_workshop");
    int changed = 0, differ = 0, surface = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Pixel p = plain.At(x, y), s = sky.At(x, y);
            // White in the plain frame means background, so the lighting must not bring the grey
            // box up to full white.
            if (p == Pixel{255, 255, 255, 255}) {
                EXPECT_EQ(s, p) << x << ", " << y;  // the background takes no picture
                continue;
            }
            ++surface;
            changed += s == p ? 0 : 1;
            differ += s == workshop.At(x, y) ? 0 : 1;
            // 0.75 surface + 0.25 picture, the picture between 0 and 255.
            for (auto [with, without] : {std::pair{s.r, p.r}, std::pair{s.g, p.g}, std::pair{s.b, p.b}}) {
                // For a plain value of 153 the mix lies between 114.75 and 178.5; the 2 on either
                // side allows for rounding.
                EXPECT_GE(with + 2, 0.75 * without) << x << ", " << y;
                EXPECT_LE(with, 0.75 * without + 0.25 * 255 + 2) << x << ", " << y;
            }
        }
    // With hardly any box in the frame, the shares below would rest on a handful of pixels.
    ASSERT_GT(surface, 1000);
    // Not every pixel has to change: where the picture has the surface's own value, 0.75 * 153 +
    // 0.25 * 153 is 153 again.
    EXPECT_GT(changed, surface / 2);
    EXPECT_GT(differ, surface / 4);
}

TEST_F(EnvironmentMap, AnIndexOutsideTheFourPicturesReflectsNothing) {
    const CalvexTest::hbColourImage plain = Paint();
    Document().useSphericalReflection = true;
    Document().environmentTextureIndex = 7;
    // The reflection stays switched on, so the index alone must suppress it; the whole frame is
    // compared byte for byte, alpha included.
    EXPECT_EQ(Paint().rgba, plain.rgba);
}

} // namespace
} // namespace viewtest
