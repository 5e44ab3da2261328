#pragma once
// calvex::hbkSurfaceVolume: the volume of a stock estimated from its extracted surface, kept
// per surface group and brought up to date only for the groups that changed.
//
// Why: the mean of the three grids' volumes (hbkTriDexelStock::CurrentVolume) counts each ray
// for its whole pitch x pitch column, so a floor or a wall between two ray rows is off by up to
// half a pitch over its area (about 1e-3 of the removed volume of a slot at 0.1 mm). The
// surface's vertices come from the exact ray crossings, so its flat faces lie where the solid's
// do, and its curved faces are off only by their curvature, which is estimated and added.
//
// The estimate, per group (hbkStockSurface: closed, outward, each triangle in one group):
//  - the enclosed volume of its triangles, (1/6) sum of (a - c) . ((b - c) x (d - c)) for the
//    corners a, b, d and c the middle of the grid box (divergence theorem), in double;
//  - plus, for a triangle whose corner normals agree within kSmoothDegrees along every edge
//    (a smooth part of the surface, not a sharp edge), the volume between the flat triangle
//    and the quadratic patch through its corners with their normals: area / 3 times the sum
//    over its edges of (p_j - p_i) . (n_j - n_i) / 8 (the patch's height at the middle of an
//    edge, exact for a sphere to second order);
//  - plus, for each smooth vertex (all its edges in the group smooth, three or more of them),
//    the distance from the vertex to the surface along its normal times a third of the area of
//    each triangle using it: a smooth vertex is the mass point of its cell's crossings, which
//    lies 1/2 tr(K C) inside a surface of shape operator K when the crossings spread with
//    covariance C about their mass point in the tangent plane. K is fitted to the edges
//    (tangential normal change = K times the edge, least squares), C from the tangent plane's
//    crossings with the twelve edges of the vertex's cell.
// On the analytic cases at 0.1 mm (slots, grooves, pockets with flat, ball, bull-nose, cone and
// drill tools, tilted and ramping moves) the removed volume comes within 1e-4 of the closed
// form (7.2e-5 at most), on the lattice and off it; the grids' mean is off by up to 7e-4.
//
// Each block's share is computed by the surface (hbkStockSurface::UpdateVolumes) from the
// block's triangles before its flat regions are merged (hbkGroupVolume.h), only when a volume
// is asked for and only for the blocks whose extraction changed since their share was last
// computed, in parallel over those blocks: moves and frames that ask for no volume pay nothing
// for it, and a volume after a move pays for the blocks the move changed. Volume() then adds
// the shares in block order, so the answer equals that of a fresh surface of the same stock,
// bit for bit. The surface must be up to date with its stock (hbkStockSurface::Update) when
// Volume() is asked (an engine error otherwise); it must outlive this object.
#include "engine/hbkStockSurface.h"

namespace calvex {

class hbkSurfaceVolume {
public:
    // The surface of stock (the stock the surface was made for).
    hbkSurfaceVolume(const hbkTriDexelStock& stock, hbkStockSurface& surface);

    // mm^3 enclosed by the surface as it stands, with the curvature terms. Cost: the stale
    // blocks' shares, then a pass over the group ids.
    double Volume();
    // The same, telling progress (hbkProgressRuns.h) between runs of stale blocks; false when
    // progress stopped it (volume is then not set; the shares computed so far are kept).
    bool Volume(const hbkProgressObserver& progress, double& volume);

private:
    hbkStockSurface& m_surface;
};

} // namespace calvex
