#pragma once
// hbWxDrawProgressWindow: the window of the view's draw progress, the program's progress dialog
// (hbWxProgressDialog) made hidden as a child of the given window (the main window). The dialog
// may go with its parent before the view's progress lets it go: the calls then do nothing and
// Exists answers false. Destroying this destroys the dialog when it is still there.
#include <memory>

#include <wx/weakref.h>

#include "app/hbHosts.h"

class hbWxProgressDialog;
class wxWindow;

class hbWxDrawProgressWindow : public hbProgressWindow {
public:
    explicit hbWxDrawProgressWindow(wxWindow* parent);
    ~hbWxDrawProgressWindow() override;
    hbWxDrawProgressWindow(const hbWxDrawProgressWindow&) = delete;
    hbWxDrawProgressWindow& operator=(const hbWxDrawProgressWindow&) = delete;

    // The dialog; null once it has gone.
    hbWxProgressDialog* GetDialog() const { return m_dialog.get(); }

    void SetCancelCallback(std::function<void()> callback) override;
    int GetBarWidth() override;
    void SetBarRange(int maximum) override;
    void SetBarPosition(int position) override;
    void SetControlText(int control, const misc::hbString& text) override;
    void SetWindowText(const misc::hbString& text) override;
    void ShowWindow(bool show) override;
    void RepaintNow() override;
    bool Exists() const override;
    bool PumpOne() override;

private:
    wxWeakRef<hbWxProgressDialog> m_dialog;
};
