#pragma once
// CChunkDialog: the modal "Select chunk id" dialog of "Save split off mesh...". It lists the
// engine's chunk ids sorted as text (app/hbChunkChoice.h), none chosen at first; OK hands the
// chosen id back (GetChunkId). Without chunks the list holds the one item "No Chunks found",
// chosen, and the list and OK are disabled: only Cancel is left. OK with no id chosen says so
// through the prompt and the dialog stays open. Ids of the template 155: list 1030.
#include <cstdint>

#include <wx/dialog.h>

class hbMotraxCalvex;
class hbPrompt;

class CChunkDialog : public wxDialog {
public:
    static constexpr int kChunkListId = 1030;

    // Lists the chunks of engine (which must outlive the dialog's construction).
    CChunkDialog(wxWindow* parent, hbMotraxCalvex& engine, hbPrompt& prompt);

    int32_t GetChunkId() const { return m_chunkId; }

private:
    void OnOk(wxCommandEvent& event);

    hbPrompt& m_prompt;
    int32_t m_chunkId = 0;
};
