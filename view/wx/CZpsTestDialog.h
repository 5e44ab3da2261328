#pragma once
// CZpsTestDialog: the modal "Test settings" dialog of the view's "Test settings" command. It
// edits a copy of the view's stock-comparison settings (hbkTestSettings: relative nail
// tolerance 1003, normal angle tolerance in radians 1004, the four "Ignore ..." boxes 1023 to
// 1026) and copies the 12 bytes back into the record only when OK closes it; Cancel leaves the
// record as it was. A tolerance that is not a number is named in a message through the prompt
// and the dialog stays open; negative tolerances are accepted.
#include <wx/dialog.h>

#include "engine/api/hbkTestSettings.h"
#include "view/wx/hbNumberFields.h"

class hbPrompt;

class CZpsTestDialog : public wxDialog {
public:
    static constexpr int kNailToleranceId = 1003;
    static constexpr int kAngleToleranceId = 1004;
    static constexpr int kIgnoreMoveNumbersId = 1023;
    static constexpr int kIgnoreCollisionStatusId = 1024;
    static constexpr int kIgnoreAdditionalValueId = 1025;
    static constexpr int kIgnoreChunkIdId = 1026;

    // record must outlive the dialog; it changes only when OK closes the dialog.
    CZpsTestDialog(wxWindow* parent, hbkTestSettings& record, hbPrompt& prompt);

private:
    void OnOk(wxCommandEvent& event);

    hbkTestSettings& m_record;
    hbkTestSettings m_copy;
    hbPrompt& m_prompt;
    hbNumberFields m_numbers;
};
