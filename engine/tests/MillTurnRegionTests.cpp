// The regions a milling tool's convex pieces reach about a rotary axis: a ball's is the disc of
// its radius about its centre's (axial, radial) place, whatever the tool's tilt, and a moving
// ball's the points within its radius of its centre's path; a cylinder pointing at the axis
// reaches from its tip's distance out to its far rim; every point of a piece lies in its
// region; bad input is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "engine/hbkEngineError.h"
#include "engine/hbkMillTurnRegion.h"

namespace calvex {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTolerance = 0.01;

hbkToolPose Pose(const hbkVec3& position, const hbkVec3& axis, double angle) {
    return {position, AxisAngle((1 / Length(axis)) * axis, angle)};
}

double Area(const std::vector<hbkVec2>& polygon) {
    double twice = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const hbkVec2& p = polygon[i];
        const hbkVec2& q = polygon[(i + 1) % polygon.size()];
        twice += p.x * q.y - q.x * p.y;
    }
    return twice / 2;
}

// The distance from p to the polygon's boundary, negative inside.
double SignedDistance(const std::vector<hbkVec2>& polygon, const hbkVec2& p) {
    double nearest = 1e300;
    bool inside = false;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const hbkVec2& a = polygon[i];
        const hbkVec2& b = polygon[(i + 1) % polygon.size()];
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        nearest = std::min(nearest, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * dx)
            inside = !inside;
    }
    return inside ? -nearest : nearest;
}

TEST(MillTurnRegion, ABallIsTheDiscOfItsRadiusAboutItsCentreWhateverTheTilt) {
    // a ball of radius 3 centred 3 above the tip, the rotary axis z
    const std::vector<hbkToolPiece> ball{hbkToolPiece::Ball(3, 3)};
    for (double tilt : {0.0, 0.4, kPi / 2, 2.5}) {
        SCOPED_TRACE(tilt);
        const hbkToolPose pose = Pose({12, -5, 30}, {1, 1, 0}, tilt);
        const hbkVec3 centre = pose.position + 3.0 * ToolAxis(pose.orientation);
        const double a = centre.z, rho = std::hypot(centre.x, centre.y);
        const auto regions = MillTurnRegions(ball, pose, {}, 2, kTolerance);
        ASSERT_EQ(regions.size(), 1u);
        for (const hbkVec2& p : regions[0])
            EXPECT_NEAR(std::hypot(p.x - a, p.y - rho), 3.0, kTolerance / 2);
        EXPECT_NEAR(Area(regions[0]), kPi * 9, 20 * kTolerance);
    }
}

// A ball moving straight sweeps a capsule: its region holds the points within the radius of
// its centre's path in the half-plane, whether the move runs across the axis, along it or past it.
TEST(MillTurnRegion, AMovingBallReachesTheRadiusAboutItsCentresPath) {
    const std::vector<hbkToolPiece> ball{hbkToolPiece::Ball(0, 2)};
    for (const hbkVec3& move : {hbkVec3{-20, 0, 0}, hbkVec3{0, 0, 15}, hbkVec3{-8, 12, 5}, hbkVec3{-24, 3, 0}}) {
        SCOPED_TRACE(move.x + 100 * move.y + 10000 * move.z);
        const hbkToolPose pose = Pose({12, -5, 30}, {0, 1, 0}, 1);
        const auto regions = MillTurnRegions(ball, pose, move, 2, kTolerance);
        ASSERT_EQ(regions.size(), 1u);
        for (const hbkVec2& p : regions[0]) {
            double nearest = 1e300;
            for (int k = 0; k <= 20000; ++k) {
                const hbkVec3 c = pose.position + (k / 20000.0) * move;
                nearest = std::min(nearest, std::hypot(p.x - c.z, p.y - std::hypot(c.x, c.y)));
            }
            EXPECT_NEAR(nearest, 2.0, kTolerance / 2) << p.x << " " << p.y;
        }
    }
}

TEST(MillTurnRegion, ACylinderPointingAtTheAxisReachesFromItsTipToItsFarRim) {
    // radius 3, length 30, its tip 15 from the axis (the x axis here), the tool axis along +z
    const std::vector<hbkToolPiece> cylinder{hbkToolPiece::Frustum(0, 30, 3, 3)};
    const auto regions = MillTurnRegions(cylinder, Pose({7, 0, 15}, {1, 0, 0}, 0), {}, 0, kTolerance);
    ASSERT_EQ(regions.size(), 1u);
    for (const hbkVec2& p : regions[0]) {
        const double w = std::sqrt(std::max(0.0, 9 - (p.x - 7) * (p.x - 7)));
        const double farRim = std::hypot(45.0, w);
        EXPECT_TRUE(std::abs(p.y - 15) < kTolerance / 2 || std::abs(p.y - farRim) < kTolerance / 2)
            << p.x << " " << p.y;
        EXPECT_LE(std::abs(p.x - 7), 3 + kTolerance / 2);
    }
}

// Random points of pieces of every kind at random poses, standing or moving, lie in their
// regions (within the half tolerance the regions keep).
TEST(MillTurnRegion, EveryPointOfAPieceLiesInItsRegion) {
    const std::vector<hbkToolPiece> pieces{hbkToolPiece::Frustum(0, 8, 1, 4), hbkToolPiece::SphereZone(2, 2, 1, 4),
                                           hbkToolPiece::TorusBand(2, 1, 1, 0, 1.5)};
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int pose = 0; pose < 12; ++pose) {
        const hbkToolPose at = Pose({10 * unit(random), 10 * unit(random), 10 * unit(random)},
                                    {unit(random) - 0.5, unit(random) - 0.5, unit(random) - 0.5}, 6 * unit(random));
        const int axis = pose % 3;
        const hbkVec3 move = pose < 4 ? hbkVec3{} : hbkVec3{8 * unit(random) - 4, 8 * unit(random) - 4, 8 * unit(random) - 4};
        const auto regions = MillTurnRegions(pieces, at, move, axis, kTolerance);
        ASSERT_EQ(regions.size(), pieces.size());
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            const hbkToolPiece& piece = pieces[k];
            for (int sample = 0; sample < 200; ++sample) {
                // a point of the piece: a height, then a radius within the piece's radius there
                const double z = piece.h0 + (piece.h1 - piece.h0) * unit(random);
                double r = 0;
                if (piece.kind == hbkToolPiece::Kind::torus)
                    r = piece.c + std::sqrt(std::max(0.0, piece.R * piece.R - (z - piece.ch) * (z - piece.ch)));
                else
                    r = std::sqrt(std::max(0.0, -(piece.q2 * z * z + piece.q1 * z + piece.q0)));
                const double angle = 2 * kPi * unit(random), s = r * std::sqrt(unit(random));
                const hbkVec3 local{s * std::cos(angle), s * std::sin(angle), z};
                const hbkVec3 p = at.position + unit(random) * move + Rotate(at.orientation, local);
                const double a = p[axis], rho = std::hypot(p[(axis + 1) % 3], p[(axis + 2) % 3]);
                EXPECT_LE(SignedDistance(regions[k], {a, rho}), kTolerance / 2) << "piece " << k;
            }
        }
    }
}

TEST(MillTurnRegion, GrownPiecesHoldEveryPointWithinTheirDistance) {
    const std::vector<hbkToolPiece> pieces{hbkToolPiece::Frustum(0, 8, 1, 4), hbkToolPiece::Frustum(0, 8, 4, 1),
                                           hbkToolPiece::SphereZone(2, 2, 1, 4),
                                           hbkToolPiece::TorusBand(2, 1, 1, 0, 1.5)};
    std::mt19937 random(3);
    std::uniform_real_distribution<double> unit(0, 1);
    for (const hbkToolPiece& piece : pieces) {
        const hbkToolPiece grown = GrownToolPiece(piece, 0.5);
        const auto radius = [](const hbkToolPiece& p, double z) {
            if (z < p.h0 || z > p.h1)
                return -1.0;
            if (p.kind == hbkToolPiece::Kind::torus)
                return p.c + std::sqrt(std::max(0.0, p.R * p.R - (z - p.ch) * (z - p.ch)));
            const double v = -(p.q2 * z * z + p.q1 * z + p.q0);
            return v < 0 ? -1.0 : std::sqrt(v);
        };
        for (int sample = 0; sample < 2000; ++sample) {
            // a point of the piece's side or of a cap, moved by up to the distance away from
            // the axis or along it
            const bool cap = sample % 5 == 0;
            const double z = cap ? (sample % 2 ? piece.h0 : piece.h1) : piece.h0 + (piece.h1 - piece.h0) * unit(random);
            const double r = radius(piece, z) * (cap ? unit(random) : 1.0);
            const double elevation = kPi * (unit(random) - 0.5);
            const double out = 0.5 * unit(random);
            const double x = r + out * std::cos(elevation), h = z + out * std::sin(elevation);
            EXPECT_LE(x, radius(grown, h) + 1e-9) << "z " << z << " r " << r;
        }
    }
}

TEST(MillTurnRegion, BadInputIsRefused) {
    const std::vector<hbkToolPiece> ball{hbkToolPiece::Ball(3, 3)};
    const hbkToolPose pose = Pose({1, 2, 3}, {0, 0, 1}, 0);
    EXPECT_THROW(MillTurnRegions(ball, pose, {}, 3, kTolerance), hbkEngineRefusal);
    EXPECT_THROW(MillTurnRegions(ball, pose, {}, 0, 0), hbkEngineRefusal);
    EXPECT_THROW(MillTurnRegions(ball, pose, {0, std::nan(""), 0}, 0, kTolerance), hbkEngineRefusal);
    EXPECT_THROW(MillTurnRegions(ball, {{std::nan(""), 0, 0}, {}}, {}, 0, kTolerance), hbkEngineRefusal);
    EXPECT_THROW(MillTurnRegions(ball, {{0, 0, 0}, {0, 0, 0, 0}}, {}, 0, kTolerance), hbkEngineRefusal);
}

} // namespace
} // namespace calvex
