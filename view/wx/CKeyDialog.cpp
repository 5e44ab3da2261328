/*
 * Shows a given text in a resizable, read-only window with an OK button. EmbeddedText decodes the
 * built-in key words from UTF-16 bytes; the constructor does not call it, so the caller chooses
 * the text.
 */
#include "view/wx/CKeyDialog.h"

#include <string>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "foundation/hbTextConversion.h"
#include "resources/hbKeyWordsText.h"

CKeyDialog::CKeyDialog(wxWindow* parent, const wxString& text)
    : wxDialog(parent, 151, "ZPS Key Words", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* edit = new wxTextCtrl(this, kTextId, text, wxDefaultPosition, FromDIP(wxSize(600, 420)),
                                wxTE_MULTILINE | wxTE_READONLY | wxVSCROLL);
    sizer->Add(edit, 1, wxEXPAND | wxALL, 8);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    buttons->Add(ok);
    sizer->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(sizer);
}

wxString CKeyDialog::EmbeddedText() {
    std::u16string units;
    // Skips the first two bytes, then joins pairs with the low byte first: 0x41, 0x00 becomes
    // 0x0041. An odd last byte is dropped by the i + 1 test.
    for (std::size_t i = 2; i + 1 < CalvexResources::keyWordsTextSize; i += 2)
        units.push_back(static_cast<char16_t>(CalvexResources::keyWordsText[i] | (CalvexResources::keyWordsText[i + 1] << 8)));
    wxString text(misc::Utf16ToWide(units.data(), units.size()));
    text.Replace(L"\r\n", L"\n");
    return text;
}
