#pragma once
// calvex::ExportSurfaceMesh: the whole surface of a stock as one mesh of the system
// (cadcam::hbTMesh<float>, millimetres).
//
// Every group of the surface (brought up to date first by the caller) is copied; a cell
// vertex (cell and patch) that several groups use becomes one point, so the mesh is closed
// exactly as the groups together are. Each triangle's normal is its unit normal, out of the
// material (counter-clockwise corners seen from outside).
#include "engine/hbkStockSurface.h"
#include "mesh/hbTMesh.h"

namespace calvex {

cadcam::hbTMesh<float> ExportSurfaceMesh(const hbkStockSurface& surface);

} // namespace calvex
