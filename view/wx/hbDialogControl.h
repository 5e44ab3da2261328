#pragma once
// Helpers of the program's dialogs.
//
// DialogControl: the control of a dialog by its window id, of the type the caller expects; a missing control
// (or one of another type) is a misc::hbException naming the id.
#include <string>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/window.h>

#include "foundation/hbException.h"

template <class T>
T& DialogControl(wxWindow& dialog, int id) {
    T* control = dynamic_cast<T*>(dialog.FindWindow(id));
    if (!control)
        throw misc::hbException(0, misc::hbString(L"Dialog \"" + dialog.GetLabel().ToStdWstring() + L"\": control " +
                                                  std::to_wstring(id) + L" is missing"));
    return *control;
}

// Closes a dialog with OK: ends its modal run (or, when a test hook answered its ShowModal and it
// never ran modally, hides it); its return code is wxID_OK either way.
inline void CloseWithOk(wxDialog& dialog) {
    dialog.SetReturnCode(wxID_OK);
    if (dialog.IsModal())
        dialog.EndModal(wxID_OK);
    else
        dialog.Hide();
}

// The row of OK (the default button) and Cancel at the bottom right of a dialog laid out by sizer.
inline void AddOkCancelRow(wxDialog& dialog, wxSizer& sizer, int gap) {
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    auto* ok = new wxButton(&dialog, wxID_OK, "OK");
    ok->SetDefault();
    buttons->Add(ok, 0, wxRIGHT, gap);
    buttons->Add(new wxButton(&dialog, wxID_CANCEL, "Cancel"));
    sizer.Add(buttons, 0, wxEXPAND | wxALL, gap);
}
