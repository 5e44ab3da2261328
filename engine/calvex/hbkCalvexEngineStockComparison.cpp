// CompareWithStock: the current workpiece against a stock file (".wp", LoadWorkpiece's kind),
// ray by ray (engine/hbkStockComparison.h).
//
// The depth tolerance is relativeNailTolerance times the diagonal of the current workpiece's
// box; normalAngleTolerance bounds the angle between the normals at twin segment ends. With
// ignoreChunkId clear the z segments must also belong to chunks of the same ids. The stock's
// segments carry no move numbers, collision status or additional value, so ignoreMoveNumbers,
// ignoreCollisionStatus and ignoreAdditionalValue leave nothing out. Buffered moves are removed
// first. Without a workpiece there is nothing to compare (error 20002); a file that cannot be
// read or is not a stock file raises the errors of LoadWorkpiece. With report set, the outcome is written to the
// engine's log: "equal", or the number of differing rays and the first differences.
#include <cmath>
#include <string>

#include "engine/calvex/hbkCalvexEngine.h"
#include "engine/calvex/hbkCalvexErrors.h"
#include "engine/calvex/hbkCalvexFileContainer.h"
#include "engine/calvex/hbkCalvexLog.h"
#include "engine/calvex/hbkCalvexStockFile.h"
#include "engine/hbkNumberText.h"
#include "engine/hbkStockComparison.h"

namespace calvex {

void hbkCalvexEngine::CompareWithStock(bool& equal, const misc::hbString& path, const hbkTestSettings& settings,
                                       bool report) {
    const char* operation = "hbMotraxCalvex::CompareWithStock";
    CheckValue(std::isfinite(settings.relativeNailTolerance) && settings.relativeNailTolerance >= 0, operation,
               "the relative nail tolerance " + NumberText(settings.relativeNailTolerance) +
                   " is not a number of zero or more");
    CheckValue(std::isfinite(settings.normalAngleTolerance) && settings.normalAngleTolerance >= 0, operation,
               "the normal angle tolerance " + NumberText(settings.normalAngleTolerance) +
                   " is not a number of zero or more");
    CheckValue(m_workpiece != nullptr, operation, "there is no workpiece to compare");
    hbkFileReader file(path, {hbkFileKind::stock}, operation);
    const std::unique_ptr<hbkCalvexStock> stored = ReadStock(file, MemoryLimit());
    file.ExpectEnd();
    m_workpiece->Flush();
    hbkStockTolerances tolerances;
    tolerances.depth = double(settings.relativeNailTolerance) * Length(m_workpiece->BoxMax() - m_workpiece->BoxMin());
    tolerances.normalAngle = settings.normalAngleTolerance;
    tolerances.chunks = settings.ignoreChunkId == 0;
    const hbkStockComparison result = CompareStocks(m_workpiece->Core(), stored->Core(), tolerances);
    equal = result.equal;
    if (!report)
        return;
    const std::string name = "CompareWithStock \"" + path.ToNarrow() + "\": ";
    if (result.equal) {
        WriteEngineLog(name + "equal");
        return;
    }
    WriteEngineLog(name + "differs (" + std::to_string(result.differingRays) + " rays)");
    for (const std::string& line : result.differences)
        WriteEngineLog("  " + line);
}

} // namespace calvex
