/*
 * Keeps the command text apart from the edit: Execute stores it and runs it on the engine fetched
 * at that moment, and ShowConsole writes it back.
 */
#include "view/wx/CCalvexCommandDialog.h"

#include <wx/textctrl.h>
#include <wx/utils.h>

#include "app/hbConsoleCommands.h"
#include "foundation/hbException.h"

namespace {

// The wait cursor while the engine works.
class WxBusyCursor : public hbBusyIndicator {
public:
    // wxWidgets counts these calls, so a BeginBusy without its EndBusy would leave the wait cursor
    // on.
    void BeginBusy() override { wxBeginBusyCursor(); }
    void EndBusy() override { wxEndBusyCursor(); }
};

} // namespace

CCalvexCommandDialog::CCalvexCommandDialog(EngineSource engine, hbPrompt& prompt, hbWxGuard guard,
                                           MainKeyRunner runMainKey)
    : hbModelessTextDialog(156, "Calvex Commands", kEditId, kExecuteId, "&Execute", std::move(runMainKey)),
      m_engine(std::move(engine)), m_prompt(prompt), m_guard(std::move(guard)) {
    Bind(wxEVT_BUTTON, &CCalvexCommandDialog::OnExecute, this, kExecuteId);
}

void CCalvexCommandDialog::ShowConsole() {
    GetEdit().ChangeValue(m_commandText);
    ShowAndRaise();
}

void CCalvexCommandDialog::OnExecute(wxCommandEvent&) {
    // Stored before the guarded part, so the text is there at the next showing even when no engine
    // is loaded or a command fails.
    m_commandText = GetEdit().GetValue();
    m_guard([&] {
        hbMotraxCalvex* engine = m_engine();
        if (!engine)
            throw misc::hbException(0, misc::hbString(L"Calvex Commands: no engine is loaded."));
        WxBusyCursor busy;
        ExecuteConsoleCommands(m_commandText.ToStdWstring(), *engine, m_prompt, busy);
    });
}
