#pragma once
// The engine-drawn scene of the canvas tests, apart from the wx canvas (see CubeScene.h): a
// box stock of the engine library (libhbCalvex.so, loaded as the program loads it) pushed into
// a buffer renderer and drawn unlit in the workpiece colour on a white background.
#include <memory>

#include "render/ZpsOglViewer.h"
#include "render/tests/support/hbHeadlessGLContext.h"
#include "view/hbProjection.h"

class hbMotraxCalvex;

namespace CalvexTest {

class EngineStockScene {
public:
    // The stock from min to max, precision 1, in the given colour (0 to 1 each).
    EngineStockScene(hbMotraxCalvex& engine, const cadcam::hbTPoint3d<float>& min, const cadcam::hbTPoint3d<float>& max,
                     float red, float green, float blue);
    ~EngineStockScene();
    EngineStockScene(const EngineStockScene&) = delete;
    EngineStockScene& operator=(const EngineStockScene&) = delete;

    // With the calling thread's current context: as DrawCubeFrame, with the engine's stock.
    void DrawFrame(ZpsOglViewer& camera, const hbProjectionInput& input, float projection[16], hbColourImage& frame);
    // Drops the renderer's GL objects; the context that drew them must be current.
    void Release();

private:
    struct Parts;
    hbMotraxCalvex& m_engine;
    std::unique_ptr<Parts> m_parts;
};

} // namespace CalvexTest
