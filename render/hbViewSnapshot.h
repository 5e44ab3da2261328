#pragma once
// CalvexUtil::hbRefineHelpers::ViewSnapshot: what the current view shows, to tell whether the
// camera or the window changed: the context handles, the projection and modelview matrices and
// the viewport.
//
// Matrices are hbkMatrix4, stored row by row (the transpose of the array glGetFloatv gives)
// and applied to column vectors. A fresh snapshot has null handles, identity matrices and a
// zero viewport.
#include <cstdint>

#include "geometry/hbkMatrix4.h"

namespace CalvexUtil::hbRefineHelpers {

struct ViewSnapshot {
    std::uintptr_t deviceContext = 0;
    std::uintptr_t renderingContext = 0;
    hbkMatrix4 projection;
    hbkMatrix4 modelview;
    int32_t viewport[4] = {0, 0, 0, 0};  // x, y, width, height

    // Under the depth-capture lock: back to the fresh state, then the handles of the calling
    // thread's current context, GL_PROJECTION_MATRIX, GL_MODELVIEW_MATRIX and GL_VIEWPORT.
    // Without a current context the snapshot stays fresh. The context is selected with an
    // hbGLContextWrapper of its own (nesting in the caller's).
    void Capture();

    // Same matrices element by element (exact comparison, so a NaN always differs) and the same
    // viewport; the handles are not compared.
    bool ShowsSameViewAs(const ViewSnapshot& other) const;
};

// glGetFloatv's column-major 16 floats as a row-by-row matrix.
hbkMatrix4 MatrixFromGL(const float* columnMajor);

} // namespace CalvexUtil::hbRefineHelpers
