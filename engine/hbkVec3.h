#pragma once
// calvex::hbkVec3 and hbkVec2: the small double vectors of the engine's inner geometry.
// Plain aggregates with inline arithmetic; lengths are in millimetres wherever they stand
// for positions. Nothing here normalises silently: Normalized of a zero vector gives zero.
#include <cmath>

namespace calvex {

struct hbkVec3 {
    double x = 0, y = 0, z = 0;

    double& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    double operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
};

inline hbkVec3 operator+(const hbkVec3& a, const hbkVec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline hbkVec3 operator-(const hbkVec3& a, const hbkVec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline hbkVec3 operator-(const hbkVec3& a) { return {-a.x, -a.y, -a.z}; }
inline hbkVec3 operator*(double s, const hbkVec3& a) { return {s * a.x, s * a.y, s * a.z}; }
inline hbkVec3 operator*(const hbkVec3& a, double s) { return {s * a.x, s * a.y, s * a.z}; }
inline double Dot(const hbkVec3& a, const hbkVec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline hbkVec3 Cross(const hbkVec3& a, const hbkVec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Length(const hbkVec3& a) { return std::sqrt(Dot(a, a)); }
inline hbkVec3 Normalized(const hbkVec3& a) {
    const double l = Length(a);
    return l > 0 ? (1.0 / l) * a : hbkVec3{};
}

struct hbkVec2 {
    double x = 0, y = 0;
};

inline hbkVec2 operator+(const hbkVec2& a, const hbkVec2& b) { return {a.x + b.x, a.y + b.y}; }
inline hbkVec2 operator-(const hbkVec2& a, const hbkVec2& b) { return {a.x - b.x, a.y - b.y}; }
inline hbkVec2 operator*(double s, const hbkVec2& a) { return {s * a.x, s * a.y}; }
inline double Dot(const hbkVec2& a, const hbkVec2& b) { return a.x * b.x + a.y * b.y; }
inline double Cross(const hbkVec2& a, const hbkVec2& b) { return a.x * b.y - a.y * b.x; }
inline double Length(const hbkVec2& a) { return std::sqrt(Dot(a, a)); }

} // namespace calvex
