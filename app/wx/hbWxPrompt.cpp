/*
 * Translates a prompt request into a modal wx message box and its result back into an answer; Show
 * returns only once the user has closed the box.
 */
#include "app/wx/hbWxPrompt.h"

#include <wx/msgdlg.h>

namespace {

wxString ToWx(const misc::hbString& text) { return wxString(text.GetText()); }

} // namespace

hbPromptAnswer hbWxPrompt::Show(const hbPromptRequest& request) {
    long style = 0;
    switch (request.buttons) {
    case hbPromptButtons::Ok: style |= wxOK; break;
    case hbPromptButtons::OkCancel: style |= wxOK | wxCANCEL; break;
    case hbPromptButtons::YesNo: style |= wxYES_NO; break;
    }
    switch (request.icon) {
    case hbPromptIcon::None: break;
    case hbPromptIcon::Information: style |= wxICON_INFORMATION; break;
    case hbPromptIcon::Warning:
    // Both kinds share one icon, since wx has a single style for them.
    case hbPromptIcon::Exclamation: style |= wxICON_EXCLAMATION; break;
    case hbPromptIcon::Error: style |= wxICON_ERROR; break;
    }
    // The owner is asked for at each prompt and not kept, because the main window may come and go
    // between prompts; null gives a box without an owner.
    wxWindow* owner = request.withoutOwner ? nullptr : m_owner();
    const wxString caption =
        request.caption.GetText().empty() ? wxString(L"Calvex Application Sample") : ToWx(request.caption);
    wxMessageDialog dialog(owner, ToWx(request.text), caption, style);
    switch (dialog.ShowModal()) {
    case wxID_OK: return hbPromptAnswer::Ok;
    case wxID_YES: return hbPromptAnswer::Yes;
    case wxID_NO: return hbPromptAnswer::No;
    // Whatever is not OK, Yes or No counts as Cancel.
    default: return hbPromptAnswer::Cancel;
    }
}
