/*
 * Checks that WeldSTLPoints merges coinciding points and renumbers the triangle corners as a slow,
 * direct search does. Sequential builds the unwelded triangles, ReferenceWeld applies the rule by
 * comparing with each kept point in turn, and ExpectSameAsReference runs both on copies of one
 * input and compares the results exactly. Two small inputs worked out by hand fix the behaviour at
 * the tolerance limit and at tolerance zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "mesh/stl/hbSTLPointWeld.h"

using namespace cadcam;

namespace {

template <class T>
using Triangles = std::vector<typename hbContainerMeshDefines<T>::Triangle>;

// Triangles 3t, 3t+1, 3t+2 over the points, as the reader leaves them before the weld.
template <class T>
Triangles<T> Sequential(std::size_t pointCount) {
    // The point count must be a multiple of three. The division drops a remainder, and
    // ReferenceWeld, which visits every point, would then index past the last triangle.
    Triangles<T> triangles(pointCount / 3);
    for (std::size_t t = 0; t < triangles.size(); ++t) {
        for (uint32_t c = 0; c < 3; ++c)
            triangles[t].vertexIndices[c] = uint32_t(3 * t + c);
        // The normal carries the triangle's number in x, so a weld that reorders triangles or
        // loses a normal is noticed.
        triangles[t].normal = hbTPoint3d<T>(T(t), 0, 0);
    }
    return triangles;
}

template <class T>
bool Coincide(const hbTPoint3d<T>& a, const hbTPoint3d<T>& b, T t) {
    // The limit is strict and applies to each axis on its own, so the region is a box, not a ball.
    // Tolerance 0 would join nothing here, not even equal points, which is why the zero case has
    // its own test without the reference.
    return std::fabs(double(a.x) - double(b.x)) < double(t) && std::fabs(double(a.y) - double(b.y)) < double(t) &&
           std::fabs(double(a.z) - double(b.z)) < double(t);
}

// The rule written out plainly: each corner in order joins the earliest kept point that
// coincides with it, else is kept.
template <class T>
void ReferenceWeld(std::vector<hbTPoint3d<T>>& points, Triangles<T>& triangles, T tolerance) {
    std::vector<hbTPoint3d<T>> kept;
    for (std::size_t corner = 0; corner < points.size(); ++corner) {
        std::size_t match = 0;
        while (match < kept.size() && !Coincide(kept[match], points[corner], tolerance))
            ++match;
        // A match equal to kept.size() means that none was found. The push then places the point
        // at exactly that index, so the assignment below serves both outcomes.
        if (match == kept.size())
            kept.push_back(points[corner]);
        triangles[corner / 3].vertexIndices[corner % 3] = uint32_t(match);
    }
    points = kept;
}

template <class T>
void ExpectSameAsReference(const std::vector<hbTPoint3d<T>>& input, T tolerance, const char* what) {
    std::vector<hbTPoint3d<T>> points = input;
    Triangles<T> triangles = Sequential<T>(points.size());
    std::vector<hbTPoint3d<T>> expectedPoints = input;
    Triangles<T> expectedTriangles = Sequential<T>(points.size());
    WeldSTLPoints(points, triangles, tolerance);
    ReferenceWeld(expectedPoints, expectedTriangles, tolerance);
    // The assertion leaves this helper on a size mismatch, which keeps the loops below from
    // indexing past the shorter vector.
    ASSERT_EQ(points.size(), expectedPoints.size()) << what;
    for (std::size_t i = 0; i < points.size(); ++i)
        EXPECT_EQ(points[i], expectedPoints[i]) << what << ", point " << i;
    for (std::size_t t = 0; t < triangles.size(); ++t)
        EXPECT_EQ(triangles[t], expectedTriangles[t]) << what << ", triangle " << t;
}

TEST(STLPointWeld, KeepsFirstOccurrencesAndJoinsStrictlyWithinTheTolerance) {
    // 0.5 is exact in binary, so 1.5 - 1 equals the tolerance without rounding. The point (0.49,
    // 0, 0.49) lies about 0.69 from the origin yet joins it, since each axis differs by less than
    // 0.5.
    const double t = 0.5;
    std::vector<hbTPoint3d<double>> points = {
        {0, 0, 0}, {1, 0, 0}, {0, 1, 0},        // three new points
        {0.49, 0, 0.49}, {1.5, 0, 0}, {2, 0, 0},  // joins 0; exactly t from 1 (kept); new
        {0.5, 0, 0}, {1.2, 0.1, 0}, {0, 1, 0},   // exactly t from 0 (kept); joins 1 (earliest); joins 2
    };
    Triangles<double> triangles = Sequential<double>(points.size());
    WeldSTLPoints(points, triangles, t);
    const std::vector<hbTPoint3d<double>> expected = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0},
                                                      {1.5, 0, 0}, {2, 0, 0}, {0.5, 0, 0}};
    EXPECT_EQ(points, expected);
    const uint32_t indices[3][3] = {{0, 1, 2}, {0, 3, 4}, {5, 1, 2}};
    for (int tr = 0; tr < 3; ++tr) {
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(triangles[tr].vertexIndices[c], indices[tr][c]) << tr << ", " << c;
        EXPECT_EQ(triangles[tr].normal, hbTPoint3d<double>(tr, 0, 0));
    }
}

TEST(STLPointWeld, ZeroToleranceJoinsEqualPointsOnly) {
    // 3.0000002f is the next float above 3, so the second point stays separate. Kept are the
    // points at 0, 1 and 3, the last of them being the one with -0.
    std::vector<hbTPoint3d<float>> points = {{1, 2, 3}, {1, 2, 3.0000002f}, {1, 2, 3}, {-0.0f, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    Triangles<float> triangles = Sequential<float>(points.size());
    WeldSTLPoints(points, triangles, 0.0f);
    EXPECT_EQ(points.size(), 3u);
    EXPECT_EQ(triangles[0].vertexIndices[2], 0u);
    EXPECT_EQ(triangles[1].vertexIndices[1], 2u);  // +0 joins -0
}

// Clusters of points closer together than the tolerance, and clusters that chain into each
// other, where the earliest match decides; duplicates of points appear everywhere.
TEST(STLPointWeld, MatchesThePlainRuleOnCrowdedRandomPoints) {
    std::mt19937 random(11);
    // The spread is in units of t, and the centres lie 2t apart. At 0.3 points of one centre
    // differ by at most 0.6t per axis and join, while neighbouring centres stay apart; at 3.0 the
    // clusters overlap and chain.
    for (double spread : {0.3, 1.0, 3.0}) {
        std::uniform_int_distribution<int> cell(0, 6);
        std::uniform_real_distribution<double> jitter(-spread, spread);
        const double t = 1e-3;
        std::vector<hbTPoint3d<double>> doubles;
        std::vector<hbTPoint3d<float>> floats;
        for (int i = 0; i < 3 * 600; ++i) {
            // About a third of the points repeat an earlier one exactly. The test i > 0 must come
            // first, since the remainder by the size of an empty vector is undefined.
            if (i > 0 && random() % 3 == 0) {
                doubles.push_back(doubles[random() % doubles.size()]);
            } else {
                doubles.emplace_back(cell(random) * 2e-3 + jitter(random) * t, cell(random) * 2e-3 + jitter(random) * t,
                                     jitter(random) * t);
            }
            floats.emplace_back(doubles.back());
        }
        ExpectSameAsReference(doubles, t, "double");
        ExpectSameAsReference(floats, float(t), "float");
    }
}

} // namespace
