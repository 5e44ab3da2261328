// The engine set-up of the document: the full initialisation before the first move, the engine
// reset, the stock handler and tool manager, the deviation scale, the target menu, and the two
// reset steps that hand a stock mesh and the data model to the engine.
#include <utility>

#include "app/hbApplication.h"
#include "app/hbDocument.h"
#include "nc/hbNCProcessDefinition.h"
#include "overlays/hbkSectionPlaneMouseController.h"

namespace {

// The deviation colours by scale position; entry 4 (the zero point) is not used.
constexpr float kDeviationColors[10][3] = {
    {0.4f, 0.0f, 0.0f}, {0.8f, 0.0f, 0.0f}, {1.0f, 0.6f, 0.0f}, {1.0f, 1.0f, 0.0f}, {0.0f, 0.8f, 0.0f},
    {0.0f, 0.8f, 0.0f}, {0.0f, 1.0f, 1.0f}, {0.0f, 0.6f, 1.0f}, {0.2f, 0.2f, 1.0f}, {0.0f, 0.0f, 0.6f},
};

// The texts are format patterns, so the number and type of their placeholders must match the
// values shown: Position takes three floats, the number labels one integer. As in Boost.Format,
// %|15t| pads to column 15, which lines up the colons.
hbkLabelTexts MakeLabelTexts() {
    hbkLabelTexts labels;
    labels.texts[hbkLabelTexts::Position] = misc::hbString(L"Position%|15t|: %0.2f/%0.2f/%0.2f [mm]");
    labels.texts[hbkLabelTexts::Deviation] = misc::hbString(L"Deviation %|15t|: %0.4f [mm]");
    labels.texts[hbkLabelTexts::DeviationAbsolute] = misc::hbString(L"Deviation abs.%|15t|: %0.4f [mm]");
    labels.texts[hbkLabelTexts::DeviationRelative] = misc::hbString(L"Deviation rel.%|15t|: %0.4f [mm]");
    labels.texts[hbkLabelTexts::PartNumber] = misc::hbString(L"Part number%|15t|: %d #");
    labels.texts[hbkLabelTexts::MoveNumber] = misc::hbString(L"Move number%|15t|: %d #");
    labels.texts[hbkLabelTexts::ToolNumber] = misc::hbString(L"Tool number%|15t|: %d #");
    labels.texts[hbkLabelTexts::OperationNumber] = misc::hbString(L"Operation number%|15t|: %d #");
    labels.texts[hbkLabelTexts::ToolCollision] = misc::hbString(L"Tool collision");
    labels.texts[hbkLabelTexts::Distance] = misc::hbString(L"Distance : %0.4f [mm]");
    return labels;
}

// Turns a missing engine into an exception, so that the set-up steps can work with a reference and
// need no null checks of their own.
hbMotraxCalvex& RequireEngine(hbMotraxCalvex* engine) {
    if (!engine)
        throw misc::hbException(0, misc::hbString(L"Calvex not found."));
    return *engine;
}

} // namespace

// Runs the steps inside the document's error-reporting wrapper; the steps themselves simply throw,
// for instance when the engine is missing.
void CCalvexApplicationSampleDoc::InitSimulation() { RunReportingAllErrors([this] { InitSimulationSteps(); }); }

// Brings document and engine to the start of the parsed job. Targets and collision meshes are
// rebuilt from the job first, ResetEngine then sets the stock and the move counters, and the
// engagement file, refinement and target meshes follow. It reads m_interpreter, so the job must be
// parsed before.
void CCalvexApplicationSampleDoc::InitSimulationSteps() {
    hbMotraxCalvex& engine = RequireEngine(GetEngine());
    const CalvexUtil::hbNCFileInterpreter& job = *m_interpreter;

    // An existing handler is kept and only reset, inside a view context. CreateStockHandler may
    // leave the pointer empty when no view is active, which is why ResetEngine tests it again.
    if (stockHandler)
        m_views.RunInViewContext([this] { stockHandler->Reset(); });
    else
        CreateStockHandler();

    // These switches go back to fixed values with every initialisation, so what the user had set
    // for the previous job does not carry over.
    reportArborCollisions = true;
    reportHolderCollisions = true;
    reportNonCuttingEdgeCollisions = true;
    reportRapidEdgeCollisions = true;
    splitMode = false;
    visibilityMode = false;

    ApplyDeviationParameters();

    engine.SetGougeLabelColors({0.8f, 0.2f, 0.2f, 0.2f}, {1.0f, 0.98f, 0.98f, 0.2f});
    engine.SetExcessLabelColors({0.2f, 0.2f, 0.8f, 0.2f}, {0.98f, 0.98f, 1.0f, 0.2f});
    engine.SetLabelLayout(hbkLabelLayout{});
    engine.SetLabelTexts(MakeLabelTexts());

    // ResetEngine sets the same boxes and settings again, so a change to this block belongs there
    // too.
    sceneBoxMin = job.stockBoxMin;
    sceneBoxMax = job.stockBoxMax;
    stockBoxMin = job.stockBoxMin;
    stockBoxMax = job.stockBoxMax;
    simulationSettings.SetStockSizeFromBox(job.stockBoxMin, job.stockBoxMax);
    simulationSettings.SetDataModel(simulationSettings.dataModelChoice);
    simulationSettings.SetAccuracy(simulationSettings.accuracy);
    engine.SetPrecision(simulationSettings.precision);

    // The targets are numbered from 0 in job order, and that number is used three times: as the id
    // in targetParameters, as the key in the handler map and as the position in the list for the
    // engine. The second target is 1 in all three. Skipping an entry in one of them would give a
    // target another one's thresholds or colour.
    targetParameters.Clear();
    std::vector<CalvexUtil::hbNCTargetRecord> targets;
    MeshHandlerMap targetHandlers;
    for (int i = 0; i < static_cast<int>(job.targets.size()); ++i) {
        CalvexUtil::hbNCTargetRecord target;
        target.mesh = job.GetTargetMesh(i);
        target.gougeThreshold = job.GetTargetGougeTreshold(i);
        target.excessThreshold = job.GetTargetExcessTreshold(i);
        target.red = job.GetTargetColorRed(i);
        target.green = job.GetTargetColorGreen(i);
        target.blue = job.GetTargetColorBlue(i);
        target.alpha = job.GetTargetColorAlpha(i);
        targets.push_back(target);
        targetParameters.Insert(i, target.gougeThreshold, target.excessThreshold, target.red, target.green,
                                target.blue, target.alpha);
        targetHandlers[i] = MeshHandlerPointer(new CalvexUtil::hbkMeshHandler(
            target.mesh, CalvexUtil::hbkColor(target.red, target.green, target.blue, target.alpha), &meshResources));
    }
    // The new map is built completely before it replaces the old one, so an exception in the loop
    // leaves the previous handlers in place.
    targetMeshHandlers = misc::hbAutoPointer<MeshHandlerMap>(new MeshHandlerMap(std::move(targetHandlers)));
    // The thresholds sent above were those of the previous job's targets: send this job's.
    ApplyDeviationParameters();

    MeshHandlerMap collisionHandlers;
    for (const CalvexUtil::hbNCMeshPointer& mesh : job.collisionMeshes) {
        // The size before the insertion is the next free key, so the meshes get 0, 1, 2 and so on.
        // They are all drawn in the same opaque grey.
        const int index = static_cast<int>(collisionHandlers.size());
        collisionHandlers[index] = MeshHandlerPointer(
            new CalvexUtil::hbkMeshHandler(mesh, CalvexUtil::hbkColor(0.5f, 0.5f, 0.5f, 1.0f), &meshResources));
    }
    collisionMeshHandlers = misc::hbAutoPointer<MeshHandlerMap>(new MeshHandlerMap(std::move(collisionHandlers)));

    // Also returns the move, tool and stock state to the beginning.
    ResetEngine();

    // The previous job's file is closed in every case, so that a job without engagement
    // output never appends to it.
    engagementOutput.Close();
    // Only a job that asks for engagement output opens a file; otherwise the output stays closed
    // after the call above.
    if (job.engagementOutput) {
        engine.SetEngagementOutputPrecision(job.engagementPrecision, 0, 0);
        engagementOutput.Open(job.engagementOutputFile.GetFullPath());
    }

    engine.SetRefineNotifier(refineNotifier);
    viewUpdater.SetNotifier(refineNotifier);
    // The engine's refinement and viewUpdater are started and stopped together, with the same
    // value 1000. The else branch is needed because both may still be running from an earlier
    // initialisation.
    if (autoRefinement) {
        engine.StartAutoRefine(1000, CalvexUtil::RefineLayout());
        viewUpdater.Start(1000);
    } else {
        engine.StopAutoRefine();
        viewUpdater.Stop();
    }

    // The engine gets the list in the order of the ids used for the thresholds.
    engine.SetTargetMeshes(targets, tryPullDownOpenBorders);
    engine.SetShowColorEdges(edgeDisplay);
}

// Puts the engine and the move state back to the point before the first move, using the job as
// already parsed. The order matters: settings and data model, then ResetSimulation, then the
// stock, then the checks and tool behaviour. It throws when there is no engine.
void CCalvexApplicationSampleDoc::ResetEngine() {
    hbMotraxCalvex& engine = RequireEngine(GetEngine());
    const CalvexUtil::hbNCFileInterpreter& job = *m_interpreter;

    if (stockHandler)
        m_views.RunInViewContext([this] { stockHandler->Reset(); });
    currentMove = 0;
    lastSimulatedMove = -1;
    // No tool in the list has index -1, so the first move with a valid index hands its tool to the
    // engine even if that index is 0.
    currentToolIndex = -1;
    simulationSettings.isThreeAxisProgram = IsThreeAxisProgram();
    simulationSettings.hasTurningOrWireTool = HasTurningOrWireTool();
    // Must be cleared before the stock is set: AddStockMesh replaces the stock when this is false
    // and combines with it when it is true.
    stockDefined = false;

    sceneBoxMin = job.stockBoxMin;
    sceneBoxMax = job.stockBoxMax;
    stockBoxMin = job.stockBoxMin;
    stockBoxMax = job.stockBoxMax;
    simulationSettings.SetStockSizeFromBox(job.stockBoxMin, job.stockBoxMax);
    simulationSettings.SetDataModel(simulationSettings.dataModelChoice);
    simulationSettings.SetAccuracy(simulationSettings.accuracy);
    engine.SetPrecision(simulationSettings.precision);
    // Reads effectiveDataModel from simulationSettings, so it has to follow the settings calls
    // above.
    ApplyDataModel();
    engine.ResetSimulation();
    engine.SetWorkpieceColor(workpieceColor[0], workpieceColor[1], workpieceColor[2], workpieceColor[3]);

    const hbkPoint3f& additive1 = job.additiveBoxCorner1;
    const hbkPoint3f& additive2 = job.additiveBoxCorner2;
    // Each kind passes the same two additive box corners along with its own shape. Any other kind
    // sets no stock and leaves stockDefined false, so a mesh added later becomes the stock itself.
    switch (job.stockKind) {
    case CalvexUtil::hbNCStockKind::File:
        AddStockMesh(job.stockMesh, additive1, additive2);
        stockDefined = true;
        break;
    case CalvexUtil::hbNCStockKind::Cube:
        engine.SetBoxStock(job.stockBoxMin, job.stockBoxMax, additive1, additive2);
        stockDefined = true;
        break;
    case CalvexUtil::hbNCStockKind::Cylinder:
        engine.SetCylinderStock(job.cylinderHeight, job.cylinderRadius, job.cylinderBase, job.cylinderAxis, additive1,
                                additive2);
        stockDefined = true;
        break;
    case CalvexUtil::hbNCStockKind::Profile:
        engine.SetContourStock(job.profileStockContour, static_cast<int32_t>(job.profileStockAxis), additive1,
                               additive2);
        stockDefined = true;
        break;
    default: break;
    }

    // The handle is what SimulateMove uses to move this mesh in collision-mesh moves. The mesh
    // starts at the identity pose.
    if (job.addedCollisionMesh)
        movingCollisionMeshHandle =
            engine.AddMovingCollisionMesh(job.addedCollisionMesh, job.collisionMeshSafety, hbkMovePose::Identity());

    m_views.SyncSectionPlanes();
    ApplyPartChecking(&engine);
    engine.SetChunkCollisionCheck(checkCollidingChunks);
    engine.SetTurningRotaryAxis(static_cast<int32_t>(job.turningRotaryAxis));
    // The starting mode for every run. SimulateMove compares the engine's mode with the job's
    // entry for the current move and changes it only when they differ.
    engine.SetTurningSpindleMode(2);
    engine.SetWirePlanes(job.wirePlanesNormal, job.wirePlanesPosition1, job.wirePlanesPosition2);

    // The engine's part flags and its own bytes stay as read; the eccentric spindle and the
    // tolerance mode are the document's.
    ToolBehaviourRecord behaviour;
    // The record is read, changed and written back as a whole. SimulateMove does the same but
    // changes only the part entries, so the eccentric spindle and tolerance values set here stay
    // in force during the moves.
    engine.GetAddMaterial(behaviour, 0);
    behaviour.eccentricSpindleOn = job.eccentricSpindleOn ? 1 : 0;
    behaviour.eccentricAxisPosition[0] = job.eccentricAxisPosition.x;
    behaviour.eccentricAxisPosition[1] = job.eccentricAxisPosition.y;
    behaviour.eccentricAxisPosition[2] = job.eccentricAxisPosition.z;
    behaviour.eccentricAxisDirection[0] = job.eccentricAxisDirection.x;
    behaviour.eccentricAxisDirection[1] = job.eccentricAxisDirection.y;
    behaviour.eccentricAxisDirection[2] = job.eccentricAxisDirection.z;
    behaviour.toleranceAppliesTo = toleranceAppliesTo;
    engine.AddMaterial(behaviour, 0);

    // Switching the cutting tolerance off sends 0 and leaves the stored value untouched for when
    // it is switched on again.
    engine.SetCutParameter(cuttingToleranceEnabled ? cuttingToleranceValue : 0.0f);
    // The undo actions may own engines split off the previous stock.
    if (GetApplication())
        GetAppData().undoStack.clear();
}

// Makes a new handler for the stock now in the engine and connects it to the section planes.
// Without an active view it does nothing, and stockHandler stays as it was.
void CCalvexApplicationSampleDoc::CreateStockHandler() {
    if (!m_views.GetActiveViewFlags())
        return;
    hbMotraxCalvex& engine = RequireEngine(GetEngine());
    hbkPoint3f min, max;
    // The box is read once, here; a stock loaded afterwards needs another call to be measured.
    engine.GetStockBoundingBox(min, max);
    const cadcam::hb3dBoundingBox<float> box(min, max);
    // The handler is created inside a view context, as its resets are too.
    m_views.RunInViewContext([&] { stockHandler.Reset(new CalvexUtil::hbkStockHandler(&engine, box)); });
    // An existing section plane handler only gets the new stock to draw, so its planes keep their
    // state. A handler made for the first time starts with both planes off and brings its mouse
    // controller with it.
    if (sectionPlaneHandler) {
        sectionPlaneHandler->SetRenderable(stockHandler);
    } else if (sceneOverlays) {
        sectionPlaneHandler = sceneOverlays->CreateSectionPlaneHandler(stockHandler, engine);
        if (sectionPlaneHandler) {
            sectionPlaneHandler->PrimaryPlane().enabled = false;
            sectionPlaneHandler->SecondaryPlane().enabled = false;
            m_views.SetSectionPlaneMouseController(
                misc::hbAutoPointer<hbkSectionPlaneMouseController>(new hbkSectionPlaneMouseController()));
        }
    }
    m_views.SyncSectionPlanes();
}

// Does nothing without an engine or the scene overlays, so toolManager may be empty and must be
// tested before use, as HandOverTool does.
void CCalvexApplicationSampleDoc::CreateToolManager() {
    hbMotraxCalvex* engine = GetEngine();
    if (engine && sceneOverlays)
        toolManager = sceneOverlays->CreateToolManager({engine});
}

// The guarded entry to SendDeviationParameters. InitSimulationSteps calls it once before and once
// after the targets are rebuilt.
void CCalvexApplicationSampleDoc::ApplyDeviationParameters() {
    RunReportingAllErrors([&] { SendDeviationParameters(RequireEngine(GetEngine())); });
}

// Rebuilds both deviation colour scales with the same entries, then sends the target offset and
// the thresholds. The scales are cleared first, so repeated calls do not pile up entries.
void CCalvexApplicationSampleDoc::SendDeviationParameters(hbMotraxCalvex& engine) {
    hbMotraxCalvex::ColorScale& deviation = engine.GetColorScale(1);
    hbMotraxCalvex::ColorScale& offsetDeviation = engine.GetColorScale(13);
    deviation.Clear();
    offsetDeviation.Clear();
    const auto add = [&](int i, float value) {
        const float* color = kDeviationColors[i];
        deviation.AddColor(value, color[0], color[1], color[2]);
        offsetDeviation.AddColor(value, color[0], color[1], color[2]);
    };
    // The negative half uses entries 0 to 3. With deviationMinRange -1 the step is 0.2 and the
    // values are -0.8, -0.6, -0.4 and -0.2. A minimum of 0 or more has no negative half, and these
    // colours are left out.
    if (deviationMinRange < 0) {
        const float step = -deviationMinRange * 2.0f / 10.0f;
        for (int i = 0; i <= 3; ++i)
            add(i, static_cast<float>(i - 4) * step);
    }
    // The positive half uses entries 5 to 9. With deviationMaxRange 1 the step is 0.2 and the
    // values run from 0.2 to 1.0. The two halves have separate steps, so the range need not be
    // symmetric.
    const float step = deviationMaxRange * 2.0f / 10.0f;
    for (int i = 5; i <= 9; ++i)
        add(i, static_cast<float>(i - 4) * step);

    engine.SetTargetOffset(targetOffset);
    // Without targets the document's own two thresholds are sent with the id -1 in place of a
    // target's id.
    if (targetParameters.IsEmpty()) {
        engine.SetGougeThreshold(gougeThreshold, -1);
        engine.SetExcessThreshold(excessThreshold, -1);
        return;
    }
    // The thresholds can be read only for the current id, so the loop has to change it. The id is
    // remembered here and put back at the end, so that the user's selected target does not change.
    const int current = targetParameters.GetCurrentId();
    for (int id : targetParameters.GetIds()) {
        targetParameters.SetCurrentId(id);
        engine.SetGougeThreshold(targetParameters.GetGougeThreshold(), id);
        engine.SetExcessThreshold(targetParameters.GetExcessThreshold(), id);
    }
    targetParameters.SetCurrentId(current);
}

void CCalvexApplicationSampleDoc::UpdateTargetMenu() { m_frame.SetTargetMenu(targetParameters.GetIds()); }

// The first mesh becomes the stock; later ones are combined with it, and the additive corners are
// then not used. An empty mesh is ignored.
void CCalvexApplicationSampleDoc::AddStockMesh(const hbkMeshPointer& mesh, const hbkPoint3f& additiveCorner1,
                                               const hbkPoint3f& additiveCorner2) {
    if (!mesh)
        return;
    RunReportingAllErrors([&] {
        hbMotraxCalvex& engine = RequireEngine(GetEngine());
        if (!stockDefined)
            engine.SetMeshStock(mesh, 3.0e38f, additiveCorner1, additiveCorner2);
        else
            engine.CombineWithMesh(mesh);
        // Set after the engine call, so when that call throws, this line does not mark a stock as
        // present.
        stockDefined = true;
    });
}

// Translates effectiveDataModel into the engine's numbering, which differs: 1 stays 1, but 3
// becomes 2 (5axis) and 2 becomes 3 (3+2axis). Passing the value straight through would swap the
// last two. Any other value leaves the engine's model and the status text alone.
void CCalvexApplicationSampleDoc::ApplyDataModel() {
    int32_t engineModel = 0;
    const wchar_t* text = nullptr;
    switch (simulationSettings.effectiveDataModel) {
    case 1: engineModel = 1; text = L"Set workpiece datamodell to 3axis "; break;
    case 3: engineModel = 2; text = L"Set workpiece datamodell to 5axis "; break;
    case 2: engineModel = 3; text = L"Set workpiece datamodell to 3+2axis "; break;
    default: return;
    }
    RunReportingAllErrors([&] {
        RequireEngine(GetEngine()).SetDataModel(engineModel);
        // Comes after the engine call, so the text is not shown when that call throws.
        m_frame.SetStatusText(misc::hbString(text));
    });
}

// Looks at the output stream itself, not at the job's engagementOutput setting.
bool CCalvexApplicationSampleDoc::HasEngagementOutput() const { return static_cast<bool>(engagementOutput.stream); }

void CCalvexApplicationSampleDoc::WriteEngagementCut(float cut, hbMotraxCalvex& engine) {
    engagementOutput.WriteCut(cut, engine);
}
