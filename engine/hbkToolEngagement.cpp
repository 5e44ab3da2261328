#include "engine/hbkToolEngagement.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "engine/hbkColumnReader.h"

namespace calvex {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr int kAngleSamples = 360;
constexpr double kAngleAccuracy = 1e-4;  // radians
constexpr double kFlat = 1e-9;           // heights closer than this are one height (mm)

// The profile's outermost radius at height h; nothing when no element spans it. A horizontal
// element at h gives its outer end.
std::optional<double> RadiusAt(const hbkProfile& profile, double h) {
    std::optional<double> radius;
    const auto take = [&](double r) { radius = radius ? std::max(*radius, r) : r; };
    for (const hbkProfileElement& e : profile) {
        const double lo = std::min(e.start.y, e.end.y), hi = std::max(e.start.y, e.end.y);
        if (h < lo - kFlat || h > hi + kFlat)
            continue;
        if (hi - lo <= kFlat) {
            take(std::max(e.start.x, e.end.x));
        } else if (e.kind == hbkProfileElement::Kind::line) {
            take(e.start.x + (h - e.start.y) / (e.end.y - e.start.y) * (e.end.x - e.start.x));
        } else {
            // an arc of a tool profile never passes over the top or bottom of its circle: one
            // side of its centre holds it
            const double side = e.PointAt(0.5).x >= e.centre.x ? 1 : -1;
            const double r = e.Radius(), dy = h - e.centre.y;
            take(e.centre.x + side * std::sqrt(std::max(0.0, r * r - dy * dy)));
        }
    }
    return radius;
}

// The height range of the profile and the outer radius of its flat bottom face (0: none).
struct ProfileExtent {
    double lowest = std::numeric_limits<double>::infinity();
    double highest = -std::numeric_limits<double>::infinity();
    double bottomRadius = 0;
};

ProfileExtent ExtentOf(const hbkProfile& profile) {
    ProfileExtent extent;
    for (const hbkProfileElement& e : profile) {
        extent.lowest = std::min({extent.lowest, e.start.y, e.end.y});
        extent.highest = std::max({extent.highest, e.start.y, e.end.y});
    }
    for (const hbkProfileElement& e : profile)
        if (std::abs(e.start.y - extent.lowest) <= kFlat && std::abs(e.end.y - extent.lowest) <= kFlat)
            extent.bottomRadius = std::max({extent.bottomRadius, e.start.x, e.end.x});
    return extent;
}

class Measure {
public:
    Measure(const hbkTriDexelStock& stock, const hbkProfile& profile, const hbkVec3& tip, const hbkVec3& axis,
            const hbkVec3& direction)
        : m_stock(stock), m_profile(profile), m_extent(ExtentOf(profile)), m_tip(tip), m_axis(Normalized(axis)),
          m_readers{hbkColumnReader(stock.Grid(0)), hbkColumnReader(stock.Grid(1)), hbkColumnReader(stock.Grid(2))} {
        const hbkVec3 motion = Normalized(direction);
        hbkVec3 feed = motion - Dot(motion, m_axis) * m_axis;
        if (Length(feed) < 1e-9)
            feed = Cross(m_axis, std::abs(m_axis.x) < 0.9 ? hbkVec3{1, 0, 0} : hbkVec3{0, 1, 0});
        m_feed = Normalized(feed);
        m_zero = Cross(m_axis, m_feed);
        // a point is read this far outside and inside the surface: beyond the sag of a wall of
        // the tool's radius over half a pitch, and a thousandth of a millimetre at least
        const double pitch = stock.Pitch();
        const double radius = std::max(RadiusAt(profile, m_extent.highest).value_or(0.0), m_extent.bottomRadius);
        m_offset = std::clamp(radius > 0 ? pitch * pitch / (2 * radius) : pitch / 2, 1e-3, pitch / 2);
        m_motion = motion;
    }

    const ProfileExtent& Extent() const { return m_extent; }

    // The direction round the axis at angle phi.
    hbkVec3 Around(double phi) const { return std::cos(phi) * m_zero + std::sin(phi) * m_feed; }

    // The side surface at height h, angle phi: engaged or not.
    bool SideEngaged(double h, double phi) {
        const std::optional<double> radius = RadiusAt(m_profile, h);
        if (!radius || *radius <= kFlat)
            return false;
        // the outward normal in the (radius, height) plane from the profile's slope there
        const double dh = 1e-4;
        const double up = RadiusAt(m_profile, std::min(h + dh, m_extent.highest)).value_or(*radius);
        const double down = RadiusAt(m_profile, std::max(h - dh, m_extent.lowest)).value_or(*radius);
        const double span = std::min(h + dh, m_extent.highest) - std::max(h - dh, m_extent.lowest);
        const double slope = span > 0 ? (up - down) / span : 0;
        const hbkVec3 out = Around(phi);
        const hbkVec3 normal = Normalized(out - slope * m_axis);
        return Engaged(m_tip + h * m_axis + *radius * out, normal);
    }

    // The bottom face at radius r, angle phi.
    bool BottomEngaged(double r, double phi) {
        return Engaged(m_tip + m_extent.lowest * m_axis + r * Around(phi), -m_axis);
    }

private:
    // Moving into the material (beyond rounding) and touching it.
    bool Engaged(const hbkVec3& point, const hbkVec3& normal) {
        return Dot(normal, m_motion) > 1e-9 && InMaterial(point, normal, m_offset);
    }

    // Material at distance outside the surface through point (normal: the surface's outward
    // unit normal), read on the ray of the grid most nearly along the normal.
    bool InMaterial(const hbkVec3& point, const hbkVec3& normal, double distance) {
        int k = 0;
        for (int axis = 1; axis < 3; ++axis)
            if (std::abs(normal[axis]) > std::abs(normal[k]))
                k = axis;
        const hbkDexelGrid& grid = m_stock.Grid(k);
        const int u = grid.AxisU(), v = grid.AxisV();
        const double pitch = grid.Pitch();
        const int i = static_cast<int>(std::floor((point[u] - grid.Origin()[u]) / pitch));
        const int j = static_cast<int>(std::floor((point[v] - grid.Origin()[v]) / pitch));
        if (i < 0 || j < 0 || i >= grid.RaysU() || j >= grid.RaysV())
            return false;
        // where the plane at distance outside the tangent plane crosses the ray
        const hbkVec3 origin = grid.RayOrigin(i, j);
        const double depth = (Dot(point - origin, normal) + distance) / normal[k];
        int tile = 0;
        uint32_t first = 0, last = 0;
        if (!m_readers[k].Segments(i, j, tile, first, last))
            return false;
        const hbkDexelTile& dexels = grid.Tile(tile);
        for (uint32_t s = first; s < last; ++s)
            if (dexels.Lo(s) <= depth && depth <= dexels.Hi(s))
                return true;
        return false;
    }

    const hbkTriDexelStock& m_stock;
    const hbkProfile& m_profile;
    ProfileExtent m_extent;
    hbkVec3 m_tip, m_axis, m_motion, m_feed, m_zero;
    double m_offset = 0;
    hbkColumnReader m_readers[3];
};

// The engaged intervals round the axis of one slice.
template <class Engaged>
hbkToolEngagement::Slice Intervals(const Engaged& engaged) {
    bool sample[kAngleSamples];
    bool any = false, all = true;
    for (int s = 0; s < kAngleSamples; ++s) {
        sample[s] = engaged(kTwoPi * s / kAngleSamples);
        any = any || sample[s];
        all = all && sample[s];
    }
    hbkToolEngagement::Slice slice;
    if (!any)
        return slice;
    if (all) {
        slice.push_back({0.0f, static_cast<float>(kTwoPi)});
        return slice;
    }
    // the change between samples s and s + 1, found by halving
    const auto edge = [&](int s) {
        double lo = kTwoPi * s / kAngleSamples, hi = kTwoPi * (s + 1) / kAngleSamples;
        const bool atLo = sample[s];
        while (hi - lo > kAngleAccuracy) {
            const double mid = (lo + hi) / 2;
            (engaged(mid) == atLo ? lo : hi) = mid;
        }
        return (lo + hi) / 2;
    };
    // start at a sample that is not engaged, so that every interval lies between two edges
    int from = 0;
    while (sample[from])
        ++from;
    std::vector<std::pair<double, double>> found;
    double start = 0;
    for (int step = 0; step < kAngleSamples; ++step) {
        const int s = (from + step) % kAngleSamples, next = (s + 1) % kAngleSamples;
        if (sample[s] == sample[next])
            continue;
        const double at = edge(s);
        if (sample[next])
            start = at;
        else
            found.push_back({start, at});
    }
    // an interval running through 0 is given as its two parts, from 0 and up to 2 pi
    std::vector<std::pair<double, double>> parts;
    for (const auto& [a, b] : found) {
        if (b < a) {
            parts.push_back({0, b});
            parts.push_back({a, kTwoPi});
        } else {
            parts.push_back({a, b});
        }
    }
    std::sort(parts.begin(), parts.end());
    for (const auto& [a, b] : parts)
        if (b > a)
            slice.push_back({static_cast<float>(a), static_cast<float>(b)});
    return slice;
}

// The heights along the axis above tip at which the stock's grid box lies.
std::pair<double, double> BoxHeights(const hbkTriDexelStock& stock, const hbkVec3& tip, const hbkVec3& axis) {
    const hbkDexelGrid& z = stock.Grid(2);
    const hbkDexelGrid& x = stock.Grid(0);
    const hbkVec3 lo = stock.Grid(0).Origin();
    const hbkVec3 hi{lo.x + x.Length(), lo.y + stock.Grid(1).Length(), lo.z + z.Length()};
    double low = std::numeric_limits<double>::infinity(), high = -low;
    for (int c = 0; c < 8; ++c) {
        const hbkVec3 corner{c & 1 ? hi.x : lo.x, c & 2 ? hi.y : lo.y, c & 4 ? hi.z : lo.z};
        const double h = Dot(corner - tip, axis);
        low = std::min(low, h);
        high = std::max(high, h);
    }
    return {low, high};
}

} // namespace

hbkToolEngagement MeasureEngagement(const hbkTriDexelStock& stock, const hbkProfile& profile, const hbkVec3& tip,
                                    const hbkVec3& axis, const hbkVec3& direction, double width) {
    hbkToolEngagement result;
    if (profile.empty() || !(width > 0) || !(Length(direction) > 0))
        return result;
    Measure measure(stock, profile, tip, axis, direction);
    const ProfileExtent& extent = measure.Extent();

    // side: the slices from the reference point up to the profile's top, within the stock's box
    const auto [boxLow, boxHigh] = BoxHeights(stock, tip, Normalized(axis));
    const double top = std::min(extent.highest, boxHigh);
    const int firstSlice = static_cast<int>(std::floor(std::max({0.0, extent.lowest, boxLow}) / width));
    const int slices = top > 0 ? static_cast<int>(std::ceil(top / width)) : 0;
    int highest = -1;
    float highestAngle = 0;
    result.side.resize(static_cast<std::size_t>(std::max(0, slices)));
    for (int k = std::max(0, firstSlice); k < slices; ++k) {
        const double h = (k + 0.5) * width;
        result.side[k] = Intervals([&](double phi) { return measure.SideEngaged(h, phi); });
        if (!result.side[k].empty()) {
            highest = k;
            highestAngle = (result.side[k].front().first + result.side[k].front().second) / 2;
        }
    }
    if (highest >= 0) {
        // the engagement's top above the highest engaged slice's middle, found by halving
        double lo = (highest + 0.5) * width, hi = std::min((highest + 1.5) * width, extent.highest);
        if (measure.SideEngaged(hi, highestAngle)) {
            lo = hi;
        } else {
            while (hi - lo > 1e-3 * width) {
                const double mid = (lo + hi) / 2;
                (measure.SideEngaged(mid, highestAngle) ? lo : hi) = mid;
            }
        }
        result.depth = lo - extent.lowest;
    }

    // bottom: the flat face's radii
    if (extent.bottomRadius > 0 && extent.lowest >= boxLow && extent.lowest <= boxHigh) {
        const int rings = static_cast<int>(std::ceil(extent.bottomRadius / width));
        result.bottom.resize(static_cast<std::size_t>(rings));
        for (int k = 0; k < rings; ++k) {
            const double r = std::min((k + 0.5) * width, extent.bottomRadius);
            result.bottom[k] = Intervals([&](double phi) { return measure.BottomEngaged(r, phi); });
        }
    }
    return result;
}

} // namespace calvex
