#pragma once
// hbModelessTextDialog: the frame of the program's two modeless text windows, the engine
// command console and the engine ini editor. A top-level dialog without a parent window, made
// once per document and kept: "Close" (id 1062) and the window's close box only hide it. It
// holds one multi-line edit and, above "Close", one action button.
//
// Keys of the main window's accelerators work while a button of the dialog has the focus: the
// dialog's char hook hands every key that does not go to the edit to the main window
// (runMainKey), which runs the command of the key as its own menus would and says whether
// there was one; a key it does not take goes on as usual. Inside the edit every key types.
#include <functional>

#include <wx/dialog.h>

class wxKeyEvent;
class wxTextCtrl;

class hbModelessTextDialog : public wxDialog {
public:
    static constexpr int kCloseId = 1062;
    // True when the main window ran the command of the key.
    using MainKeyRunner = std::function<bool(const wxKeyEvent& key)>;

    wxTextCtrl& GetEdit() { return *m_edit; }
    // Shows the dialog and brings it to the front.
    void ShowAndRaise();

protected:
    // Builds the dialog: the edit (id editId, wantReturn: the Return key types a line break,
    // which a multi-line edit does here anyway) and the action button (id actionId, label).
    hbModelessTextDialog(int templateId, const wxString& title, int editId, int actionId, const wxString& actionLabel,
                         MainKeyRunner runMainKey);

private:
    void OnCharHook(wxKeyEvent& event);

    wxTextCtrl* m_edit = nullptr;
    MainKeyRunner m_runMainKey;
};
