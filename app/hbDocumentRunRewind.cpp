// The run rewind of the program (see app/hbSimulationLoop.h, hbDocumentRunRewind): the
// document's engine set-up.
#include "app/hbDocument.h"
#include "app/hbSimulationLoop.h"

void hbDocumentRunRewind::InitSimulation(CCalvexApplicationSampleDoc& document) { document.InitSimulation(); }

void hbDocumentRunRewind::ResetEngine(CCalvexApplicationSampleDoc& document) { document.ResetEngine(); }
