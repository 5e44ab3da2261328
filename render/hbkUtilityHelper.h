#pragma once
// GL chores of the drawing code: checking GL errors, mapping points between world and window
// coordinates with the current matrices, picking a surface point from the depth buffer with
// the matrices of the last drawn frame, and window to viewport coordinates.
//
// Window coordinates: x and y in pixels from the lower left corner of the viewport, z the
// depth in [0, 1]. World coordinates are those of the current modelview matrix's input. Every
// function needs a context selected by an hbGLContextWrapper on the calling thread, except
// PickSurfacePoint, which selects the cached context itself.
#include "geometry/hbTPoint3d.h"

namespace CalvexUtil {

// Reads the first pending GL error and drains the rest, so that none stays pending. With an
// error: writes the diagnostic line "HBKUtil: <this file> (<line>):\t glError at <file>
// <line>: <code> <gluErrorString text>" and throws misc::hbException, code 0, with the part
// from "glError". file and line name the caller's place.
void CheckGLError(const char* file, int line);
// The same, but throws only for GL_OUT_OF_MEMORY; another first error is drained and dropped.
void CheckGLOutOfMemory(const char* file, int line);

// gluProject / gluUnProject with the current modelview and projection matrices and viewport,
// read from GL at the call. Return what GLU returns (0 on failure, the output then holding
// what GLU left, zeros when it was not called).
int ProjectToWindow(const cadcam::hbTPoint3d<float>& world, cadcam::hbTPoint3d<float>& window);
int UnProjectFromWindow(const cadcam::hbTPoint3d<float>& window, cadcam::hbTPoint3d<float>& world);

// Moves b to the point at screen distance distanceB (pixels) from a towards b, and a to the
// point at screen distance distanceA in the same direction (distanceA = 0 keeps a). When a and
// b fall on the same window position the direction is the depth axis.
void MovePointTowardsInWindow(cadcam::hbTPoint3d<float>& a, float distanceB, cadcam::hbTPoint3d<float>& b,
                              float distanceA);

// Keeps the current modelview and projection matrices and the current context (display,
// surfaces, context and API) for PickSurfacePoint.
void CacheViewMatrices();

// The world point under window position (x, y), y counted downwards from the top row, as the
// depth buffer of the context cached by CacheViewMatrices holds it, unprojected with the cached
// matrices; pixelSize is the world length of one pixel's diagonal at that depth. False where
// nothing was drawn (depth 1.0); the outputs are then unchanged. The cached context is made
// current for the pick and the context current before is current again afterwards. Throws
// misc::hbException when nothing was cached, when the cached context cannot be made current,
// or on a GL error.
bool PickSurfacePoint(int x, int y, cadcam::hbTPoint3d<float>& point, float& pixelSize);

// (x, viewport height - y): window to viewport rows. Always true.
bool WindowToViewport(int x, int y, int& viewportX, int& viewportY);

} // namespace CalvexUtil
