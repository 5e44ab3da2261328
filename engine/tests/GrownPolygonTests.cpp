// GrownConvexPolygon: a convex, counter-clockwise polygon that holds every point within t of
// the polygon and none farther than 1.02 t, for polygons of either orientation with sharp,
// blunt and straight corners and repeated points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/hbkGrownPolygon.h"

using namespace calvex;

namespace {

// Signed distance of p from the convex counter-clockwise polygon (negative inside).
double Distance(const std::vector<hbkVec2>& poly, const hbkVec2& p) {
    bool inside = true;
    double nearest = INFINITY;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const hbkVec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        if (Cross(b - a, p - a) < 0)
            inside = false;
        const double t = std::clamp(Dot(p - a, b - a) / Dot(b - a, b - a), 0.0, 1.0);
        nearest = std::min(nearest, Length(p - (a + t * (b - a))));
    }
    return inside ? -nearest : nearest;
}

TEST(GrownPolygon, HoldsEveryPointWithinTheDistanceAndNoneMuchFarther) {
    const struct {
        const char* name;
        std::vector<hbkVec2> polygon;
    } cases[] = {
        {"square", {{0, 0}, {4, 0}, {4, 4}, {0, 4}}},
        {"clockwise square", {{0, 0}, {0, 4}, {4, 4}, {4, 0}}},
        {"sharp 80-degree diamond", {{0, 0}, {12.85, 1.12}, {13.97, 13.97}, {1.12, 12.85}}},
        {"needle triangle", {{0, 0}, {10, 0.2}, {0, 0.4}}},
        {"straight vertex and a repeated point", {{0, 0}, {2, 0}, {4, 0}, {4, 0}, {4, 3}, {0, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (double t : {0.0, 0.01, 0.5, 3.0}) {
            SCOPED_TRACE(t);
            const std::vector<hbkVec2> grown = GrownConvexPolygon(c.polygon, t);
            ASSERT_GE(grown.size(), 3u);
            // convex and counter-clockwise
            for (std::size_t i = 0; i < grown.size(); ++i) {
                const hbkVec2 a = grown[i], b = grown[(i + 1) % grown.size()], d = grown[(i + 2) % grown.size()];
                EXPECT_GE(Cross(b - a, d - b), -1e-12);
            }
            const std::vector<hbkVec2> original = GrownConvexPolygon(c.polygon, 0);
            // every point at distance t from the polygon lies in the grown one
            for (std::size_t i = 0; i < original.size(); ++i) {
                const hbkVec2 a = original[i], b = original[(i + 1) % original.size()];
                for (int k = 0; k < 64; ++k) {
                    const hbkVec2 p = a + (k / 64.0) * (b - a);
                    for (int s = 0; s < 64; ++s) {
                        const double angle = 2 * M_PI * s / 64;
                        const hbkVec2 q{p.x + t * std::cos(angle), p.y + t * std::sin(angle)};
                        if (Distance(original, q) <= t) {
                            EXPECT_LE(Distance(grown, q), 1e-9);
                        }
                    }
                }
            }
            // and its corners lie within 1.02 t of the polygon
            for (const hbkVec2& g : grown)
                EXPECT_LE(Distance(original, g), 1.0196 * t + 1e-12);
        }
    }
}

} // namespace
