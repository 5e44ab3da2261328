// The main frame's tool bar "Tool Bar": the load, run, view, display and analysis commands as
// buttons, in the program's order. A button's tip is the command's prompt where the program
// has one, else its menu text.
#include <wx/artprov.h>
#include <wx/toolbar.h>

#include "app/hbCommandTable.h"
#include "app/wx/hbMainFrame.h"

namespace {

struct ToolButton {
    int32_t command;  // 0: a separator
    const char* art;
    const wchar_t* tip;  // null: the menu text
};

const ToolButton kToolButtons[] = {
    {hbCommandId::LoadProcessDefinition, wxART_FILE_OPEN, nullptr},
    {0, nullptr, nullptr},
    {hbCommandId::Reset, wxART_GO_HOME, L"Reset the simulation \nReset (Ctrl+R)"},
    {hbCommandId::Play, wxART_GO_FORWARD, L"Start the simulation \nStart (Ctrl+P)"},
    {hbCommandId::StepForward, wxART_GO_DOWN, L"Step Forward \n StepFwd (Ctrl+T)"},
    {hbCommandId::Fast, wxART_GOTO_LAST, L"Fast simulation \n Fast (Ctrl+F)"},
    {hbCommandId::DoLoop, wxART_REDO, L"Play current file in aloop. "},
    {0, nullptr, nullptr},
    {hbCommandId::CenterView, wxART_FULL_SCREEN, nullptr},
    {0, nullptr, nullptr},
    {32782, wxART_LIST_VIEW, L"Show or hide the display of the tool path\nToggle Tool Path (F6)"},
    {hbCommandId::Tool, wxART_CUT, nullptr},
    {hbCommandId::Target, wxART_TICK_MARK, nullptr},
    {32812, wxART_HARDDISK, nullptr},
    {0, nullptr, nullptr},
    {32796, wxART_REPORT_VIEW, nullptr},
    {32827, wxART_TIP, nullptr},
    {32821, wxART_FIND, L"Switch projection mode "},
    {0, nullptr, nullptr},
    {32977, wxART_WARNING, nullptr},
    {32853, wxART_MINUS, nullptr},
    {32854, wxART_PLUS, nullptr},
    {0, nullptr, nullptr},
    {32788, wxART_QUESTION, nullptr},
    {0, nullptr, nullptr},
    {hbCommandId::AppAbout, wxART_INFORMATION, nullptr},
};

// The menu text without its mnemonic marks.
wxString MenuTip(const hbCommand* command) {
    wxString text = command ? wxString(command->text) : wxString();
    text.Replace(L"&", L"");
    return text;
}

} // namespace

void hbMainFrame::BuildToolBar() {
    wxToolBar* tools = CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT);
    tools->SetName(L"Tool Bar");
    for (const ToolButton& button : kToolButtons) {
        if (button.command == 0) {
            tools->AddSeparator();
            continue;
        }
        const wxString tip = button.tip ? wxString(button.tip) : MenuTip(m_commands.Find(button.command));
        tools->AddTool(WxIdOf(button.command), wxEmptyString, wxArtProvider::GetBitmap(button.art, wxART_TOOLBAR),
                       tip, IsCheckCommand(button.command) ? wxITEM_CHECK : wxITEM_NORMAL);
    }
    tools->Realize();
}
