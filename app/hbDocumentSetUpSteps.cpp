// A stand-in for the set-up step of the document that the opening of documents calls and that
// is built with the labels: it does the least that keeps an open coherent; the real step
// replaces it. (The engine set-up's steps, InitSimulation, UpdateTargetMenu, CreateStockHandler
// and CreateToolManager, are real: hbDocumentSimulationSetup.cpp; so are
// DeleteToolPathDisplayList: hbDocumentToolPath.cpp, LoadSimulation:
// hbDocumentSimulationFiles.cpp, and OpenPlayer: hbRecordPlayer.cpp.)
#include "app/hbDocument.h"

// labelHandler stays empty until the label overlays are built.
void CCalvexApplicationSampleDoc::CreateLabelHandler() {}
