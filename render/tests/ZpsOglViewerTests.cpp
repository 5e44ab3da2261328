#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "foundation/hbException.h"
#include "foundation/hbcadcamException.h"
#include "render/ZpsOglViewer.h"
#include "render/hbGLContextWrapper.h"
#include "render/hbGLFunctions.h"
#include "render/tests/support/hbFramePng.h"
#include "render/tests/support/hbGLTestFixture.h"

using Point = ZpsOglViewer::Point;
using PointD = ZpsOglViewer::PointD;
using CalvexUtil::hbGLContextWrapper;

namespace {

// A window of synthetic depths (GL row order), unprojecting a window point to itself so that
// a pick shows the window point and the depth it used. Reads outside the window fail the test.
class SyntheticViewerGL : public ZpsOglViewerGL {
public:
    // Every pixel starts at depth 1, the background, so a fresh window has nothing to pick until
    // SetDepth or FillDepth draws something.
    SyntheticViewerGL(int width, int height) : m_width(width), m_height(height), m_depth(width * height, 1.0f) {}

    // y counts GL rows from the bottom, so callers holding a window position must flip it first,
    // as Cursor::PixelY does.
    void SetDepth(int x, int y, float depth) { m_depth.at(Index(x, y)) = depth; }
    // Calls rule with the GL column and row of every pixel and stores the depth it returns,
    // replacing anything SetDepth wrote before.
    template <typename Rule>
    void FillDepth(Rule rule) {
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                m_depth[Index(x, y)] = rule(x, y);
    }

    // The public fields up to unProjectFails are set by a test to steer the answers below; the
    // remaining ones record what the camera asked for.
    bool hasContext = true;
    std::array<double, 16> contextModelView{};
    bool unProjectFails = false;
    // One entry for each successful unprojection; a refused one adds nothing. A test can therefore
    // tell both how often the camera unprojected and with which matrix.
    std::vector<std::array<double, 16>> unProjectModelViews;
    std::vector<std::array<double, 16>> loaded;
    int depthReads = 0;

    // Without a context the matrix is left as it came in, so the identity the tests then expect
    // has to come from the camera itself.
    bool ReadModelView(double matrix[16]) override {
        if (!hasContext)
            return false;
        std::copy(contextModelView.begin(), contextModelView.end(), matrix);
        return true;
    }
    // Gives the identity: i % 5 == 0 holds for 0, 5, 10 and 15, the diagonal of a 4 x 4 matrix.
    void ReadProjection(double matrix[16]) override {
        for (int i = 0; i < 16; ++i)
            matrix[i] = (i % 5 == 0) ? 1.0 : 0.0;
    }
    void ReadViewport(int viewport[4]) override {
        viewport[0] = 0;
        viewport[1] = 0;
        viewport[2] = m_width;
        viewport[3] = m_height;
    }
    // Fills depths row by row from the lowest GL row upwards, width values to a row without
    // padding.
    void ReadDepths(int x, int y, int width, int height, float* depths) override {
        ++depthReads;
        // The whole rectangle is checked, not only its corner: in a window 1280 wide, x = 1279
        // with width 2 gives 1281 and is refused.
        if (x < 0 || y < 0 || width < 1 || height < 1 || x + width > m_width || y + height > m_height) {
            // ADD_FAILURE only records the failure and carries on; the throw after it keeps the
            // copy loop from running with a bad rectangle.
            ADD_FAILURE() << "depth read outside the window: " << x << ", " << y << ", " << width << " x " << height;
            throw std::out_of_range("depth read outside the window");
        }
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                depths[row * width + column] = m_depth[Index(x + column, y + row)];
    }
    // The matrices and the viewport do not affect the result. Window (640.5, 399.5, 0.3) comes
    // back as the same world point, so a picked z is the depth the camera averaged.
    bool UnProject(const double window[3], const double modelView[16], const double[16], const int[4],
                   double world[3]) override {
        if (unProjectFails)
            return false;
        std::array<double, 16> used;
        std::copy(modelView, modelView + 16, used.begin());
        unProjectModelViews.push_back(used);
        std::copy(window, window + 3, world);
        return true;
    }
    // Keeps a copy of the sixteen values, so a later change of the caller's matrix does not alter
    // the record.
    void LoadMatrix(const double matrix[16]) override {
        std::array<double, 16> m;
        std::copy(matrix, matrix + 16, m.begin());
        loaded.push_back(m);
    }

private:
    // The range check matters because a bad column could still give a valid index: in a window 4
    // wide, (4, 0) would be element 4, which belongs to pixel (0, 1).
    std::size_t Index(int x, int y) const {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height)
            throw std::out_of_range("pixel outside the window");
        return static_cast<std::size_t>(y) * m_width + x;
    }

    int m_width;
    int m_height;
    std::vector<float> m_depth;
};

// In a window of this size the outermost ring, radius 405, fits sideways around the middle but not
// vertically: from GL row 399 it would reach rows 804 and -6.
constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 800;

// Steps of 5 hit the diagonal elements 0, 5, 10 and 15; the braces have already set the others to
// zero.
std::array<double, 16> Identity() {
    std::array<double, 16> m{};
    for (int i = 0; i < 16; i += 5)
        m[i] = 1;
    return m;
}

// Runs action and gives the code of the hbcadcamException it raises, or -1 when it returns
// normally. An exception of another type passes through and fails the calling test.
int CodeOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const hbcadcamException& e) {
        return e.GetCode();
    }
    return -1;
}

// Compares each coordinate on its own, so tolerance bounds the error per axis and not the distance
// between the points. The text in what names the table case in a failure message.
void ExpectNear(const Point& actual, const Point& expected, float tolerance, const std::string& what = "") {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// ---- construction and matrices ----

TEST(ZpsOglViewer, ConstructionReadsTheContextsModelViewOrTakesTheIdentityWithoutAContext) {
    SyntheticViewerGL gl(4, 4);
    // Sixteen different values show up any swapped or transposed element, and quarters are exact
    // in binary, so the comparison below can demand equality.
    for (int i = 0; i < 16; ++i)
        gl.contextModelView[i] = i + 0.25;
    ZpsOglViewer withContext(Point(70, 70, 70), Point(0, 0, 0), Point(0, 0, 1), gl);
    EXPECT_EQ(withContext.zoom, 1.0f);
    EXPECT_EQ(withContext.eyePosition, Point(70, 70, 70));
    EXPECT_EQ(withContext.upDirection, Point(0, 0, 1));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(withContext.modelView[i], i + 0.25);

    // The same layer now reports no context although its matrix still holds the values above; the
    // second camera must not pick those up.
    gl.hasContext = false;
    ZpsOglViewer withoutContext(Point(1, 2, 3), Point(0, 0, 0), Point(0, 0, 1), gl);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(withoutContext.modelView[i], Identity()[i]) << i;
}

TEST(ZpsOglViewer, ConstructionWithoutACurrentContextTakesTheIdentity) {
    // No GL layer is passed here, so the camera uses its default one while this test makes no
    // context current.
    ZpsOglViewer camera(Point(70, 70, 70), Point(0, 0, 0), Point(0, 0, 1));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(camera.modelView[i], Identity()[i]) << i;
}

TEST(ZpsOglViewer, LoadModelViewBuildsTheLookAtMatrixKeepsItAndLoadsIt) {
    SyntheticViewerGL gl(4, 4);
    ZpsOglViewer camera(Point(0, -10, 0), Point(0, 0, 0), Point(0, 0, 1), gl);
    camera.LoadModelView();
    // Looking along +y with z up: x stays x, z becomes the view's y, y the view's -z, and the
    // eye lies 10 in front.
    const std::array<double, 16> expected = {1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, -10, 1};
    // Exactly one load is expected, so constructing the camera must not have loaded a matrix. The
    // assertion also protects the access to loaded[0] below.
    ASSERT_EQ(gl.loaded.size(), 1u);
    for (int i = 0; i < 16; ++i) {
        // The elements are stored column by column, the translation in 12 to 14. The eye (0, -10,
        // 0) lands on the view's origin: its z becomes -1 * -10 - 10 = 0.
        EXPECT_NEAR(camera.modelView[i], expected[i], 1e-15) << i;
        EXPECT_EQ(gl.loaded[0][i], camera.modelView[i]) << i;
    }
    float asFloat[16];
    camera.GetModelViewMatrix(asFloat);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(asFloat[i], static_cast<float>(camera.modelView[i]));
}

TEST(ZpsOglViewer, MultiplyMatrix4MultipliesInOpenGLOrderAndAllowsAliasing) {
    // a scales x by 2, b translates by (1, 2, 3): a b moves a point first, then scales x.
    double a[16] = {2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const double b[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1};
    double product[16];
    ZpsOglViewer::MultiplyMatrix4(a, b, product);
    // The last column shows the order: the translation (1, 2, 3) has its x doubled to 2.
    // Multiplied the other way round, it would stay 1.
    const double expected[16] = {2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 2, 2, 3, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(product[i], expected[i]) << i;
    // The result replaces the left factor, so from here on a holds the product and no longer the
    // scaling.
    ZpsOglViewer::MultiplyMatrix4(a, b, a);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(a[i], expected[i]) << i;
}

TEST(ZpsOglViewer, BuildLookAtRaises2189ForEveryZeroVector) {
    double m[16];
    // Each case leaves a different vector without length: the line of sight, the up vector itself,
    // and the cross product of two parallel vectors, (0, 0, 10) and (0, 0, 3).
    const struct {
        const char* name;
        PointD eye, centre, up;
    } cases[] = {
        {"eye on the centre", {5, 5, 5}, {5, 5, 5}, {0, 0, 1}},
        {"zero up", {70, 70, 70}, {0, 0, 0}, {0, 0, 0}},
        {"up along the line of sight", {0, 0, 10}, {0, 0, 0}, {0, 0, 3}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CodeOf([&] { ZpsOglViewer::BuildLookAt(m, c.eye, c.centre, c.up); }), 2189) << c.name;
}

// ---- synthetic depth picks ----

// The GL pixel of the window pixel (x, y) and the pixels of ring samples along the axes: ring
// i at radius 5 * 3^i, angle 0, 90, 180 or 270 degrees.
struct Cursor {
    // Window coordinates, with y counted from the top edge as the camera's pick methods take it.
    int x, y;
    int PixelX() const { return x; }
    // Turns the row round, since GL counts from the bottom: y = 400 becomes 800 - 400 - 1 = 399,
    // and y = 0 the top row 799.
    int PixelY() const { return kWindowHeight - y - 1; }
    // The rings 0 to 4 have the radii 5, 15, 45, 135 and 405. Quarter 1 lies above the centre on
    // the screen, because the offset is added to the GL row.
    std::pair<int, int> RingAxisSample(int ring, int quarter) const {
        const int radius = 5 * static_cast<int>(std::pow(3, ring));
        const int dx[4] = {radius, 0, -radius, 0};
        const int dy[4] = {0, radius, 0, -radius};
        return {PixelX() + dx[quarter], PixelY() + dy[quarter]};
    }
};

// One arrangement of depths around a cursor and the result it must give. Pixels that depths does
// not list remain background.
struct PickCase {
    const char* name;
    Cursor cursor;
    std::vector<std::pair<std::pair<int, int>, float>> depths;  // (ring, quarter) or (-1, 0) for the centre
    bool found;
    float depth;
};

TEST(ZpsOglViewer, PickSurfacePointAveragesRingsUntilThreeValidDepths) {
    const Cursor middle{640, 400};
    // Rings count from 0 in the data but from 1 in the case names. Where a ring must not be read,
    // it carries a depth that would spoil the mean: 0.3, 0.6 and 0.9 give 0.6, but with the 0.0 of
    // the next ring 0.45. In the fourth case two valid depths are too few, so the whole next ring
    // counts: (0.2 + 0.2 + 0.5 + 0.5) / 4 = 0.35, while the 0.95 further out would raise it to
    // 0.47.
    const std::vector<PickCase> cases = {
        {"centre valid, nothing around: every ring read, the centre's depth", middle, {{{-1, 0}, 0.3f}}, true, 0.3f},
        {"centre and two in ring 1 make three: ring 2 not read",
         middle,
         {{{-1, 0}, 0.3f}, {{0, 0}, 0.6f}, {{0, 2}, 0.9f}, {{1, 0}, 0.0f}},
         true,
         0.6f},
        {"centre empty, three in ring 1: their mean, ring 2 not read",
         middle,
         {{{0, 0}, 0.2f}, {{0, 1}, 0.4f}, {{0, 3}, 0.6f}, {{1, 1}, 0.9f}},
         true,
         0.4f},
        {"two in ring 1 read all of ring 2, then stop",
         middle,
         {{{0, 0}, 0.2f}, {{0, 2}, 0.2f}, {{1, 0}, 0.5f}, {{1, 3}, 0.5f}, {{2, 0}, 0.95f}},
         true,
         0.35f},
        {"one valid depth on the last ring", middle, {{{4, 0}, 0.75f}}, true, 0.75f},
        {"depth 0 is valid", middle, {{{-1, 0}, 0.0f}}, true, 0.0f},
        {"nothing drawn", middle, {}, false, 0},
    };
    for (const PickCase& c : cases) {
        // A new window for every case, so no depth is left over from the case before.
        SyntheticViewerGL gl(kWindowWidth, kWindowHeight);
        for (const auto& [where, depth] : c.depths) {
            if (where.first < 0)
                gl.SetDepth(c.cursor.PixelX(), c.cursor.PixelY(), depth);
            else {
                const auto [px, py] = c.cursor.RingAxisSample(where.first, where.second);
                gl.SetDepth(px, py, depth);
            }
        }
        ZpsOglViewer camera(Point(0, 0, 10), Point(0, 0, 0), Point(0, 1, 0), gl);
        // Values unlike the zeros in contextModelView, so the check at the end of the loop shows
        // which of the two matrices reached the unprojection.
        for (int i = 0; i < 16; ++i)
            camera.modelView[i] = 100 + i;  // the cached matrix, whatever the context holds
        // A marker value: when nothing is found, the pick must leave its output argument as it
        // was.
        Point picked(-7, -7, -7);
        ASSERT_EQ(camera.PickSurfacePoint(c.cursor.x, c.cursor.y, picked), c.found) << c.name;
        if (!c.found) {
            EXPECT_EQ(picked, Point(-7, -7, -7)) << c.name;
            EXPECT_TRUE(gl.unProjectModelViews.empty()) << c.name;
            continue;
        }
        // The half pixels address the middle of the pixel: cursor (640, 400) gives (640.5, 399.5),
        // since 800 - 400 - 0.5 = 399.5.
        ExpectNear(picked, Point(c.cursor.x + 0.5f, kWindowHeight - c.cursor.y - 0.5f, c.depth), 1e-6f, c.name);
        // The depths are averaged first and the mean is unprojected once, rather than each sample
        // on its own.
        ASSERT_EQ(gl.unProjectModelViews.size(), 1u) << c.name;
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(gl.unProjectModelViews[0][i], 100 + i) << c.name;
    }
}

TEST(ZpsOglViewer, PickSurfacePointFindsNothingBeyond405PixelsOrAtDepthOne) {
    // The last ring ends at 405 pixels, so with drawing only beyond 420 each sample meets
    // background. The 15 pixels between them absorb the rounding of sample positions.
    SyntheticViewerGL gl(kWindowWidth, kWindowHeight);
    // Everything farther than 420 pixels from the cursor is drawn, the rest is background.
    gl.FillDepth([](int x, int y) { return std::hypot(x - 640.5, y - 399.5) > 420 ? 0.5f : 1.0f; });
    ZpsOglViewer camera(Point(0, 0, 10), Point(0, 0, 0), Point(0, 1, 0), gl);
    Point picked;
    EXPECT_FALSE(camera.PickSurfacePoint(640, 400, picked));

    // Here the whole window has depth 1, which must count as background and not as a surface at
    // the far plane.
    SyntheticViewerGL background(kWindowWidth, kWindowHeight);
    ZpsOglViewer onBackground(Point(0, 0, 10), Point(0, 0, 0), Point(0, 1, 0), background);
    EXPECT_FALSE(onBackground.PickSurfacePoint(640, 400, picked));
}

TEST(ZpsOglViewer, PickSurfacePointInACornerReadsOnlyInsideTheWindow) {
    const Cursor corners[] = {{0, 0}, {kWindowWidth - 1, 0}, {0, kWindowHeight - 1}, {kWindowWidth - 1, kWindowHeight - 1}};
    for (const Cursor& corner : corners) {
        // With nothing drawn the search never gathers three depths, so it goes through all the
        // rings, including those that reach far past the corner; the layer fails the test on a
        // read outside.
        SyntheticViewerGL empty(kWindowWidth, kWindowHeight);
        ZpsOglViewer camera(Point(0, 0, 10), Point(0, 0, 0), Point(0, 1, 0), empty);
        Point picked;
        EXPECT_FALSE(camera.PickSurfacePoint(corner.x, corner.y, picked)) << corner.x << ", " << corner.y;

        SyntheticViewerGL drawn(kWindowWidth, kWindowHeight);
        drawn.FillDepth([](int, int) { return 0.25f; });
        ZpsOglViewer onDrawn(Point(0, 0, 10), Point(0, 0, 0), Point(0, 1, 0), drawn);
        ASSERT_TRUE(onDrawn.PickSurfacePoint(corner.x, corner.y, picked)) << corner.x << ", " << corner.y;
        // The mean of equal depths is 0.25 however many samples the window's edges cut off, so the
        // check does not depend on their number.
        EXPECT_FLOAT_EQ(picked.z, 0.25f);
    }
    // A cursor outside the window (a drag leaving it) still finds the surface inside.
    SyntheticViewerGL drawn(kWindowWidth, kWindowHeight);
    drawn.FillDepth([](int, int) { return 0.25f; });
    ZpsOglViewer camera(Point(0, 0, 10), Point(0, 0, 0), Point(0, 1, 0), drawn);
    Point picked;
    // The cursor's own pixel is outside, but a sample 5 pixels to its right lies in column 2,
    // inside the window.
    ASSERT_TRUE(camera.PickSurfacePoint(-3, 400, picked));
    EXPECT_FLOAT_EQ(picked.z, 0.25f);
}

TEST(ZpsOglViewer, PickFailsClearlyWhenTheMatricesCannotBeInverted) {
    SyntheticViewerGL gl(64, 64);
    // Something must be drawn for the pick to get as far as unprojecting; over background it would
    // just return false.
    gl.FillDepth([](int, int) { return 0.5f; });
    gl.unProjectFails = true;
    ZpsOglViewer camera(Point(0, 0, 10), Point(0, 0, 0), Point(0, 1, 0), gl);
    Point picked, origin, direction;
    try {
        camera.PickSurfacePoint(10, 10, picked);
        ADD_FAILURE() << "no exception";
    } catch (const misc::hbException& e) {
        EXPECT_EQ(e.GetMessage().GetText(),
                  L"ZpsOglViewer::PickSurfacePoint: the modelview and projection matrices cannot be inverted");
    }
    // The ray needs no depth from the window, yet it unprojects too and so meets the same failure.
    EXPECT_THROW(camera.PickRay(10, 10, origin, direction), misc::hbException);
}

TEST(ZpsOglViewer, PickRayOfADegenerateProjectionRaises2189) {
    // Unprojection to the window point itself: near and far differ by the depth only.
    SyntheticViewerGL gl(64, 48);
    ZpsOglViewer camera(Point(0, 0, 10), Point(0, 0, 0), Point(0, 1, 0), gl);
    Point origin, direction;
    camera.PickRay(3, 4, origin, direction);
    // The ray starts at depth 0 in the middle of the pixel: x = 3.5 and y = 48 - 4 - 0.5 = 43.5.
    // Its other end differs only by depth 1, hence the direction (0, 0, 1).
    EXPECT_EQ(origin, Point(3.5f, 43.5f, 0.0f));
    EXPECT_EQ(direction, Point(0, 0, 1));

    // Maps every window point to (1, 1, 1). The near and far ends of a ray then coincide, and
    // their difference has no direction to normalise.
    class Flat : public SyntheticViewerGL {
    public:
        Flat() : SyntheticViewerGL(8, 8) {}
        bool UnProject(const double[3], const double[16], const double[16], const int[4], double world[3]) override {
            world[0] = world[1] = world[2] = 1;
            return true;
        }
    } flat;
    ZpsOglViewer flatCamera(Point(0, 0, 10), Point(0, 0, 0), Point(0, 1, 0), flat);
    EXPECT_EQ(CodeOf([&] { flatCamera.PickRay(3, 4, origin, direction); }), 2189);
}

// ---- orbiting ----

struct RotateCase {
    // One call of Rotate on the same starting camera: angles in degrees, then the eye and up
    // direction expected afterwards.
    const char* name;
    float elevation, azimuth, roll;
    Point eye, up;
};

TEST(ZpsOglViewer, RotateAppliesRollThenElevationThenAzimuth) {
    // The camera looks from -y towards the origin with z up: its right-hand side is +x.
    const RotateCase cases[] = {
        {"azimuth 90 moves the eye to the right", 0, 90, 0, {50, 0, 0}, {0, 0, 1}},
        {"azimuth -90 to the left", 0, -90, 0, {-50, 0, 0}, {0, 0, 1}},
        {"elevation 90 lifts the eye to the top, up turning away from the old eye", 90, 0, 0, {0, 0, 50}, {0, 1, 0}},
        {"elevation 30", 30, 0, 0, {0, -50 * std::cos(0.5235988f), 25}, {0, std::sin(0.5235988f), std::cos(0.5235988f)}},
        {"roll 90 turns up to the right, the eye stays", 0, 0, 90, {0, -50, 0}, {1, 0, 0}},
        {"elevation before azimuth", 90, 90, 0, {50, 0, 0}, {0, 1, 0}},
        {"roll before azimuth", 0, 90, 90, {0, 0, -50}, {1, 0, 0}},
        {"nothing", 0, 0, 0, {0, -50, 0}, {0, 0, 1}},
    };
    SyntheticViewerGL gl(4, 4);
    for (const RotateCase& c : cases) {
        // Each case gets a new camera, since Rotate changes the eye and the up direction in place
        // and the cases would otherwise add up.
        ZpsOglViewer camera(Point(0, -50, 0), Point(0, 0, 0), Point(0, 0, 1), gl);
        camera.Rotate(c.elevation, c.azimuth, c.roll);
        // The two cases with a pair of angles fix the order. Roll 90 first turns up to +x, and
        // azimuth 90 about it carries the eye to (0, 0, -50); with the azimuth first, the eye
        // would end at (50, 0, 0).
        ExpectNear(camera.eyePosition, c.eye, 1e-4f, c.name);
        // The tolerance is tighter than for the eye because up has length 1, while the eye lies 50
        // from the centre and its float rounding is larger accordingly.
        ExpectNear(camera.upDirection, c.up, 1e-6f, c.name);
        EXPECT_EQ(camera.sceneCenter, Point(0, 0, 0)) << c.name;
    }
}

TEST(ZpsOglViewer, RotateKeepsTheDistanceAboutAnOffCentreTarget) {
    SyntheticViewerGL gl(4, 4);
    // The centre is off the origin, so turning about the origin by mistake would change the
    // distance. The up vector has length 2 and must come out of the first step with length 1.
    ZpsOglViewer camera(Point(13, -7, 2), Point(3, 5, 2), Point(0, 0, 2), gl);
    const float distance = cadcam::Distance(camera.eyePosition, camera.sceneCenter);
    // Each step builds on the rounded result of the one before, so 36 of them would show a drift
    // in distance, in the length of up or in its right angle to the line of sight.
    for (int step = 0; step < 36; ++step) {
        camera.Rotate(7.5f, -11.0f, 3.0f);
        EXPECT_NEAR(cadcam::Distance(camera.eyePosition, camera.sceneCenter), distance, 1e-3f) << step;
        EXPECT_NEAR(cadcam::Length(camera.upDirection), 1.0f, 1e-6f) << step;
        EXPECT_NEAR(cadcam::Dot(camera.upDirection, camera.eyePosition - camera.sceneCenter), 0.0f, 1e-3f) << step;
    }
}

TEST(ZpsOglViewer, RotateRaises2189ForZeroVectorsAndThenChangesNothing) {
    SyntheticViewerGL gl(4, 4);
    ZpsOglViewer zeroUp(Point(0, -50, 0), Point(0, 0, 0), Point(0, 0, 0), gl);
    // The azimuth turns about the up direction, which has no length here.
    EXPECT_EQ(CodeOf([&] { zeroUp.Rotate(0, 10, 0); }), 2189);
    zeroUp.Rotate(0, 0, 0);  // every step skipped: nothing to normalise

    ZpsOglViewer eyeOnCentre(Point(1, 1, 1), Point(1, 1, 1), Point(0, 0, 1), gl);
    // With the eye on the centre there is no line of sight, so an elevation has nothing to turn.
    EXPECT_EQ(CodeOf([&] { eyeOnCentre.Rotate(10, 0, 0); }), 2189);

    // The roll succeeds, the elevation fails on an eye above the centre: the roll is undone.
    ZpsOglViewer eyeOnUpLine(Point(0, 0, 9), Point(0, 0, 0), Point(0, 0, 1), gl);
    // The line of sight is parallel to up, so no sideways axis exists for the elevation. Both
    // vectors must keep their exact values, which the two checks below compare without tolerance.
    EXPECT_EQ(CodeOf([&] { eyeOnUpLine.Rotate(10, 0, 0); }), 2189);
    EXPECT_EQ(eyeOnUpLine.eyePosition, Point(0, 0, 9));
    EXPECT_EQ(eyeOnUpLine.upDirection, Point(0, 0, 1));
}

// ---- against GL ----

class ZpsOglViewerGLTest : public CalvexTest::hbGLTestFixture, protected CalvexUtil::hbGLFunctions {};

TEST_F(ZpsOglViewerGLTest, BuildLookAtGivesGluLookAtsMatrix) {
    const struct {
        const char* name;
        PointD eye, centre, up;
    } cases[] = {
        {"the document's start view", {70, 70, 70}, {0, 0, 0}, {0, 0, 1}},
        {"an up vector not orthogonal to the line of sight", {10, -20, 5}, {1, 2, 3}, {0.3, 0.2, 1}},
        {"the eye below the centre", {5, 5, -30}, {0, 0, 10}, {0, 0, 1}},
        {"looking down an axis with a long up vector", {0, 0, 100}, {0, 0, 0}, {0, 40, 0}},
    };
    // The context has to be current before the first GL call, and the matrix calls below act on
    // it.
    A().MakeCurrent();
    hbGLContextWrapper lock;
    for (const auto& c : cases) {
        glMatrixMode(GL_MODELVIEW);
        // gluLookAt multiplies onto the current matrix, so without this reset each case would
        // contain the views of the earlier ones.
        glLoadIdentity();
        gluLookAt(c.eye.x, c.eye.y, c.eye.z, c.centre.x, c.centre.y, c.centre.z, c.up.x, c.up.y, c.up.z);
        double expected[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, expected);
        double built[16];
        // Needs no GL itself; only the expected matrix comes from the context. The tolerance grows
        // with the entry: for the start view's translation of about -121 it is roughly 0.0012.
        ZpsOglViewer::BuildLookAt(built, c.eye, c.centre, c.up);
        // GLU multiplies its rotation as floats: agree to float precision of the entries.
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(built[i], expected[i], 1e-5 * (1 + std::abs(expected[i]))) << c.name << ", element " << i;
    }
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
}

TEST_F(ZpsOglViewerGLTest, ConstructionReadsTheCurrentModelView) {
    A().MakeCurrent();
    hbGLContextWrapper lock;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Puts 1, 2 and 3 into elements 12 to 14, the fourth column, which the camera must read back
    // unchanged.
    glTranslated(1, 2, 3);
    ZpsOglViewer camera(Point(70, 70, 70), Point(0, 0, 0), Point(0, 0, 1));
    EXPECT_EQ(camera.modelView[12], 1.0);
    EXPECT_EQ(camera.modelView[13], 2.0);
    EXPECT_EQ(camera.modelView[14], 3.0);
}

// An orthographic view of 8 x 6 units over 160 x 120 pixels (near 1, far 21) from the camera
// at (0, 0, 5) looking down -z, and a quad in the plane z = 0: window depth 0.2.
TEST_F(ZpsOglViewerGLTest, PickOfAQuadAtKnownDepthAndItsRay) {
    A().MakeCurrent();
    hbGLContextWrapper lock;
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // 8 units over 160 pixels and 6 over 120 make 0.05 units per pixel both ways. The quad below
    // then covers the columns 40 to 99 and the GL rows 30 to 99.
    glOrtho(-4, 4, -3, 3, 1, 21);
    // The mode stays on the modelview from here, so the later glLoadIdentity resets that matrix
    // and leaves the projection, which the picks still need.
    glMatrixMode(GL_MODELVIEW);
    // The quad's plane is 5 in front of this eye, so its window depth is (5 - 1) / (21 - 1) = 0.2.
    ZpsOglViewer camera(Point(0, 0, 5), Point(0, 0, 0), Point(0, 1, 0));
    camera.LoadModelView();
    glClearColor(0.2f, 0.2f, 0.25f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // GL writes no depths while the depth test is off; the quad would be visible in colour but
    // every pick would find background.
    glEnable(GL_DEPTH_TEST);
    glColor3f(1.0f, 0.5f, 0.0f);
    glBegin(GL_QUADS);
    glVertex3f(-2.0f, -1.5f, 0.0f);
    glVertex3f(1.0f, -1.5f, 0.0f);
    glVertex3f(1.0f, 2.0f, 0.0f);
    glVertex3f(-2.0f, 2.0f, 0.0f);
    glEnd();
    glFinish();
    CalvexTest::SaveFramePng(A().ReadColour(), "ZpsOglViewer_quad_pick");
    // Only the camera's cached matrix can place the quad now.
    glLoadIdentity();

    // Pixel (60, 50): window point (60.5, 69.5), world (-0.975, 0.475) on the quad.
    Point picked;
    // The conversion behind these numbers: x = 60.5 * 0.05 - 4 = -0.975 and y = (120 - 50 - 0.5) *
    // 0.05 - 3 = 0.475.
    ASSERT_TRUE(camera.PickSurfacePoint(60, 50, picked));
    EXPECT_NEAR(picked.x, -0.975f, 1e-4f);
    EXPECT_NEAR(picked.y, 0.475f, 1e-4f);
    EXPECT_NEAR(picked.z, 0.0f, 1e-4f);

    // Beside the quad, over empty background: the rings reach it and average its depth.
    ASSERT_TRUE(camera.PickSurfacePoint(128, 50, picked));
    EXPECT_NEAR(picked.z, 0.0f, 1e-4f);
    // 20 pixels left of the quad: the first two rings see background, the third the quad.
    ASSERT_TRUE(camera.PickSurfacePoint(20, 60, picked));
    EXPECT_NEAR(picked.z, 0.0f, 1e-4f);
    // The top left corner: no ring sample inside the window falls on the quad.
    EXPECT_FALSE(camera.PickSurfacePoint(0, 0, picked));

    Point origin, direction;
    camera.PickRay(60, 50, origin, direction);
    // The ray begins on the near plane, 1 in front of the eye at z = 5, so at z = 4. In an
    // orthographic view its direction is the same for every pixel.
    ExpectNear(origin, Point(-0.975f, 0.475f, 4.0f), 1e-4f);
    ExpectNear(direction, Point(0, 0, -1), 1e-6f);
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
    EXPECT_TRUE(Reports().empty());
}

} // namespace
