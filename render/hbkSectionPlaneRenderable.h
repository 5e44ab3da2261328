#pragma once
// CalvexUtil::hbkSectionPlaneRenderable (known to the section plane renderer as
// hbkSectionPlaneRenderer::Renderable): what a section plane renderer cuts open, for instance
// the stock. It keeps the float bounding box of what it draws, in world coordinates; the
// renderer places its planes through the box's centre.
#include "geometry/hb3dBoundingBox.h"

namespace CalvexUtil {

class hbkSectionPlaneRenderable {
public:
    explicit hbkSectionPlaneRenderable(const cadcam::hb3dBoundingBox<float>& box) : boundingBox(box) {}
    virtual ~hbkSectionPlaneRenderable() = default;

    // Draws the object with the current GL state; called once per pass of the renderer.
    virtual void Draw() = 0;

    cadcam::hb3dBoundingBox<float> boundingBox;
};

} // namespace CalvexUtil
