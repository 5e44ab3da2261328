// Stand-ins for the set-up steps of the document that the opening of documents calls and that
// are built with the engine set-up, the tool-path display, the labels and the simulation
// files. Each does the least that keeps an open coherent; the real steps replace this file.
#include "app/hbDocument.h"
#include "app/hbOpenDispatch.h"

// The engine set-up for the loaded job: until it is built, only the scene box becomes the job's
// stock box and the move list starts at its first move; the engine is not reset.
void CCalvexApplicationSampleDoc::InitSimulation() {
    sceneBoxMin = m_interpreter->stockBoxMin;
    sceneBoxMax = m_interpreter->stockBoxMax;
    currentMove = 0;
}

void CCalvexApplicationSampleDoc::UpdateTargetMenu() {}

void CCalvexApplicationSampleDoc::CreateStockHandler() {}

void CCalvexApplicationSampleDoc::CreateToolManager() {}

void CCalvexApplicationSampleDoc::DeleteToolPathDisplayList() {}

// labelHandler stays empty until the label overlays are built.
void CCalvexApplicationSampleDoc::CreateLabelHandler() {}

void CCalvexApplicationSampleDoc::LoadSimulation(const misc::hbString& path) {
    const std::wstring extension = LowerCaseExtension(path);
    const std::wstring kind = extension == L"zps" ? L"application simulation files"
                              : extension == L"wp" ? L"engine stock files"
                                                   : L"engine simulation files";
    throw misc::hbException(0, misc::hbString(L"Opening " + kind + L" (." + extension + L") is not available yet: " +
                                              path.GetText()));
}

void CCalvexApplicationSampleDoc::OpenPlayer(const misc::hbString& path) {
    throw misc::hbException(0, misc::hbString(L"Opening engine records (.csb) is not available yet: " + path.GetText()));
}
