#pragma once
// CKeyDialog: the modal "ZPS Key Words" dialog of the Help command "Calvex Application Sample
// Key Words": the key-words text (TEXT resource 152 as the program embeds it,
// resources/hbKeyWordsText.h) in a read-only, multi-line edit 1003 with a vertical scroll bar,
// and OK, which closes it.
#include <wx/dialog.h>

class CKeyDialog : public wxDialog {
public:
    static constexpr int kTextId = 1003;

    CKeyDialog(wxWindow* parent, const wxString& text);

    // The embedded key-words text: UTF-16LE after its byte-order mark, its CR LF line ends as
    // the edit takes them ("\n").
    static wxString EmbeddedText();
};
