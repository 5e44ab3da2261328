/*
 * Checks how a camera, a scene box and a window size become a projection, first as plain numbers
 * from ComputeProjection, then as the matrices SetupProjection leaves in GL and in the caller's
 * array. The tests start from DefaultInput and change just the fields they are about. The near and
 * far planes run through a parameterised suite whose rows carry their own expected values. The GL
 * tests need the fixture's current context and held lock, and work out their expected matrices
 * from the planes that SetupProjection returned.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "foundation/hbcadcamException.h"
#include "render/hbGLContextWrapper.h"
#include "render/hbGLFunctions.h"
#include "render/tests/support/hbGLTestFixture.h"
#include "view/hbProjection.h"
#include "view/hbSetupProjection.h"

namespace {

using Point = hbProjectionInput::Point;

// The eye looks down the box's diagonal, so (50, 50, 50) is the nearest corner and (-50, -50, -50)
// the farthest. Fields not set here keep the struct's own defaults; the cases below count on a
// default zoomReferenceDistance that is no nearer than the corners.
hbProjectionInput DefaultInput() {
    hbProjectionInput input;
    input.eye = Point(70, 70, 70);
    input.centre = Point(0, 0, 0);
    input.sceneBoxMin = Point(-50, -50, -50);
    input.sceneBoxMax = Point(50, 50, 50);
    input.width = 800;
    input.height = 600;
    return input;
}

struct NearFarCase {
    std::string name;
    hbProjectionInput input;
    float nearPlane;
    float farPlane;
};

// The near plane is half the smallest corner depth and the far plane twice the largest. For the
// default camera the depths are 20 * 1.732 = 34.64 and 120 * 1.732 = 207.85, which gives planes at
// 17.32 and 415.7.
std::vector<NearFarCase> NearFarCases() {
    std::vector<NearFarCase> cases;
    const float s3 = std::sqrt(3.0f);
    // Corner depths along (1, 1, 1) / sqrt 3 from the eye: 70 sqrt 3 -+ 50 sqrt 3.
    cases.push_back({"DefaultCamera", DefaultInput(), 0.5f * 20 * s3, 2 * 120 * s3});
    {
        hbProjectionInput input = DefaultInput();
        // 10 is less than the nearest corner's 34.64, so it takes that corner's place and is
        // halved to 5. The far plane takes no notice of it.
        input.zoomReferenceDistance = 10;
        cases.push_back({"PickedPointNearerThanEveryCornerHalvesIt", input, 5, 2 * 120 * s3});
    }
    {
        hbProjectionInput input = DefaultInput();
        input.zoomReferenceDistance = 1000;
        cases.push_back({"FarReferenceLeavesTheCorners", input, 0.5f * 20 * s3, 2 * 120 * s3});
    }
    {
        hbProjectionInput input = DefaultInput();
        // A zero distance would put the near plane in the eye, where a perspective matrix breaks
        // down; the distance is held at 1e-5 before the halving.
        input.zoomReferenceDistance = 0;
        cases.push_back({"ReferenceBoundedBelow", input, 0.5f * 1e-5f, 2 * 120 * s3});
    }
    {
        // Corners behind the eye count with their distance along the axis: 40 and 60.
        hbProjectionInput input = DefaultInput();
        // The view runs down the z axis: the corners at z = 50 lie 40 behind the eye, those at z =
        // -50 lie 60 in front. Half of 40 and twice 60 give 20 and 120.
        input.eye = Point(0, 0, 10);
        cases.push_back({"CameraInsideTheBox", input, 20, 120});
    }
    {
        hbProjectionInput input = DefaultInput();
        // The reflection replaces the near plane by a fixed 1, here nearer than the 17.32 of the
        // corners.
        input.useFloorReflection = true;
        cases.push_back({"FloorReflectionNearIsOne", input, 1, 2 * 120 * s3});
    }
    {
        // Every corner's depth is inf * 0 along x: not a number, bounded by 1e-4.
        hbProjectionInput input = DefaultInput();
        input.eye = Point(0, 0, 10);
        input.sceneBoxMin.x = -std::numeric_limits<float>::infinity();
        input.sceneBoxMax.x = std::numeric_limits<float>::infinity();
        cases.push_back({"DepthsThatAreNotNumbers", input, 0.5e-4f, 2e-4f});
    }
    return cases;
}

class NearFar : public ::testing::TestWithParam<NearFarCase> {};

TEST_P(NearFar, FollowsTheSceneBox) {
    const NearFarCase& c = GetParam();
    const hbProjection projection = ComputeProjection(c.input);
    EXPECT_FLOAT_EQ(projection.nearPlane, c.nearPlane);
    EXPECT_FLOAT_EQ(projection.farPlane, c.farPlane);
    EXPECT_TRUE(projection.hasArea);
}

// The case name becomes part of the test's name, so a new case needs a unique one made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Projection, NearFar, ::testing::ValuesIn(NearFarCases()),
                         [](const auto& info) { return info.param.name; });

// The half width is 100 * zoom = 200 whatever the window's width. The half height is that divided
// by the aspect, 200 / 2 = 100.
TEST(Projection, OrthographicKeepsTheAspectByShrinkingTheHeight) {
    hbProjectionInput input = DefaultInput();
    input.orthoProjection = true;
    input.zoom = 2;
    input.width = 400;
    input.height = 200;
    const hbProjection projection = ComputeProjection(input);
    EXPECT_TRUE(projection.orthographic);
    EXPECT_FLOAT_EQ(projection.aspect, 2);
    // 200 z across, 100 z up.
    EXPECT_FLOAT_EQ(projection.left, -200);
    EXPECT_FLOAT_EQ(projection.right, 200);
    EXPECT_FLOAT_EQ(projection.bottom, -100);
    EXPECT_FLOAT_EQ(projection.top, 100);
}

TEST(Projection, PerspectiveHasAFortyDegreeField) {
    const hbProjection projection = ComputeProjection(DefaultInput());
    EXPECT_FALSE(projection.orthographic);
    EXPECT_FLOAT_EQ(projection.fieldOfView, 40);
    EXPECT_FLOAT_EQ(projection.aspect, 800.0f / 600.0f);
}

TEST(Projection, WindowWithoutAreaHasNoProjection) {
    for (const auto& [width, height] : {std::pair{800, 0}, std::pair{0, 600}, std::pair{0, 0}}) {
        hbProjectionInput input = DefaultInput();
        input.width = width;
        input.height = height;
        EXPECT_FALSE(ComputeProjection(input).hasArea) << width << " x " << height;
    }
}

// With the eye on the centre the view direction has no length and cannot be normalised. An
// exception of another type is not caught here and fails the test too.
TEST(Projection, EyeAtTheCentreRaises2189) {
    hbProjectionInput input = DefaultInput();
    input.eye = input.centre;
    try {
        ComputeProjection(input);
        FAIL() << "no exception";
    } catch (const hbcadcamException& exception) {
        EXPECT_EQ(exception.GetCode(), 2189);
    }
}

// ---- the GL application, on a headless context ----

class GL : public CalvexUtil::hbGLFunctions {};

// The lock is taken once the context is current and given up before the context is released, so
// TearDown undoes SetUp in reverse order.
class SetupProjectionGL : public CalvexTest::hbGLTestFixture {
protected:
    void SetUp() override {
        CalvexTest::hbGLTestFixture::SetUp();
        A().MakeCurrent();
        m_lock = std::make_unique<CalvexUtil::hbGLContextWrapper>();
    }
    void TearDown() override {
        m_lock.reset();
        CalvexTest::hbHeadlessGLContext::ReleaseCurrent();
        CalvexTest::hbGLTestFixture::TearDown();
    }

    // Sixteen floats hold one matrix, in GL's column-major order. A name that returns more values
    // than that would write past the end.
    std::vector<float> Read(GL::GLenum name) {
        std::vector<float> values(16);
        gl.glGetFloatv(name, values.data());
        return values;
    }
    int MatrixMode() {
        GL::GLint mode = 0;
        gl.glGetIntegerv(GL::GL_MATRIX_MODE, &mode);
        return mode;
    }

    GL gl;
    std::unique_ptr<CalvexUtil::hbGLContextWrapper> m_lock;
};

// The tolerance grows with the expected value: 1e-5 for an element of 0, about 3.7e-4 for one of
// -36.
void ExpectMatrix(const float* actual, const std::vector<float>& expected, const char* what) {
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual[i], expected[static_cast<std::size_t>(i)], 1e-5f * (1 + std::fabs(expected[static_cast<std::size_t>(i)])))
            << what << " element " << i;
}

TEST_F(SetupProjectionGL, PerspectiveIsGluPerspective) {
    const hbProjectionInput input = DefaultInput();
    float matrix[16] = {};
    const hbProjection projection = SetupProjection(input, matrix);
    // gluPerspective scales by the cotangent of half the field of view, here 20 of the 40 degrees,
    // about 2.747.
    const float f = 1.0f / std::tan(20.0f * 3.14159265f / 180.0f);
    const float n = projection.nearPlane, fa = projection.farPlane;
    // Written column by column: the -1 at index 11 makes w the distance in front of the eye, and
    // index 14 holds the depth offset.
    const std::vector<float> expected = {f / projection.aspect, 0, 0, 0, 0, f, 0, 0, 0, 0, (fa + n) / (n - fa), -1,
                                         0, 0, 2 * fa * n / (n - fa), 0};
    ExpectMatrix(matrix, expected, "projectionMatrix");
    ExpectMatrix(Read(GL::GL_PROJECTION_MATRIX).data(), expected, "GL_PROJECTION_MATRIX");
    EXPECT_EQ(MatrixMode(), static_cast<int>(GL::GL_MODELVIEW));
    ExpectMatrix(Read(GL::GL_MODELVIEW_MATRIX).data(), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, "modelview");
    EXPECT_TRUE(Reports().empty());
}

TEST_F(SetupProjectionGL, OrthographicIsGlOrtho) {
    hbProjectionInput input = DefaultInput();
    input.orthoProjection = true;
    // The half width is 100 * 0.5 = 50 and the aspect 2 makes the half height 25, so the matrix
    // divides by the full sizes 100 and 50.
    input.zoom = 0.5f;
    input.width = 200;
    input.height = 100;
    float matrix[16] = {};
    const hbProjection projection = SetupProjection(input, matrix);
    const float n = projection.nearPlane, f = projection.farPlane;
    // x over [-50, 50], y over [-25, 25].
    const std::vector<float> expected = {2.0f / 100, 0, 0, 0, 0, 2.0f / 50, 0, 0, 0, 0, -2 / (f - n), 0,
                                         0, 0, -(f + n) / (f - n), 1};
    ExpectMatrix(matrix, expected, "projectionMatrix");
}

TEST_F(SetupProjectionGL, MinimisedWindowKeepsThePreviousProjection) {
    hbProjectionInput input = DefaultInput();
    float matrix[16] = {};
    SetupProjection(input, matrix);
    const std::vector<float> before(matrix, matrix + 16);
    input.height = 0;
    // The eye moves as well, so that a projection computed again would have other planes and
    // differ from the one kept.
    input.eye = Point(7, 7, 7);
    gl.glMatrixMode(GL::GL_MODELVIEW);
    // Spoils the modelview matrix first; the identity found below then shows that the call resets
    // it even when the window has no area.
    gl.glTranslatef(1, 2, 3);
    SetupProjection(input, matrix);
    ExpectMatrix(matrix, before, "projectionMatrix");
    ExpectMatrix(Read(GL::GL_PROJECTION_MATRIX).data(), before, "GL_PROJECTION_MATRIX");
    EXPECT_EQ(MatrixMode(), static_cast<int>(GL::GL_MODELVIEW));
    ExpectMatrix(Read(GL::GL_MODELVIEW_MATRIX).data(), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, "modelview");
}

// A valid projection is loaded first, so that a matrix changed before the throw would show up as a
// difference.
TEST_F(SetupProjectionGL, EyeAtTheCentreRaisesBeforeAnyGLCall) {
    hbProjectionInput input = DefaultInput();
    float matrix[16] = {};
    SetupProjection(input, matrix);
    const std::vector<float> before(matrix, matrix + 16);
    input.eye = input.centre;
    EXPECT_THROW(SetupProjection(input, matrix), hbcadcamException);
    ExpectMatrix(Read(GL::GL_PROJECTION_MATRIX).data(), before, "GL_PROJECTION_MATRIX");
}

} // namespace
