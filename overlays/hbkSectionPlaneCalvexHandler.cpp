#include "overlays/hbkSectionPlaneCalvexHandler.h"

#include "foundation/hbException.h"

namespace CalvexUtil {
namespace {

hbMotraxCalvex* RequireHandler(const hbkSectionPlaneHandler* handler, hbMotraxCalvex* engine) {
    if (handler == nullptr)
        throw misc::hbException(0, L"hbkSectionPlaneCalvexHandler: no section plane handler to reset");
    return engine;
}

} // namespace

// The handler is checked before the base registers with the engine.
hbkSectionPlaneCalvexHandler::hbkSectionPlaneCalvexHandler(hbkSectionPlaneHandler* handler, hbMotraxCalvex* engine)
    : hbkResettable(RequireHandler(handler, engine)), m_handler(handler) {}

void hbkSectionPlaneCalvexHandler::Reset() { m_handler->ResetPlanes(); }

} // namespace CalvexUtil
