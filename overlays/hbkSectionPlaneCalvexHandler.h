#pragma once
// CalvexUtil::hbkSectionPlaneCalvexHandler: puts a section plane handler's planes back to
// their defaults (through the centre of the stock box, disabled, default colours) whenever the
// engine resets its simulation. Registered with the engine as a resettable while it lives.
#include "engine/api/hbkResettable.h"
#include "overlays/hbkSectionPlaneHandler.h"

namespace CalvexUtil {

class hbkSectionPlaneCalvexHandler : public hbkResettable {
public:
    // Registers with engine and keeps handler (not owned; it must outlive this object). A null
    // handler raises misc::hbException before anything is registered; a null engine raises the
    // null-pointer error of hbkResettable.
    hbkSectionPlaneCalvexHandler(hbkSectionPlaneHandler* handler, hbMotraxCalvex* engine);

    // hbkSectionPlaneHandler::ResetPlanes of the handler.
    void Reset() override;

private:
    hbkSectionPlaneHandler* m_handler;
};

} // namespace CalvexUtil
