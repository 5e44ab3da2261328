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
#include <functional>

#include "engine/hbkStockSurface.h"
#include "mesh/hbTMesh.h"

namespace calvex {

cadcam::hbTMesh<float> ExportSurfaceMesh(const hbkStockSurface& surface);
cadcam::hbTMesh<float> ExportSurfaceMesh(const hbkStockSurface& surface,
                                         const std::function<const hbkSurfaceGroup&(int32_t)>& groupOf);

} // namespace calvex
