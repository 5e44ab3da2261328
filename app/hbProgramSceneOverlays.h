#pragma once
// hbProgramSceneOverlays: the scene overlays of the program itself, installed into the
// document by the wx application (tests install scripted ones or none).
//  - The tool manager draws the engine's tool from its part meshes, their display lists made
//    in the document's mesh resources.
//  - The section-plane handler is not built by the program yet: the document's member stays
//    empty and the engine draws its own section planes, as without any overlays.
#include "app/hbHosts.h"

namespace CalvexUtil {
class hbGLResourceManager;
} // namespace CalvexUtil

class hbProgramSceneOverlays : public hbSceneOverlays {
public:
    // meshResources (not owned) must outlive every tool manager made here.
    explicit hbProgramSceneOverlays(CalvexUtil::hbGLResourceManager& meshResources) : m_meshResources(meshResources) {}

    misc::hbAutoPointer<CalvexUtil::hbkSectionPlaneHandler> CreateSectionPlaneHandler(
        const misc::hbAutoPointer<CalvexUtil::hbkStockHandler>& stock, hbMotraxCalvex& engine) override;
    std::shared_ptr<CalvexUtil::hbkToolManager> CreateToolManager(const std::vector<hbMotraxCalvex*>& engines) override;

private:
    CalvexUtil::hbGLResourceManager& m_meshResources;
};
