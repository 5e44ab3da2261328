#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "contour/hbRevolveProfileSrv.h"
#include "geometry/tests/PlanarTestSupport.h"

namespace cadcam {

template <class T>
void PrintTo(const hbTPoint3d<T>& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ", " << p.z << ")";
}

} // namespace cadcam

namespace {

using planar_test::ErrorOf;
using Error = planar_test::Error;

const Error maxRadiusError{0, L"Profile could not be revolved. ( maxRadius = 0)"};
const Error toleranceError{0, L"Profile could not be revolved.(tolerance = 0)"};

template <class T>
class RevolveProfileSrvTest : public ::testing::Test {
public:
    using Srv = cadcam::hbRevolveProfileSrv<T>;
    using Point = cadcam::hbTPoint3d<T>;
    using PolyLine = cadcam::hb3dPolyLine<T>;
    using Pointer = typename Srv::PolyLinePointer;

    static Pointer Profile(const std::vector<Point>& points) {
        Pointer profile(new PolyLine());
        profile->GetPoints() = points;
        return profile;
    }
    // A profile whose largest radius (|x|) is r.
    static Pointer RadiusProfile(T r) { return Profile({{0, 0, 0}, {r, 0, 0}, {r / 2, 3, 0}}); }
};

using CoordinateTypes = ::testing::Types<float, double>;
TYPED_TEST_SUITE(RevolveProfileSrvTest, CoordinateTypes);

TYPED_TEST(RevolveProfileSrvTest, StepCount) {
    using T = TypeParam;
    using Srv = typename TestFixture::Srv;
    struct Case {
        const char* name;
        T radius;
        T tolerance;
        int count;
    };
    const std::vector<Case> cases = {
        {"R 5, t 0.01: five chords per chord angle", 5, T(0.01), 245},
        {"R 1, t 0.1", 1, T(0.1), 30},
        {"t equal to R", 2, 2, 10},
        {"t above R", 2, 7, 10},
        {"t just below R: never fewer than 10", 2, T(1.9), 10},
        {"chord angle at its floor: never more than 360", T(1e6), T(1e-5), 360},
        {"fine tolerance", 100, T(1e-4), 360},
        // 5 x 3 chord angles against 13 tolerance lengths on the circumference.
        {"the length count decides", T(2.2), 1, 13},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Srv(c.tolerance).GetStepCount(TestFixture::RadiusProfile(c.radius), 2), c.count) << c.name;
    }
    // The largest radius is |y| about the X axis and |x| about the others, negative or not.
    const auto profile = TestFixture::Profile({{T(-1), T(-5), 9}, {T(0.5), 2, 9}});
    EXPECT_EQ(Srv(T(0.01)).GetStepCount(profile, 0), 245);
    EXPECT_EQ(Srv(T(0.1)).GetStepCount(profile, 1), 30);
    EXPECT_EQ(Srv(T(0.1)).GetStepCount(profile, 7), 30);
}

TYPED_TEST(RevolveProfileSrvTest, StepCountErrors) {
    using T = TypeParam;
    using Srv = typename TestFixture::Srv;
    const T nan = std::numeric_limits<T>::quiet_NaN();
    const T threshold = Srv::threshold;
    struct Case {
        const char* name;
        typename TestFixture::Pointer profile;
        T tolerance;
        Error error;
    };
    const std::vector<Case> cases = {
        {"empty profile", TestFixture::Profile({}), 1, maxRadiusError},
        {"all points on the axis", TestFixture::Profile({{0, 1, 2}, {0, 5, 2}}), 1, maxRadiusError},
        {"radius 0 is reported before tolerance 0", TestFixture::Profile({{0, 1, 2}}), 0, maxRadiusError},
        {"radius at the threshold", TestFixture::RadiusProfile(threshold), 1, maxRadiusError},
        {"a NaN radius", TestFixture::Profile({{1, 0, 0}, {nan, 0, 0}, {2, 0, 0}}), 1, maxRadiusError},
        {"tolerance 0", TestFixture::RadiusProfile(1), 0, toleranceError},
        {"tolerance at the threshold", TestFixture::RadiusProfile(1), threshold, toleranceError},
        {"negative tolerance", TestFixture::RadiusProfile(1), -1, toleranceError},
        {"NaN tolerance", TestFixture::RadiusProfile(1), nan, toleranceError},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorOf([&] { Srv(c.tolerance).GetStepCount(c.profile, 2); }), c.error) << c.name;
        // Revolve raises before it appends anything.
        typename Srv::PolyLineList result;
        result.push_back(TestFixture::RadiusProfile(1));
        EXPECT_EQ(ErrorOf([&] { Srv(c.tolerance).Revolve(c.profile, result, false, 2, false); }), c.error) << c.name;
        EXPECT_EQ(result.size(), 1u) << c.name;
    }
    // Just above the thresholds the profile is revolved.
    EXPECT_EQ(Srv(threshold * 2).GetStepCount(TestFixture::RadiusProfile(threshold * 3), 2), 10);
    EXPECT_EQ(ErrorOf([] { Srv(1).GetStepCount(typename TestFixture::Pointer(), 2); }),
              Error(0, L"Accessing HB_NULL pointer"));
}

TYPED_TEST(RevolveProfileSrvTest, ChordAngle) {
    using T = TypeParam;
    using Srv = typename TestFixture::Srv;
    EXPECT_NEAR(cadcam::CalcChordAngle<T>(T(0.1), 1), 2 * std::acos(0.9), 1e-6);
    EXPECT_NEAR(cadcam::CalcChordAngle<T>(T(0.01), 5), 0.12651, 1e-5);
    // The quotient is clamped to 1: the chord is a diameter.
    EXPECT_NEAR(cadcam::CalcChordAngle<T>(3, 1), std::numbers::pi, 1e-6);
    // Tolerance 0 or tiny against the radius: the floor, never 0.
    EXPECT_EQ(cadcam::CalcChordAngle<T>(0, 1), Srv::threshold);
    EXPECT_EQ(cadcam::CalcChordAngle<T>(T(1e-11), 1), Srv::threshold);
}

// Each copy k of n holds every profile point with its radius and height, turned by 2 pi k / n
// about the axis in the positive sense; points on the axis stay there exactly.
TYPED_TEST(RevolveProfileSrvTest, CopiesTurnEveryPointAboutTheAxis) {
    using T = TypeParam;
    using Point = typename TestFixture::Point;
    using Srv = typename TestFixture::Srv;
    // Radius coordinate r and height coordinate h per point, put where the axis reads them.
    const std::vector<std::pair<T, T>> radiusHeight = {{0, -2}, {3, -2}, {T(2.5), 1}, {-1, 4}, {0, 5}};
    struct Case {
        int axis;
        bool heightFromZ;
    };
    for (const Case c : {Case{0, false}, Case{1, false}, Case{2, false}, Case{2, true}, Case{7, true}}) {
        std::vector<Point> points;
        for (const auto& [r, h] : radiusHeight) {
            // The coordinate that carries neither radius nor height holds junk the rotation ignores.
            if (c.axis == 0) {
                points.push_back({h, r, 99});
            } else if (c.axis == 2 && c.heightFromZ) {
                points.push_back({r, 99, h});
            } else {
                points.push_back({r, h, 99});
            }
        }
        typename Srv::PolyLineList result;
        // Largest radius 3, tolerance 0.3: 30 copies.
        Srv(T(0.3)).Revolve(TestFixture::Profile(points), result, true, c.axis, c.heightFromZ);
        const int n = 30;
        ASSERT_EQ(result.size(), static_cast<std::size_t>(n)) << c.axis;
        int k = 0;
        for (const auto& copy : result) {
            ASSERT_EQ(copy->GetPoints().size(), radiusHeight.size());
            const double angle = 2 * std::numbers::pi * k / n;
            for (std::size_t i = 0; i < radiusHeight.size(); ++i) {
                const auto [r, h] = radiusHeight[i];
                const Point& p = copy->GetPoints()[i];
                // (height, first turned coordinate, second turned coordinate)
                const T height = c.axis == 0 ? p.x : c.axis == 2 ? p.z : p.y;
                const T u = c.axis == 0 ? p.y : p.x;
                const T v = c.axis == 0 ? p.z : c.axis == 2 ? p.y : p.z;
                EXPECT_EQ(height, h) << c.axis << " copy " << k << " point " << i;
                EXPECT_NEAR(u, r * std::cos(angle), 1e-5) << c.axis << " copy " << k << " point " << i;
                EXPECT_NEAR(v, r * std::sin(angle), 1e-5) << c.axis << " copy " << k << " point " << i;
                EXPECT_NEAR(std::hypot(u, v), std::abs(r), 1e-5);
                if (r == 0) {
                    EXPECT_EQ(u, 0);
                    EXPECT_EQ(v, 0);
                    EXPECT_FALSE(std::signbit(u)) << c.axis << " copy " << k;
                    EXPECT_FALSE(std::signbit(v)) << c.axis << " copy " << k;
                }
            }
            ++k;
        }
    }
}

TYPED_TEST(RevolveProfileSrvTest, RepeatedPointsAndThePointCountFlag) {
    using T = TypeParam;
    using Srv = typename TestFixture::Srv;
    // Two points on the axis at one height coincide in every copy; two points apart only in
    // the ignored coordinate coincide too.
    const auto profile = TestFixture::Profile({{0, 1, 5}, {0, 1, 6}, {2, 1, 0}, {2, 1, 3}, {1, 4, 0}});
    // Largest radius 2, tolerance 0.2: 30 copies.
    typename Srv::PolyLineList kept;
    Srv(T(0.2)).Revolve(profile, kept, false, 2, false);
    ASSERT_EQ(kept.size(), 30u);
    for (const auto& copy : kept) {
        EXPECT_EQ(copy->GetPoints().size(), 3u);
    }
    typename Srv::PolyLineList dropped;
    dropped.push_back(profile);
    Srv(T(0.2)).Revolve(profile, dropped, true, 2, false);
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped.front().get(), profile.get());
    // With the height from z the same points are all distinct.
    Srv(T(0.2)).Revolve(profile, dropped, true, 2, true);
    EXPECT_EQ(dropped.size(), 31u);
    EXPECT_EQ(dropped.back()->GetPoints().size(), 5u);
}

TYPED_TEST(RevolveProfileSrvTest, RotateProfile) {
    using T = TypeParam;
    using Point = typename TestFixture::Point;
    using Srv = typename TestFixture::Srv;
    const auto profile = TestFixture::Profile({{2, 3, 4}, {0, 3, 4}, {2, 0, 4}});
    const T quarter = static_cast<T>(std::numbers::pi / 2);
    struct Case {
        int axis;
        bool heightFromZ;
        std::vector<Point> expected;
    };
    const std::vector<Case> cases = {
        {2, false, {{0, 2, 3}, {0, 0, 3}, {0, 2, 0}}},
        {2, true, {{0, 2, 4}, {0, 0, 4}, {0, 2, 4}}},
        {0, false, {{2, 0, 3}, {0, 0, 3}, {2, 0, 0}}},
        {1, true, {{0, 3, 2}, {0, 3, 0}, {0, 0, 2}}},
    };
    for (const Case& c : cases) {
        const auto turned = Srv(1).RotateProfile(*profile, quarter, c.axis, c.heightFromZ);
        ASSERT_EQ(turned->GetPoints().size(), c.expected.size()) << c.axis;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_NEAR(turned->GetPoints()[i].x, c.expected[i].x, 1e-6) << c.axis << " " << i;
            EXPECT_NEAR(turned->GetPoints()[i].y, c.expected[i].y, 1e-6) << c.axis << " " << i;
            EXPECT_NEAR(turned->GetPoints()[i].z, c.expected[i].z, 1e-6) << c.axis << " " << i;
        }
    }
    // The profile itself is left as it was.
    EXPECT_EQ(profile->GetPoints()[0], Point(2, 3, 4));
}

TEST(RevolveProfileSrv, AppendsBehindWhatTheListHolds) {
    using Srv = cadcam::hbRevolveProfileSrv<double>;
    Srv::PolyLinePointer profile(new cadcam::hb3dPolyLine<double>());
    profile->GetPoints() = {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}};
    Srv::PolyLineList result;
    Srv::PolyLinePointer first(new cadcam::hb3dPolyLine<double>());
    result.push_back(first);
    Srv(2).Revolve(profile, result, true, 2, false);
    ASSERT_EQ(result.size(), 11u);
    EXPECT_EQ(result.front().get(), first.get());
    // The copy at angle 0 comes first: the profile with its height (y) moved to z.
    const std::vector<cadcam::hbTPoint3d<double>> atZero = {{0, 0, 0}, {1, 0, 0}, {1, 0, 2}};
    EXPECT_EQ((*std::next(result.begin()))->GetPoints(), atZero);
}

TEST(Convert2dTo3dPolyLine, LiftsIntoTheXYPlaneAndDropsRepeats) {
    cadcam::hb2dPolyLine<double> polyLine(
        {{0, 0}, {1, 0}, {1, 1e-13}, {1, 0}, {1, 2}, {1 + 0.5e-12, 2}, {1 + 1.2e-12, 2}, {0, 0}});
    misc::hbAutoPointer<cadcam::hb3dPolyLine<double>> out;
    cadcam::Convert2dTo3dPolyLine(out, polyLine);
    // A point within 1e-12 of the last point taken is dropped; comparison with the last one
    // taken, not with its own predecessor.
    const std::vector<cadcam::hbTPoint3d<double>> expected = {
        {0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {1 + 1.2e-12, 2, 0}, {0, 0, 0}};
    EXPECT_EQ(out->GetPoints(), expected);

    misc::hbAutoPointer<cadcam::hb3dPolyLine<double>> previous = out;
    cadcam::Convert2dTo3dPolyLine(out, cadcam::hb2dPolyLine<double>());
    EXPECT_TRUE(out->GetPoints().empty());
    EXPECT_NE(out.get(), previous.get());
    EXPECT_EQ(previous->GetPoints().size(), 5u);
}

} // namespace
