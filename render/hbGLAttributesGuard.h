#pragma once
// CalvexUtil::hbGLAttributesGuard: saves every OpenGL attribute group when made
// (glPushAttrib with GL_ALL_ATTRIB_BITS) and restores them when it goes away (glPopAttrib
// once), also when the block it guards is left by an exception. Made on the stack around a
// block of drawing, with a context selected by an hbGLContextWrapper. Holds nothing.
#include "render/hbGLFunctions.h"

namespace CalvexUtil {

class hbGLAttributesGuard : public hbGLFunctions {
public:
    hbGLAttributesGuard();
    ~hbGLAttributesGuard();
    hbGLAttributesGuard(const hbGLAttributesGuard&) = delete;
    hbGLAttributesGuard& operator=(const hbGLAttributesGuard&) = delete;
};

} // namespace CalvexUtil
