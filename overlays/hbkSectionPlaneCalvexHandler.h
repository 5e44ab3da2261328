#pragma once
// CalvexUtil::hbkSectionPlaneCalvexHandler: puts a section plane handler's planes back to
// their defaults (through the centre of the stock box, disabled, default colours) whenever the
// engine resets its simulation. Registered with the engine for its whole life (hbkResettable).
#include "overlays/hbkResettable.h"
#include "overlays/hbkSectionPlaneHandler.h"

namespace CalvexUtil {

class hbkSectionPlaneCalvexHandler : public hbkResettable {
public:
    // Registers with engine and keeps handler (not owned; it must outlive this object). A null
    // handler or engine raises misc::hbException.
    hbkSectionPlaneCalvexHandler(hbkSectionPlaneHandler* handler, hbkResettableRegistry* engine);

    // hbkSectionPlaneHandler::ResetPlanes of the handler.
    void Reset() override;

private:
    hbkSectionPlaneHandler* m_handler;
};

} // namespace CalvexUtil
