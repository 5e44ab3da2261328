#pragma once
// What a grouped removal (hbkGroupedRemoval.cpp) asks of a ray's material: whether it lies
// inside an interval (ReachesMaterial), from a summary of the ray's first two segments kept beside
// it (RayMaterial); and the floats next to a depth, for the reach tests.
//
// Internal to hbkGroupedRemoval.cpp, its only includer: the definitions keep the internal
// linkage they had there, so that the compiler inlines and lays out the ray walk as before.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/hbkDexelSegment.h"

namespace calvex {

namespace {

// Whether material of the ray lies inside (a, b): a cut narrower than the minimum length
// removes nothing.
bool ReachesMaterial(const std::vector<hbkDexelSegment>& ray, float a, float b) {
    for (const hbkDexelSegment& s : ray) {
        if (s.hi > a) {
            return s.lo < b;
        }
    }
    return false;
}

// The first two segments of a tile's ray kept beside it, so that most tests of its material
// read them instead of following the ray's own storage: the same answers as ReachesMaterial.
// Kept up to date when a cut changes the ray (a summary of the ray before a cut would still
// answer for a superset of its material, so only culling, never a result, depends on it).
// A slot with no segment holds the empty [+inf, -inf]: its hi lies above no depth, so the
// tests need not ask how many segments there are before reading it.
struct RayMaterial {
    float lo0 = kNoDepthLo, hi0 = kNoDepthHi, lo1 = kNoDepthLo, hi1 = kNoDepthHi;
    std::size_t count = 0;

    static constexpr float kNoDepthLo = std::numeric_limits<float>::infinity();
    static constexpr float kNoDepthHi = -std::numeric_limits<float>::infinity();
};

void Summarise(const std::vector<hbkDexelSegment>& ray, RayMaterial& m) {
    m.count = ray.size();
    m.lo0 = m.count > 0 ? ray[0].lo : RayMaterial::kNoDepthLo;
    m.hi0 = m.count > 0 ? ray[0].hi : RayMaterial::kNoDepthHi;
    m.lo1 = m.count > 1 ? ray[1].lo : RayMaterial::kNoDepthLo;
    m.hi1 = m.count > 1 ? ray[1].hi : RayMaterial::kNoDepthHi;
}

// A missing segment's hi (-inf) lies above no depth, not even -inf: with fewer than two
// segments the tests below answer false where a count would have.
bool ReachesMaterial(const RayMaterial& m, const std::vector<hbkDexelSegment>& ray, float a, float b) {
    if (m.hi0 > a) {
        return m.lo0 < b;
    }
    if (m.hi1 > a) {
        return m.lo1 < b;
    }
    return m.count > 2 && ReachesMaterial(ray, a, b);
}

// The next float towards -infinity / +infinity: std::nextafter's answer, by the bits (a step
// of the magnitude away from or towards zero) except at zero.
float StepDown(float f) {
    if (f == 0.0f) {
        return std::nextafter(f, -std::numeric_limits<float>::infinity());
    }
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    b = f > 0.0f ? b - 1 : b + 1;
    std::memcpy(&f, &b, sizeof f);
    return f;
}
float StepUp(float f) {
    if (f == 0.0f) {
        return std::nextafter(f, std::numeric_limits<float>::infinity());
    }
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    b = f > 0.0f ? b + 1 : b - 1;
    std::memcpy(&f, &b, sizeof f);
    return f;
}

// The nearest float at or below / above a depth.
float FloatBelow(double v) {
    const float f = static_cast<float>(v);
    return static_cast<double>(f) > v ? StepDown(f) : f;
}
float FloatAbove(double v) {
    const float f = static_cast<float>(v);
    return static_cast<double>(f) < v ? StepUp(f) : f;
}

} // namespace

} // namespace calvex
