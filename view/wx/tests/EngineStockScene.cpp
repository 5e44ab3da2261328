/*
 * Has the engine supply a box stock and captures its picture. The constructor gives the engine the
 * precision, colour and box once; each DrawFrame passes the engine the same buffer renderer, which
 * lives as long as the scene until Release empties it.
 */
#include "view/wx/tests/EngineStockScene.h"

#include "engine/api/hbMotraxCalvex.h"
#include "render/hbGLBufferRenderer.h"
#include "render/hbGLContextWrapper.h"
#include "render/hbGLFunctions.h"
#include "render/hbGLResourceManager.h"
#include "render/tests/support/hbStockDrawing.h"
#include "view/hbSetupProjection.h"

namespace CalvexTest {

namespace {

class GL : public CalvexUtil::hbGLFunctions {};

} // namespace

// Members are destroyed in reverse order, so the renderer goes before the manager it points to.
struct EngineStockScene::Parts {
    CalvexUtil::hbGLResourceManager manager;
    CalvexUtil::hbGLBufferRenderer renderer;
};

EngineStockScene::EngineStockScene(hbMotraxCalvex& engine, const cadcam::hbTPoint3d<float>& min,
                                   const cadcam::hbTPoint3d<float>& max, float red, float green, float blue)
    : m_engine(engine), m_parts(std::make_unique<Parts>()) {
    m_parts->renderer.SetResourceManager(&m_parts->manager);
    m_engine.SetPrecision(1.0f);
    m_engine.SetWorkpieceColor(red, green, blue, 1.0f);
    const cadcam::hbTPoint3d<float> none;
    m_engine.SetBoxStock(min, max, none, none);
}

// Defined here because unique_ptr can delete Parts only where the type is complete.
EngineStockScene::~EngineStockScene() = default;

void EngineStockScene::Release() {
    CalvexUtil::hbGLContextWrapper lock;
    m_parts->renderer.Clear();
}

void EngineStockScene::DrawFrame(ZpsOglViewer& camera, const hbProjectionInput& input, float projection[16],
                                 hbColourImage& frame) {
    CalvexUtil::hbGLContextWrapper lock;
    GL gl;
    gl.glViewport(0, 0, input.width, input.height);
    gl.glClearColor(1, 1, 1, 1);
    gl.glClear(GL::GL_COLOR_BUFFER_BIT | GL::GL_DEPTH_BUFFER_BIT);
    gl.glEnable(GL::GL_DEPTH_TEST);
    // Unlit faces keep their colour as the camera turns, so pixels can be compared between frames.
    gl.glDisable(GL::GL_LIGHTING);
    SetupProjection(input, projection);
    camera.LoadModelView();
    // The engine fills the renderer first; DrawStockGroups then draws what it holds.
    m_engine.Draw(&m_parts->renderer);
    DrawStockGroups(m_parts->renderer);
    gl.glFinish();
    frame.width = input.width;
    frame.height = input.height;
    frame.rgba.assign(static_cast<std::size_t>(input.width) * static_cast<std::size_t>(input.height) * 4, 0);
    // Rows come bottom first: client y 180 in a 300-pixel-high canvas is row 119.
    gl.glReadPixels(0, 0, input.width, input.height, GL::GL_RGBA, GL::GL_UNSIGNED_BYTE, frame.rgba.data());
}

} // namespace CalvexTest
