/*
 * Fills the list from the engine once, in the constructor, and turns the chosen text back into a
 * number on OK. The disabled state of the list marks the case without chunks for both steps.
 */
#include "view/wx/CChunkDialog.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/hbChunkChoice.h"
#include "app/hbPrompt.h"
#include "view/wx/hbDialogControl.h"
#include "view/wx/hbNumberFields.h"

CChunkDialog::CChunkDialog(wxWindow* parent, hbMotraxCalvex& engine, hbPrompt& prompt)
    : wxDialog(parent, 155, "Select chunk id"), m_prompt(prompt) {
    const int gap = 6;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    line->Add(new wxStaticText(this, wxID_ANY, "Chunk-Id:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    auto* list = new wxChoice(this, kChunkListId, wxDefaultPosition, FromDIP(wxSize(120, -1)));
    line->Add(list, 1);
    sizer->Add(line, 0, wxEXPAND | wxALL, gap);
    AddOkCancelRow(*this, *sizer, gap);
    SetSizerAndFit(sizer);

    for (const std::wstring& item : ChunkChoiceItems(engine))
        list->Append(wxString(item));
    if (list->IsEmpty()) {
        list->Append("No Chunks found");
        list->SetSelection(0);
        list->Disable();
        FindWindow(wxID_OK)->Disable();
        // OK has just been disabled, so the keyboard focus goes to the button that still works.
        FindWindow(wxID_CANCEL)->SetFocus();
    }
    Bind(wxEVT_BUTTON, &CChunkDialog::OnOk, this, wxID_OK);
}

void CChunkDialog::OnOk(wxCommandEvent&) {
    const wxChoice& list = DialogControl<wxChoice>(*this, kChunkListId);
    const std::optional<int> id = list.GetSelection() == wxNOT_FOUND
                                      ? std::nullopt
                                      : hbNumberFields::ParseInt(list.GetString(list.GetSelection()));
    // The list's state is tested besides the parsed id, so the placeholder item cannot pass as a
    // choice.
    if (!id || !list.IsEnabled()) {
        m_prompt.Show({misc::hbString(L"Please choose a chunk id."), {}, hbPromptButtons::Ok, hbPromptIcon::Exclamation,
                       false});
        // The event is not skipped, so wxDialog's own handling of OK does not run and the dialog
        // stays open.
        return;
    }
    m_chunkId = *id;
    CloseWithOk(*this);
}
