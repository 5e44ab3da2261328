// The run rewind used until the document brings its own engine set-up (see
// app/hbSimulationLoop.h, hbStandInRunRewind).
#include <exception>

#include "app/hbDocument.h"
#include "app/hbSimulationLoop.h"

void hbStandInRunRewind::InitSimulation(CCalvexApplicationSampleDoc& document) {
    try {
        // Set before the engine reset, so the flags are on even when the reset throws.
        document.reportRapidEdgeCollisions = document.reportNonCuttingEdgeCollisions = true;
        document.reportArborCollisions = document.reportHolderCollisions = true;
        ResetEngine(document);
    } catch (const misc::hbException& exception) {
        document.ReportException(exception);
    } catch (const std::exception& exception) {
        document.ReportStdException(exception);
    } catch (...) {
        document.ReportUnknownException();
    }
}

void hbStandInRunRewind::ResetEngine(CCalvexApplicationSampleDoc& document) {
    // The counters rewind before the engine check, so a document without an engine also starts
    // again at move 0.
    document.currentMove = 0;
    document.lastSimulatedMove = -1;
    document.currentToolIndex = -1;
    hbMotraxCalvex* engine = document.GetEngine();
    if (!engine)
        return;
    const CalvexUtil::hbNCProcessDefinition& job = document.GetInterpreter();
    SimulationSettings& settings = document.simulationSettings;
    // The order matters, because SetAccuracy reads the size and model the two calls before it
    // leave behind. Box corners 0,0,0 and 100,50,20 give a stock size of 100.
    settings.SetStockSizeFromBox(job.stockBoxMin, job.stockBoxMax);
    settings.SetDataModel(settings.dataModelChoice);
    settings.SetAccuracy(settings.accuracy);
    // With custom accuracy the hand-set precision arrives here unchanged.
    engine->SetPrecision(settings.precision);
    engine->ResetSimulation();
    if (job.stockKind == CalvexUtil::hbNCStockKind::Cube)
        engine->SetBoxStock(job.stockBoxMin, job.stockBoxMax, {0, 0, 0}, {0, 0, 0});
}
