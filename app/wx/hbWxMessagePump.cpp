/*
 * Yields once to the active event loop for events of all categories, and does nothing when no loop
 * is active or a pump is already running.
 */
#include "app/wx/hbWxMessagePump.h"

#include "app/hbPumpDepth.h"

#include <wx/evtloop.h>

void hbWxMessagePump::Pump() {
    if (m_pumping)
        return;
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (!loop)
        return;
    m_pumping = true;
    hbPumpScope scope;
    try {
        loop->YieldFor(wxEVT_CATEGORY_ALL);
    } catch (...) {
        // Without this reset an exception out of a handler would leave the flag set and turn later
        // pumps into no-ops.
        m_pumping = false;
        throw;
    }
    m_pumping = false;
}
