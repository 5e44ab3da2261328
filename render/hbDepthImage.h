#pragma once
// CalvexUtil::hbRefineHelpers::DepthImage: the depth of the scene as the current view shows it,
// with the matrices it was seen through, for the refine regions (hbRefineBoxes.h).
//
// depth holds width * height values row by row from the bottom row of the viewport (as
// glReadPixels delivers them); 1.0 means nothing was drawn there. depthBits is the depth
// buffer's precision (GL_DEPTH_BITS, 0 when unknown). The matrices are stored row by row (see
// ViewSnapshot). A fresh image is empty with zero sizes and identity matrices.
#include <cstdint>
#include <vector>

#include "geometry/hbkMatrix4.h"
#include "render/hbDrawCallback.h"

namespace CalvexUtil::hbRefineHelpers {

struct DepthImage {
    std::vector<float> depth;
    int32_t width = 0;
    int32_t height = 0;
    int32_t depthBits = 0;
    hbkMatrix4 projection;
    hbkMatrix4 modelview;

    // Under the depth-capture lock, with the calling thread's current context (selected by a
    // wrapper of its own, nesting in the caller's): saves the depth buffer, draws the scene
    // through callback into a cleared depth buffer only (back faces culled, no colour written,
    // depth test LEQUAL, no blending), reads the depth values, the depth bits and the matrices,
    // and restores the depth buffer and the GL state. The colour buffer is not touched. Without
    // a current context the image stays as it was. An exception from the callback leaves the
    // image as it was and the depth buffer and GL state restored.
    void Capture(DrawCallback& callback);

    // Throws misc::hbException naming the caller when the sizes are negative or do not match
    // the number of depth values.
    void CheckConsistent(const char* caller) const;
};

// glPushAttrib(GL_ALL_ATTRIB_BITS), then the depth values of the current viewport (empty for
// an empty viewport). The GL state stays pushed until RestoreDepthBuffer.
std::vector<float> SaveDepthBuffer();
// Writes saved back into the depth buffer over the current viewport (when not empty), then
// glPopAttrib. Clip planes are switched off while the values are written, so that a section
// plane cannot clip the raster position away and lose the buffer.
void RestoreDepthBuffer(const std::vector<float>& saved);

} // namespace CalvexUtil::hbRefineHelpers
