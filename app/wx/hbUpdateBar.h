#pragma once
// The update bar: a second tool bar of the main frame with which the user chooses how often the
// workpiece display is refreshed during a run. Its buttons 30000 ("update every step") and
// 30001 ("update 10 times"), the drop-down list of the update modes ("Cut based", "Frame
// based", "Length based") and the edit 30002 for the mode's value. The list has a window id of
// its own (kModeListId): its command number 32863 is also the menu command "Enable \tF6".
#include <wx/choice.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

class hbUpdateBar : public wxToolBar {
public:
    static constexpr int kEveryStepId = 30000;
    static constexpr int kTenTimesId = 30001;
    static constexpr int kValueEditId = 30002;
    static const int kModeListId;

    // mode: the selection of the list at the start.
    hbUpdateBar(wxWindow* parent, int mode);

    wxChoice* GetModeList() const { return m_modeList; }
    wxTextCtrl* GetValueEdit() const { return m_valueEdit; }

private:
    wxChoice* m_modeList = nullptr;
    wxTextCtrl* m_valueEdit = nullptr;
};
