/*
 * Reads the current GL view into a snapshot and compares two snapshots to detect a camera or
 * window change. Capture resets the object, then fills it under the depth-capture lock from the
 * calling thread's context. ViewUpdater compares the result with its stored snapshot at each paint
 * that is not nested.
 */
#include "render/hbViewSnapshot.h"

#include <mutex>

#include "render/hbDepthCaptureLock.h"
#include "render/hbGLContextKey.h"
#include "render/hbGLContextWrapper.h"
#include "render/hbGLFunctions.h"

namespace CalvexUtil::hbRefineHelpers {

hbkMatrix4 MatrixFromGL(const float* columnMajor) {
    hbkMatrix4 matrix;
    // The x translation, for example, is element 12 in GL's array (column 3, row 0) and lands in
    // m[0][3].
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            matrix.m[row][column] = columnMajor[column * 4 + row];
    return matrix;
}

void ViewSnapshot::Capture() {
    // The mutex is recursive, so a caller that already holds it can take a snapshot without
    // blocking itself.
    std::lock_guard<std::recursive_mutex> captureLock(GetDepthCaptureLock());
    *this = ViewSnapshot();
    const hbGLContextKey key = hbGLContextKey::GetCurrent();
    if (!key.IsValid())
        return;
    deviceContext = key.device;
    renderingContext = key.context;

    const hbGLFunctions gl;
    hbGLContextWrapper lock;
    // A read that is skipped (missing entry point) leaves the identity.
    float read[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    gl.glGetFloatv(hbGLFunctions::GL_PROJECTION_MATRIX, read);
    projection = MatrixFromGL(read);
    // A second identity array, so that a skipped modelview read does not pick up the projection
    // values.
    float readModelview[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    gl.glGetFloatv(hbGLFunctions::GL_MODELVIEW_MATRIX, readModelview);
    modelview = MatrixFromGL(readModelview);
    gl.glGetIntegerv(hbGLFunctions::GL_VIEWPORT, viewport);
}

bool ViewSnapshot::ShowsSameViewAs(const ViewSnapshot& other) const {
    // Negated equality makes NaN count as a difference; GetRefineBoxes then sees a camera movement
    // at every such paint and restarts the rest interval.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            if (!(projection.m[row][column] == other.projection.m[row][column]) ||
                !(modelview.m[row][column] == other.modelview.m[row][column]))
                return false;
    for (int i = 0; i < 4; ++i)
        if (viewport[i] != other.viewport[i])
            return false;
    return true;
}

} // namespace CalvexUtil::hbRefineHelpers
