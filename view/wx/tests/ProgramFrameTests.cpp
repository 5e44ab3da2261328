// The program's pictures of a job (Xvfb, the engine library, the view's default drawing):
// - after opening each sample, the first frame shows the whole stock (the projections of its
//   eight corners lie inside the viewport, its middle is drawn), as Center view shows it;
// - a square stock seen from above is drawn square in a wide window;
// - with the gradient, the floor shadow and the mirror image on, the window shows the gradient
//   at the top, the stock, its shadow and its mirror image below it;
// - the faces of a box are shaded by the light's angle: the view's light shines along the
//   view direction, so a face's shade is a + b cos(angle between its normal and the view
//   direction), and three faces seen at three angles keep those proportions.
// The frames are saved as PNG files.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cwchar>
#include <string>

#include "app/hbApplication.h"
#include "app/hbDocument.h"
#include "app/wx/hbMainFrame.h"
#include "foundation/hbTextConversion.h"
#include "render/hbGLFunctions.h"
#include "view/hbCalvexApplicationSampleView.h"
#include "view/wx/tests/ProgramViewFixture.h"

namespace viewwxtest {
namespace {

using Point = cadcam::hbTPoint3d<float>;

class ProgramFrames : public ProgramView, public CalvexUtil::hbGLFunctions {
protected:
    void SetUp() override {
        ProgramView::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The window in the proportions of a wide screen.
        frame->SetClientSize(640, 300);
        view().SetFrameCaptureHook([this](const hbFrameImage& image) {
            captured = image;
            ++captures;
            glGetDoublev(GL_MODELVIEW_MATRIX, model.data());
            glGetDoublev(GL_PROJECTION_MATRIX, projection.data());
            glGetIntegerv(GL_VIEWPORT, viewport.data());
        });
    }
    // Where a point lands in the last frame: window x, y (GL rows) and depth.
    std::array<double, 3> Project(const Point& p) {
        GLdouble x = 0, y = 0, z = 0;
        EXPECT_NE(gluProject(p.x, p.y, p.z, model.data(), projection.data(), viewport.data(), &x, &y, &z), 0);
        return {x, y, z};
    }
    // Neither the job's path nor the axes cross the stock.
    void ShowOnlyTheStock() {
        document().showToolPath = false;
        view().showAxes = false;
    }
    // The grey level of the stock at a point of its surface in the last frame.
    int ShadeAt(const Point& p) {
        const auto w = Project(p);
        return At(captured, static_cast<int>(w[0]), static_cast<int>(w[1])).g;
    }

    std::array<GLdouble, 16> model{}, projection{};
    std::array<GLint, 4> viewport{};
};

TEST_F(ProgramFrames, TheFirstFrameOfEachSampleShowsTheWholeStock) {
    for (const wchar_t* sample : {L"pocket-linear.nc", L"milling-3axis.nc", L"milling-5axis.nc",
                                  L"target-and-collision.nc", L"turning.nc", L"wire.nc"}) {
        const std::string name = "view_first_frame_" + misc::WideToNarrow(std::wstring(sample).substr(0, std::wcslen(sample) - 3));
        SCOPED_TRACE(name);
        ASSERT_NE(app->OpenDocumentFile(misc::hbString(apptest::SamplesFolder() + sample)), nullptr);
        const hbFrameImage& image = Frame();
        SavePng(image, name);
        const Point lower = document().sceneBoxMin, upper = document().sceneBoxMax;
        for (int corner = 0; corner < 8; ++corner) {
            const auto w = Project(Point((corner & 1) ? upper.x : lower.x, (corner & 2) ? upper.y : lower.y,
                                         (corner & 4) ? upper.z : lower.z));
            EXPECT_GE(w[0], viewport[0]) << "corner " << corner;
            EXPECT_LE(w[0], viewport[0] + viewport[2]) << "corner " << corner;
            EXPECT_GE(w[1], viewport[1]) << "corner " << corner;
            EXPECT_LE(w[1], viewport[1] + viewport[3]) << "corner " << corner;
            EXPECT_GT(w[2], 0.0) << "corner " << corner << " before the near plane";
            EXPECT_LT(w[2], 1.0) << "corner " << corner << " beyond the far plane";
        }
        const auto middle = Project((lower + upper) * 0.5f);
        EXPECT_NE(At(image, static_cast<int>(middle[0]), static_cast<int>(middle[1])), kWhite);
    }
}

// A square box seen straight from above in a window more than twice as wide as high.
TEST_F(ProgramFrames, ASquareStockIsDrawnSquareInAWideWindow) {
    SetBoxStock();
    ShowOnlyTheStock();
    document().viewer.eyePosition = {0, 0, 200};
    document().viewer.upDirection = {0, 1, 0};
    const hbFrameImage& image = Frame();
    SavePng(image, "view_square_stock_wide_window");
    int left = image.width, right = -1, bottom = image.height, top = -1;
    const int row = image.height / 2, column = image.width / 2;
    for (int x = 0; x < image.width; ++x)
        if (!(At(image, x, row) == kWhite)) {
            left = std::min(left, x);
            right = std::max(right, x);
        }
    for (int y = 0; y < image.height; ++y)
        if (!(At(image, column, y) == kWhite)) {
            bottom = std::min(bottom, y);
            top = std::max(top, y);
        }
    ASSERT_GT(right, left);
    ASSERT_GT(top, bottom);
    EXPECT_NEAR(right - left, top - bottom, 2) << "width " << right - left << ", height " << top - bottom;
    EXPECT_GT(image.width, 2 * image.height);
}

// The box seen from (3, 2, 1) times a distance: its +x, +y and +z faces meet the view direction
// at cosines 3, 2 and 1 over sqrt 14.
TEST_F(ProgramFrames, TheFacesOfABoxAreShadedByTheLightsAngle) {
    SetBoxStock();
    const Point direction = Point(3, 2, 1) * (1.0f / std::sqrt(14.0f));
    document().viewer.eyePosition = direction * 220.0f;
    ShowOnlyTheStock();
    const hbFrameImage& image = Frame();
    SavePng(image, "view_shaded_faces");
    // The middle of each face (the box is -30 .. 30, -30 .. 30, -15 .. 15).
    const int x = ShadeAt({30, 0, 0}), y = ShadeAt({0, 30, 0}), z = ShadeAt({0, 0, 15});
    const double cx = direction.x, cy = direction.y, cz = direction.z;
    ASSERT_GT(x, y);
    ASSERT_GT(y, z);
    // shade = a + b cos: the differences keep the proportions of the cosines.
    EXPECT_NEAR(static_cast<double>(x - y) / (x - z), (cx - cy) / (cx - cz), 0.08)
        << "shades " << x << ", " << y << ", " << z;
}

// The box from the front and above, the gradient from a pale blue at the bottom to white.
TEST_F(ProgramFrames, GradientShadowAndMirrorImageTogether) {
    SetBoxStock();
    ShowOnlyTheStock();
    document().viewer.eyePosition = {40, -160, 90};
    document().sceneBoxMax = {30, 30, 60};  // a jitter of 15
    const hbFrameImage plain = Frame();
    document().useBackgroundGradient = true;
    document().gradientRed = 0.55f;
    document().gradientGreen = 0.65f;
    document().gradientBlue = 0.85f;
    view().showFloorShadow = true;
    document().useFloorReflection = true;
    const hbFrameImage& image = Frame();
    SavePng(image, "view_gradient_shadow_reflection");
    // The top row shows the background through the floor, the bottom row the gradient's
    // blue through it, the stock's top is drawn as before.
    const Rgb top = At(image, image.width / 2, image.height - 1);
    EXPECT_GE(std::min({top.r, top.g, top.b}), 245);
    const Rgb low = At(image, 2, 2);
    EXPECT_LT(low.r, 250);
    EXPECT_LT(low.r + 5, low.b);
    const auto middle = Project({0, 0, 15});
    EXPECT_EQ(At(image, static_cast<int>(middle[0]), static_cast<int>(middle[1])),
              At(plain, static_cast<int>(middle[0]), static_cast<int>(middle[1])));
    // The shadow and the mirror image change the floor under the stock.
    int changed = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const Rgb a = At(image, x, y), b = At(plain, x, y);
            changed += (a.r + a.g + a.b + 40 < b.r + b.g + b.b) ? 1 : 0;
        }
    EXPECT_GT(changed, 500);
}

} // namespace
} // namespace viewwxtest
