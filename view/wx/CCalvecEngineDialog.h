#pragma once
// CCalvecEngineDialog: the editor of the engine's configuration file, "Calvex Engine Dlg", a
// modeless window (hbModelessTextDialog) with the edit 1064, "Save File" (1061) and "Close".
// ReloadFile reads the file (created with its default lines when missing; app/hbEngineIniText.h)
// into the edit, dropping text typed and not saved; "Save File" writes the edit's text back.
// The edit shows the text's "\r\n" line ends as its own line breaks. Errors of reading and
// writing go to the guard; a failed save keeps the typed text in the edit.
#include <string>

#include "view/wx/hbModelessTextDialog.h"
#include "view/wx/hbWxGuard.h"

class CCalvecEngineDialog : public hbModelessTextDialog {
public:
    static constexpr int kEditId = 1064;
    static constexpr int kSaveFileId = 1061;

    // path: the ini file (EngineIniPath() in the program).
    CCalvecEngineDialog(std::wstring path, hbWxGuard guard, MainKeyRunner runMainKey);

    // The file's text into the edit.
    void ReloadFile();
    const std::wstring& GetPath() const { return m_path; }

private:
    void OnSaveFile(wxCommandEvent& event);

    std::wstring m_path;
    hbWxGuard m_guard;
};
