// Stand-ins for the set-up steps of the document that the opening of documents calls and that
// are built with the labels and the simulation files. Each does the
// least that keeps an open coherent; the real steps replace them. (The engine set-up's steps,
// InitSimulation, UpdateTargetMenu, CreateStockHandler and CreateToolManager, are real:
// hbDocumentSimulationSetup.cpp; so is DeleteToolPathDisplayList: hbDocumentToolPath.cpp.)
#include "app/hbDocument.h"
#include "app/hbOpenDispatch.h"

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
