#pragma once
// calvex::ExportSurfaceMesh: the whole surface of a stock as one mesh of the system
// (cadcam::hbTMesh<float>, millimetres).
//
// Every group of the surface (brought up to date first by the caller) is copied; a cell
// vertex (cell and patch) that several groups use becomes one point, so the mesh is closed
// exactly as the groups together are. Each triangle's normal is its unit normal, out of the
// material (counter-clockwise corners seen from outside).
//
// The second form takes each group from groupOf(id) instead, for example the groups as
// extracted before their flat regions were merged (hbkStockSurface::ExtractUnmerged).
//
// ExportStockSurface extracts the stock's surface anew, block by block as hbkStockSurface
// does, and reduces each block as the drawn surface is reduced (hbkSurfaceMerge.h) but with
// its curved triangles simplified within bound (mm) of the extraction instead of the drawn
// surface's kCurvedBound pitches. The merge's tolerances are multiples of the pitch it is
// handed, so it is handed bound / kCurvedBound: the flat regions' tolerance shrinks in
// proportion (a region lies within some thousandths of bound of the triangles it replaces).
// With bound 0 no curved triangle goes and only exactly flat regions merge: the mesh is the
// extraction's surface itself, with fewer triangles where it is flat. Every block decides
// alike for the vertices it shares, so the mesh is closed and 2-manifold like the drawn one.
// The blocks are extracted in parallel on the stock's threads.
#include <functional>

#include "engine/hbkStockSurface.h"
#include "mesh/hbTMesh.h"

namespace calvex {

cadcam::hbTMesh<float> ExportSurfaceMesh(const hbkStockSurface& surface);
cadcam::hbTMesh<float> ExportSurfaceMesh(const hbkStockSurface& surface,
                                         const std::function<const hbkSurfaceGroup&(int32_t)>& groupOf);

// bound: finite, 0 or more. blockCells as hbkStockSurface's.
cadcam::hbTMesh<float> ExportStockSurface(const hbkTriDexelStock& stock, double bound, int blockCells = 16);

} // namespace calvex
