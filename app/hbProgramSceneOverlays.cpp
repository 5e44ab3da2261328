/*
 * Hands out a shared tool manager over the given engines, while the section-plane request yields
 * an empty pointer whatever stock and engine are passed.
 */
#include "app/hbProgramSceneOverlays.h"

#include "overlays/hbkSectionPlaneHandler.h"
#include "overlays/hbkToolManager.h"

misc::hbAutoPointer<CalvexUtil::hbkSectionPlaneHandler> hbProgramSceneOverlays::CreateSectionPlaneHandler(
    const misc::hbAutoPointer<CalvexUtil::hbkStockHandler>& /*stock*/, hbMotraxCalvex& /*engine*/) {
    return {};
}

std::shared_ptr<CalvexUtil::hbkToolManager> hbProgramSceneOverlays::CreateToolManager(
    const std::vector<hbMotraxCalvex*>& engines) {
    return std::make_shared<CalvexUtil::hbkToolManager>(engines, &m_meshResources);
}
