/*
 * Forwards the draw progress's calls to a progress dialog held by weak reference. wx may destroy
 * the dialog with its parent, which sets m_dialog to null, so each call tests it first and falls
 * back to doing nothing, 0 or false.
 */
#include "view/wx/hbWxDrawProgressWindow.h"

#include "app/wx/hbWxProgressDialog.h"

hbWxDrawProgressWindow::hbWxDrawProgressWindow(wxWindow* parent) : m_dialog(new hbWxProgressDialog(parent)) {}

hbWxDrawProgressWindow::~hbWxDrawProgressWindow() {
    if (m_dialog) {
        // Destroy may delete a dialog only later, from the event loop. Clearing the callback first
        // keeps a late cancel from calling into an owner that has already gone.
        m_dialog->SetCancelCallback({});
        m_dialog->Destroy();
    }
}

void hbWxDrawProgressWindow::SetCancelCallback(std::function<void()> callback) {
    if (m_dialog)
        m_dialog->SetCancelCallback(std::move(callback));
}

int hbWxDrawProgressWindow::GetBarWidth() { return m_dialog ? m_dialog->GetBarWidth() : 0; }

void hbWxDrawProgressWindow::SetBarRange(int maximum) {
    if (m_dialog)
        m_dialog->SetBarRange(maximum);
}

void hbWxDrawProgressWindow::SetBarPosition(int position) {
    if (m_dialog)
        m_dialog->SetBarPosition(position);
}

void hbWxDrawProgressWindow::SetControlText(int control, const misc::hbString& text) {
    if (m_dialog)
        m_dialog->SetControlText(control, text);
}

void hbWxDrawProgressWindow::SetWindowText(const misc::hbString& text) {
    if (m_dialog)
        m_dialog->SetWindowText(text);
}

void hbWxDrawProgressWindow::ShowWindow(bool show) {
    if (m_dialog)
        m_dialog->ShowWindow(show);
}

void hbWxDrawProgressWindow::RepaintNow() {
    if (m_dialog)
        m_dialog->RepaintNow();
}

bool hbWxDrawProgressWindow::Exists() const { return m_dialog && m_dialog->Exists(); }

// False also stands for a dialog that has gone.
bool hbWxDrawProgressWindow::PumpOne() { return m_dialog && m_dialog->PumpOne(); }
