#pragma once
// Helpers of the curved and five-axis move tests: cutting a pose path into fixed-axis pieces
// as the engine library does, and the largest difference of two stocks along any ray.
#include <algorithm>
#include <map>
#include <tuple>
#include <cmath>
#include <vector>

#include "StockTestSupport.h"
#include "engine/hbkBoxSolid.h"
#include "engine/hbkFixedAxisSplit.h"
#include "engine/hbkNormalCode.h"

namespace calvex::test {

inline constexpr double kPitch = 0.1;
inline constexpr double kTolerance = kPitch / 10; // the engine's default cutting tolerance
inline constexpr double kReach = 1.5 * kPitch;     // how far SurfaceDeviation looks for the other surface

// A box stock filled whole at the tests' pitch.
inline hbkTriDexelStock BoxStock(const hbkVec3& lo, const hbkVec3& hi) {
    hbkTriDexelStock stock(lo, hi, kPitch);
    stock.Fill(hbkBoxSolid(lo, hi));
    return stock;
}

inline double Removed(const hbkTriDexelStock& stock) { return stock.InitialVolume() - stock.CurrentVolume(); }

inline hbkQuat TiltAboutY(double angle) { return AxisAngle({0, 1, 0}, angle); }

// Removes the path (a callable double -> hbkToolPose with its bounds) within tolerance, as
// one call of fixed-axis pieces; returns the number of pieces.
template <class Path>
int64_t RemovePath(hbkTriDexelStock& stock, const std::vector<hbkToolPiece>& pieces, const Path& path,
                   const hbkPathBounds& bounds, double tolerance) {
    const int64_t n = PieceCount(bounds, ToolExtent(pieces), tolerance);
    std::vector<hbkLinearMove> moves;
    AppendFixedAxisPieces(path, n, moves);
    stock.RemoveLinearMoves(pieces, moves.data(), moves.size());
    return n;
}

// The tool at each of the poses (zero-length moves of fixed orientation).
inline void RemovePoses(hbkTriDexelStock& stock, const std::vector<hbkToolPiece>& pieces,
                        const std::vector<hbkToolPose>& poses) {
    std::vector<hbkLinearMove> moves;
    for (const hbkToolPose& p : poses) {
        moves.push_back({p.position, p.position, ToolAxis(p.orientation)});
    }
    stock.RemoveLinearMoves(pieces, moves.data(), moves.size());
}

// The move's poses at count even steps of its parameter, both ends included (count >= 2): the
// tool at these fixed orientations is the fine reference a cut is compared with.
template <class Move>
std::vector<hbkToolPose> EvenPoses(const Move& move, int count) {
    std::vector<hbkToolPose> poses;
    for (int k = 0; k < count; ++k) {
        poses.push_back(move.At(k / (count - 1.0)));
    }
    return poses;
}

// The surface points of a stock: every segment end of its three grids, with its normal.
struct SurfacePoint {
    hbkVec3 at, normal;
    int axis;        // the grid
    long ray;        // the ray's number in its grid
};

inline std::vector<SurfacePoint> SurfacePoints(const hbkTriDexelStock& stock) {
    std::vector<SurfacePoint> points;
    std::vector<hbkDexelSegment> segs;
    for (int k = 0; k < 3; ++k) {
        const hbkDexelGrid& g = stock.Grid(k);
        for (int j = 0; j < g.RaysV(); ++j) {
            for (int i = 0; i < g.RaysU(); ++i) {
                g.RaySegments(i, j, segs);
                const hbkVec3 origin = g.RayOrigin(i, j);
                for (const hbkDexelSegment& s : segs) {
                    hbkVec3 lo = origin, hi = origin;
                    lo[k] = g.Origin()[k] + s.lo;
                    hi[k] = g.Origin()[k] + s.hi;
                    const long ray = static_cast<long>(j) * g.RaysU() + i;
                    points.push_back({lo, DecodeNormal(s.nlo), k, ray});
                    points.push_back({hi, DecodeNormal(s.nhi), k, ray});
                }
            }
        }
    }
    return points;
}

// How far the surface of stock a lies from that of stock b and back (mm): for each surface
// point of one, the smallest of two estimates of its distance from the other's surface, or
// reach when neither is nearer: the distance along its ray to the other's nearest end on that
// ray, times the cosine between ray and normal, and its distance from the tangent planes of
// the other's surface points within reach (a plane a pitch away on a smooth surface is off by
// its curvature times a pitch squared over two). The largest over both stocks. Unlike the
// difference along a ray, a ray grazing a wall does not inflate it.
inline double SurfaceDeviation(const hbkTriDexelStock& a, const hbkTriDexelStock& b, double reach) {
    const auto oneWay = [reach](const std::vector<SurfacePoint>& from, const std::vector<SurfacePoint>& to) {
        const auto key = [reach](const hbkVec3& p, int dx, int dy, int dz) {
            return std::make_tuple(static_cast<long>(std::floor(p.x / reach)) + dx,
                                   static_cast<long>(std::floor(p.y / reach)) + dy,
                                   static_cast<long>(std::floor(p.z / reach)) + dz);
        };
        std::map<std::tuple<long, long, long>, std::vector<std::size_t>> cells;
        std::map<std::pair<int, long>, std::vector<std::size_t>> rays;
        for (std::size_t n = 0; n < to.size(); ++n) {
            cells[key(to[n].at, 0, 0, 0)].push_back(n);
            rays[{to[n].axis, to[n].ray}].push_back(n);
        }
        double worst = 0;
        for (const SurfacePoint& p : from) {
            double best = reach;
            // along its own ray, projected on its normal
            const auto ray = rays.find({p.axis, p.ray});
            if (ray != rays.end()) {
                for (std::size_t n : ray->second) {
                    best = std::min(best, std::fabs((p.at - to[n].at)[p.axis] * p.normal[p.axis]));
                }
            }
            for (int dx = -1; dx <= 1; ++dx) {
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dz = -1; dz <= 1; ++dz) {
                        const auto cell = cells.find(key(p.at, dx, dy, dz));
                        if (cell == cells.end()) {
                            continue;
                        }
                        for (std::size_t n : cell->second) {
                            const hbkVec3 d = p.at - to[n].at;
                            if (Dot(d, d) <= reach * reach) {
                                best = std::min(best, std::fabs(Dot(d, to[n].normal)));
                            }
                        }
                    }
                }
            }
            worst = std::max(worst, best);
        }
        return worst;
    };
    const std::vector<SurfacePoint> pa = SurfacePoints(a), pb = SurfacePoints(b);
    return std::max(oneWay(pa, pb), oneWay(pb, pa));
}

} // namespace calvex::test
