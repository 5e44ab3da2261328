#pragma once
// CCalvexCommandDialog: the engine command console "Calvex Commands", a modeless window
// (hbModelessTextDialog) with the command edit 1075, "&Execute" (1074) and "Close". Execute
// takes the edit's text as the command text and runs it with the console's language
// (app/hbConsoleCommands.h) on the application's engine of that moment (the engine may have
// been replaced since the console was made), with the wait cursor while the engine works; what
// the engine raises, and a missing engine, go to the guard. Each showing (ShowConsole) puts the text of the last Execute
// back into the edit: text typed since and not executed is dropped.
#include "view/wx/hbModelessTextDialog.h"
#include "view/wx/hbWxGuard.h"

class hbMotraxCalvex;
class hbPrompt;

class CCalvexCommandDialog : public hbModelessTextDialog {
public:
    static constexpr int kEditId = 1075;
    static constexpr int kExecuteId = 1074;

    // The application's engine now; null while there is none.
    using EngineSource = std::function<hbMotraxCalvex*()>;

    // prompt must outlive the dialog.
    CCalvexCommandDialog(EngineSource engine, hbPrompt& prompt, hbWxGuard guard, MainKeyRunner runMainKey);

    void ShowConsole();
    const wxString& GetCommandText() const { return m_commandText; }

private:
    void OnExecute(wxCommandEvent& event);

    EngineSource m_engine;
    hbPrompt& m_prompt;
    hbWxGuard m_guard;
    wxString m_commandText;
};
