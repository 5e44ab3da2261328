// The main window's dialogs for the document's commands: the colour dialog of the background
// colours, the zoom box and the mesh file of Combine with mesh and Subtract mesh.
#include <wx/colordlg.h>
#include <wx/filedlg.h>

#include "app/wx/hbMainFrame.h"
#include "view/wx/CZoomToBB.h"

bool hbMainFrame::ChooseColor(uint32_t& rgb) {
    wxColourData data;
    data.SetChooseFull(true);
    data.SetColour(wxColour(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF));
    wxColourDialog dialog(this, &data);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    const wxColour colour = dialog.GetColourData().GetColour();
    rgb = static_cast<uint32_t>(colour.Red()) | (static_cast<uint32_t>(colour.Green()) << 8) |
          (static_cast<uint32_t>(colour.Blue()) << 16);
    return true;
}

bool hbMainFrame::RunZoomBoxDialog(hbkPoint3f& lower, hbkPoint3f& upper) {
    CZoomToBB dialog(this, MakeApplicationGuard(m_application));
    dialog.SetBoundingBox(lower, upper);
    dialog.engine = m_application.GetEngine();
    dialog.views = this;
    if (dialog.ShowModal() != wxID_OK)
        return false;
    lower = dialog.GetLower();
    upper = dialog.GetUpper();
    return true;
}

misc::hbString hbMainFrame::ChooseMeshFile() {
    wxFileDialog dialog(this, wxFileSelectorPromptStr, wxEmptyString, L"*.STL",
                        L"Triangle meshes  (*.stl)|*.stl|All Files (*.*)|*.*", wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return misc::hbString();
    return misc::hbString(dialog.GetPath().ToStdWstring());
}
