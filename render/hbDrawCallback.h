#pragma once
// CalvexUtil::hbRefineHelpers::DrawCallback: draws the scene's geometry with the current GL
// state, for depth captures (DepthImage::Capture). The view implements it with its scene
// drawing.
namespace CalvexUtil::hbRefineHelpers {

class DrawCallback {
public:
    virtual void Draw() = 0;
    virtual ~DrawCallback() = default;
};

} // namespace CalvexUtil::hbRefineHelpers
