/*
 * Moves the configuration text between the file and the edit, converting line ends in each
 * direction, with both transfers run inside the guard.
 */
#include "view/wx/CCalvecEngineDialog.h"

#include <wx/textctrl.h>

#include "app/hbEngineIniText.h"

CCalvecEngineDialog::CCalvecEngineDialog(std::wstring path, hbWxGuard guard, MainKeyRunner runMainKey)
    : hbModelessTextDialog(153, "Calvex Engine Dlg", kEditId, kSaveFileId, "Save File", std::move(runMainKey)),
      m_path(std::move(path)), m_guard(std::move(guard)) {
    Bind(wxEVT_BUTTON, &CCalvecEngineDialog::OnSaveFile, this, kSaveFileId);
}

void CCalvecEngineDialog::ReloadFile() {
    m_guard([&] {
        wxString text(ReloadEngineIniText(m_path));
        text.Replace("\r\n", "\n");
        // ChangeValue, unlike SetValue, sends no text-changed event.
        GetEdit().ChangeValue(text);
    });
}

void CCalvecEngineDialog::OnSaveFile(wxCommandEvent&) {
    m_guard([&] {
        wxString text = GetEdit().GetValue();
        // Reverses the conversion of ReloadFile: "a\nb" is saved as "a\r\nb".
        text.Replace("\n", "\r\n");
        SaveEngineIniText(m_path, text.ToStdWstring());
    });
}
