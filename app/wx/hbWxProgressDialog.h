#pragma once
// The progress dialog's window in the program: a modeless wxDialog made hidden, caption
// "Progress Bar Dialog", with the gauge 1050, the info line 1051, "Time elapsed ..." 1052,
// "Time remaining ..." 1053, the two times 1054 and 1055 and Cancel. Cancel only tells the
// progress dialog's core (which aborts the engine's work); the caller destroys the window
// after the engine operation. PumpOne handles one waiting window-system event of the active
// event loop, or when there is none the events posted inside the program.
#include <wx/dialog.h>

#include "app/hbHosts.h"

class wxGauge;

class hbWxProgressDialog : public wxDialog, public hbProgressWindow {
public:
    explicit hbWxProgressDialog(wxWindow* parent);

    void SetCancelCallback(std::function<void()> callback) override { m_cancel = std::move(callback); }
    int GetBarWidth() override;
    void SetBarRange(int maximum) override;
    void SetBarPosition(int position) override;
    void SetControlText(int control, const misc::hbString& text) override;
    void SetWindowText(const misc::hbString& text) override;
    void ShowWindow(bool show) override;
    void RepaintNow() override;
    bool Exists() const override { return !IsBeingDeleted(); }
    bool PumpOne() override;

private:
    void OnCancel(wxCommandEvent& event);

    wxGauge* m_gauge = nullptr;
    std::function<void()> m_cancel;
};
