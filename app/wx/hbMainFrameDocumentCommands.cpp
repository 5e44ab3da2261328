// The main window's dialogs for the document's commands: the colour dialog of the background
// colours, the zoom box and the mesh file of Combine with mesh and Subtract mesh.
#include <wx/filedlg.h>

#include "app/hbApplication.h"
#include "app/wx/hbMainFrame.h"
#include "view/wx/CZoomToBB.h"
#include "view/wx/hbColourSwatch.h"

bool hbMainFrame::ChooseColor(uint32_t& rgb) { return ChooseSwatchColour(this, rgb); }

bool hbMainFrame::RunZoomBoxDialog(cadcam::hbTPoint3d<float>& lower, cadcam::hbTPoint3d<float>& upper) {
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
