#pragma once
// CalvexUtil::hbBasicGLBufferRenderer: the client-array switches around the drawing of the
// groups of an hbGLBufferManager. A frame draws
//   EnableTriangleArrays, DrawTriangles (40, 16, 0, 28) for each visible triangle group,
//   DisableTriangleArrays, then EnableLineArrays, DrawLines (28, 16, 0) for each visible line
//   group, DisableLineArrays;
// the strides and offsets are those of hbkRenderVertex and hbkRenderLineVertex. The Disable
// operations also unbind GL_ARRAY_BUFFER and GL_ELEMENT_ARRAY_BUFFER.
#include "render/hbGLBufferManager.h"

namespace CalvexUtil {

class hbBasicGLBufferRenderer : public hbGLBufferManager {
public:
    void EnableTriangleArrays() const;
    void DisableTriangleArrays() const;
    void EnableLineArrays() const;
    void DisableLineArrays() const;
};

} // namespace CalvexUtil
