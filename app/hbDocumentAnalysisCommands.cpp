// The document's analysis, simulation and debug commands: the target comparisons and labels,
// part checking, point and distance selection, the single targets, zoom to a box, mesh
// combination, engine recording, notification windows, the engine ini file, the program's
// folder and the process definition in the editor. Like every command they run inside the
// frame's wrapper, which reports what they raise.
#include <string>
#include <utility>

#include "app/hbApplication.h"
#include "app/hbCommandTable.h"
#include "app/hbDocument.h"
#include "app/hbDocumentCommandRows.h"
#include "app/hbEngineIniText.h"
#include "app/hbExternalOpen.h"
#include "app/hbSimulationLoop.h"
#include "foundation/hbException.h"
#include "overlays/ZpsLabelHandler.h"
#include "platform/hbProgramFolder.h"

namespace {

using Doc = CCalvexApplicationSampleDoc;
using M = hbCommandMenu;

// The engine exists, holds a stock and a target.
bool TargetEnabled(const hbCommandContext& context) {
    hbMotraxCalvex* engine = context.Engine();
    return engine && engine->HasWorkpiece() && engine->HasTarget() != 0;
}

// Shows a box with a single OK button. The callers here ignore the answer, so a box only informs
// and never decides what happens next.
hbPromptAnswer Show(const hbCommandContext& context, const std::wstring& text, hbPromptIcon icon) {
    return context.application->GetPrompt().Show({misc::hbString(text), {}, hbPromptButtons::Ok, icon, false});
}

// The comparisons need a target part outside record-player mode; without one a box says so
// and the mode stays.
hbCommand ComparisonRow(int32_t id, const wchar_t* text, int mode) {
    // The tick compares the document's workpieceColorMode with this row's mode, so among rows
    // built this way with different modes at most one is ticked at a time.
    return DocumentRow(
        id, M::Analysis, text, L"",
        OnDocument([mode](Doc& document, const hbCommandContext& context) {
            // The part is fetched only to learn whether there is one. The handle is emptied as
            // soon as that is known, so this function holds no reference to the target mesh while
            // the box is open or the draw mode changes.
            hbkMeshPointer part;
            document.GetEngine()->GetTargetPart(part, -1);
            const bool hasPart = static_cast<bool>(part);
            part = hbkMeshPointer();
            if (!hasPart && !document.playerMode) {
                Show(context, L"No target part defined! ", hbPromptIcon::None);
                return;
            }
            ToggleDrawMode(document, mode);
        }),
        TargetEnabled, [mode](const Doc& document) { return document.workpieceColorMode == mode; });
}

// Like ComparisonRow but without the question for a target part: these modes toggle as soon as
// TargetEnabled holds.
hbCommand TargetModeRow(int32_t id, const wchar_t* text, int mode) {
    return DocumentRow(
        id, M::Analysis, text, L"", OnDocument([mode](Doc& document, const hbCommandContext&) { ToggleDrawMode(document, mode); }),
        TargetEnabled, [mode](const Doc& document) { return document.workpieceColorMode == mode; });
}

void CheckForParts(Doc& document, const hbCommandContext& context) {
    hbMotraxCalvex* engine = document.GetEngine();
    // Mode 7 goes back to 2, and every other mode goes to 7. The mode shown before is not
    // remembered: starting from 13, the first call gives 7 and the second gives 2, not 13.
    document.workpieceColorMode = document.workpieceColorMode == 7 ? 2 : 7;
    if (document.workpieceColorMode == 7) {
        // The parts are counted before the draw mode changes, and the box comes last, after the
        // views were told to update.
        const int32_t parts = engine->GetNumberOfChunks();
        engine->SetDrawMode(7);
        document.UpdateAllViews();
        Show(context, L"Number of Parts : " + std::to_wstring(parts), hbPromptIcon::Exclamation);
        return;
    }
    engine->SetDrawMode(2);
    document.UpdateAllViews();
}

// Declared ahead because the two toggles call each other.
void ToggleCollidingChunks(Doc& document);

// Continuous part checking and colliding chunks are coupled: chunk collisions need the
// checking. Neither redraws.
void ToggleContinuousPartChecking(Doc& document) {
    // The flag is flipped before the other toggle can be called, and this is what ends the mutual
    // calls. With both on, switching the checking off makes it false, then ToggleCollidingChunks
    // clears its own flag and does not call back, since it calls here only when it has just been
    // switched on.
    document.continuousPartChecking = !document.continuousPartChecking;
    if (hbMotraxCalvex* engine = document.GetEngine())
        document.ApplyPartChecking(engine);
    if (!document.continuousPartChecking && document.checkCollidingChunks)
        ToggleCollidingChunks(document);
}

void ToggleCollidingChunks(Doc& document) {
    document.checkCollidingChunks = !document.checkCollidingChunks;
    // With both off, switching collisions on sets the flag first and then turns the checking on.
    // That call finds the checking on and returns without touching collisions, so the engine gets
    // the part checking before the collision check below.
    if (document.checkCollidingChunks && !document.continuousPartChecking)
        ToggleContinuousPartChecking(document);
    // Without an engine only the two flags change; the coupling between them holds all the same.
    if (hbMotraxCalvex* engine = document.GetEngine())
        engine->SetChunkCollisionCheck(document.checkCollidingChunks);
}

// The engine's selection mode becomes 0 when it is mode, else mode; no redraw.
hbCommand SelectionRow(int32_t id, const wchar_t* text, int32_t mode) {
    hbCommand command = DocumentRow(
        id, M::Analysis, text, L"",
        [mode](const hbCommandContext& context) {
            hbMotraxCalvex* engine = context.Engine();
            // There is no null test here because the row is enabled through EngineExists. Choosing
            // mode 2 while 1 is active replaces it directly, so points and distances are not
            // selected together.
            engine->SetSelectionMode(engine->GetSelectionMode() == mode ? 0 : mode);
        },
        EngineExists);
    // The tick is set by hand because the state lives in the engine and not in the document, which
    // is what the tick functions handed to DocumentRow receive. It tests for a null engine itself,
    // so it can be asked at any time.
    command.checked = [mode](const hbCommandContext& context) {
        hbMotraxCalvex* engine = context.Engine();
        return engine && engine->GetSelectionMode() == mode;
    };
    return command;
}

// The member function to call is passed in, so both clear commands share this body. Without a
// label handler nothing is cleared, but the views are still updated.
hbCommand ClearSelectionRow(int32_t id, const wchar_t* text, void (CalvexUtil::hbkLabelHandler::*clear)()) {
    return DocumentRow(
        id, M::Analysis, text, L"",
        OnDocument([clear](Doc& document, const hbCommandContext&) {
            if (document.labelHandler)
                (document.labelHandler.get()->*clear)();
            document.UpdateAllViews();
        }),
        EngineExists);
}

// Looks the id up with count, which adds no entry to the map. Both the toggle and the tick of a
// single target rely on it.
bool HasTargetEntry(const Doc& document, int id) { return document.targetParameters.GetEntries().count(id) != 0; }

// The visibility of one target (id = command - FirstSingleTarget); an id without an entry in
// the target map changes nothing.
void ToggleSingleTarget(Doc& document, int id) {
    if (!HasTargetEntry(document, id))
        return;
    // SetVisible takes no id, so the target is made current for the change and the former current
    // id is put back further down. An early return between the two would leave the wrong target
    // selected.
    const int remembered = document.targetParameters.GetCurrentId();
    document.targetParameters.SetCurrentId(id);
    document.targetParameters.SetVisible(!document.targetParameters.IsVisible(-1));
    if (document.targetMeshHandlers) {
        // A target may have an entry in the parameters but no mesh handler, or an empty one; then
        // only its parameters change.
        auto handler = document.targetMeshHandlers->find(id);
        if (handler != document.targetMeshHandlers->end() && handler->second)
            handler->second->visible = document.targetParameters.IsVisible(id);
    }
    // The overall switch follows the single ones: hiding the last visible target turns it off,
    // showing one turns it on again.
    document.showTarget = document.targetParameters.IsAnyVisible();
    document.targetParameters.SetCurrentId(remembered);
    if (document.GetEngine())
        document.UpdateAllViews();
}

void ZoomToBoundingBox(Doc& document, const hbCommandContext& context) {
    if (!document.GetEngine() || !context.window)
        return;
    if (context.run)
        context.run->StopSimulation();
    // The dialog edits copies, so leaving it without confirming keeps the stored corners.
    hbkPoint3f lower = document.zoomBoxLower;
    hbkPoint3f upper = document.zoomBoxUpper;
    if (!context.window->RunZoomBoxDialog(lower, upper)) {
        document.UpdateAllViews();
        return;
    }
    // The corners are stored before they are checked, so a rejected box is what the dialog starts
    // from next time.
    document.zoomBoxLower = lower;
    document.zoomBoxUpper = upper;
    // A box needs an extent on each axis: (0, 0, 5) to (10, 10, 5) is flat in z and raises the
    // error before the engine is asked. Corners in reverse order pass, and the exchange below
    // looks at z alone: (0, 10, 8) and (10, 0, 2) become (10, 0, 2) and (0, 10, 8), with y now
    // ascending but x descending.
    if (lower.x == upper.x || lower.y == upper.y || lower.z == upper.z)
        throw misc::hbException(0, misc::hbString(L"Invalid bounding box"));
    // The corners are exchanged whole: x and y are not sorted on their own.
    if (document.zoomBoxLower.z > document.zoomBoxUpper.z)
        std::swap(document.zoomBoxLower, document.zoomBoxUpper);
    // The engine may run the events of the window: it gets copies of the corners.
    const hbkPoint3f boxLower = document.zoomBoxLower;
    const hbkPoint3f boxUpper = document.zoomBoxUpper;
    // The corners are const and only go into this call; nothing is read back from it.
    document.GetEngine()->GetBoundingBox(boxLower, boxUpper);
    document.UpdateAllViews();
}

void CombineOrSubtractMesh(Doc& document, const hbCommandContext& context, bool subtract) {
    hbMotraxCalvex* engine = document.GetEngine();
    if (!engine || !context.window)
        return;
    const misc::hbString path = context.window->ChooseMeshFile();
    // An empty path means that no file was chosen, and the stock stays as it is.
    if (path.GetText().empty())
        return;
    hbkMeshPointer mesh =
        Doc::ReadStlMesh(path, subtract ? L"a mesh to subtract from the stock" : L"a mesh to combine with the stock");
    if (subtract)
        engine->SubtractMesh(mesh);
    else
        engine->CombineWithMesh(mesh);
    document.UpdateAllViews();
}

void Record(Doc& document) {
    hbMotraxCalvex* engine = document.GetEngine();
    // The engine's own state picks the branch, not the document's flag, which may be out of date.
    document.recording = engine->IsRecording();
    if (document.recording)
        engine->StopRecording();
    else
        engine->StartRecording();
    // Asked again instead of assumed, so the menu tick shows what the engine really does after the
    // start or stop.
    document.recording = engine->IsRecording();
    document.UpdateAllViews();
}

} // namespace

// The spawner is captured by value in the rows that use it, because they outlive this call and its
// reference parameter.
std::vector<hbCommand> DocumentAnalysisCommandRows(const hbSpawner& spawn) {
    std::vector<hbCommand> rows = {
        ComparisonRow(32855, L"Show target comparison (deviation)", 1),
        ComparisonRow(32977, L"Show target comparison (offseted)", 13),
        TargetModeRow(32978, L"Show gouge/excess only", 11),
        TargetModeRow(32979, L"Show target ids", 10),
        DocumentSwitchRow(32853, M::Analysis, L"Show gouge labels", L"", &Doc::showGougeLabels, TargetEnabled),
        DocumentSwitchRow(32854, M::Analysis, L"Show excess labels", L"", &Doc::showExcessLabels, TargetEnabled),
        // The key is F9, the one the menu shows.
        DocumentRow(32788, M::Analysis, L"Check for Pa&rts", L"F9", OnDocument(CheckForParts), EngineExists,
            [](const Doc& document) { return document.workpieceColorMode == 7; }),
        DocumentRow(32859, M::Analysis, L"Continous part checking ", L"",
            OnDocument([](Doc& document, const hbCommandContext&) { ToggleContinuousPartChecking(document); }),
            EngineExists, [](const Doc& document) { return document.continuousPartChecking; }),
        DocumentRow(32987, M::Analysis, L"Check for colliding Chunks", L"",
            OnDocument([](Doc& document, const hbCommandContext&) { ToggleCollidingChunks(document); }), {},
            [](const Doc& document) { return document.checkCollidingChunks; }),
        SelectionRow(32850, L"Select Points", 1),
        SelectionRow(32851, L"Select Distances ", 2),
        ClearSelectionRow(32848, L"Clear selected points", &CalvexUtil::hbkLabelHandler::ClearSelectedPoints),
        ClearSelectionRow(32849, L"Clear selected distances", &CalvexUtil::hbkLabelHandler::ClearSelectedDistances),
        DocumentRow(32861, M::Analysis, L"Zoom to Bounding Box", L"", OnDocument(ZoomToBoundingBox), EngineHasWorkpiece),
        // Simulation menu.
        DocumentRow(32785, M::Simulation, L"Re&cord", L"",
            OnDocument([](Doc& document, const hbCommandContext&) { Record(document); }), EngineExists,
            [](const Doc& document) { return document.recording; }),
        DocumentRow(32810, M::Simulation, L"&Combine with mesh", L"",
            OnDocument([](Doc& document, const hbCommandContext& context) { CombineOrSubtractMesh(document, context, false); }),
            {}),
        DocumentRow(32852, M::Simulation, L"&Subtract mesh", L"",
            OnDocument([](Doc& document, const hbCommandContext& context) { CombineOrSubtractMesh(document, context, true); }),
            {}),
        DocumentSwitchRow(32895, M::Simulation, L"Show notification windows", L"", &Doc::showNotificationWindows, EngineExists),
        // Debug menu. The console and the ini editor are the main window's modeless dialogs.
        WindowCommand(hbCommandId::CommandLine, M::Debug, L"Command Line", L"Shift+F4"),
        WindowCommand(hbCommandId::OpenCalvexEngine, M::Debug, L"Open Calvex Engine", L"Ctrl+N"),
        DocumentRow(32974, M::Debug, L"Open Calvex Engine External", L"N",
            [spawn](const hbCommandContext&) {
                const std::wstring path = EngineIniPath();
                // The file must exist before the editor is started on it.
                CreateEngineIniFileIfMissing(path);
                OpenInEditor(misc::hbString(path), spawn);
            },
            {}),
        DocumentRow(32988, M::Debug, L"Open Calvex Folder", L"Shift+N",
            [spawn](const hbCommandContext&) { OpenFolder(misc::hbString(platform::GetProgramFolder()), spawn); }, {}),
        DocumentRow(33004, M::Debug, L"Open NC in Editor", L"M",
            OnDocument([spawn](Doc& document, const hbCommandContext&) {
                // Without a process definition loaded the path is empty and the command does
                // nothing.
                if (!document.ncFilePath.GetText().empty())
                    OpenInEditor(document.ncFilePath, spawn);
            }),
            {}),
    };
    // The single targets of the "Single targets" popup (the frame builds the popup's items).
    for (int id = 0; id <= hbCommandId::LastSingleTarget - hbCommandId::FirstSingleTarget; ++id)
        rows.push_back(DocumentRow(
            hbCommandId::FirstSingleTarget + id, M::None, L"", L"",
            OnDocument([id](Doc& document, const hbCommandContext&) { ToggleSingleTarget(document, id); }), {},
            [id](const Doc& document) { return HasTargetEntry(document, id) && document.targetParameters.IsVisible(id); }));
    return rows;
}

// The path argument is not used: saving the document means running the mesh save command. The
// result is true whenever that command returns.
bool CCalvexApplicationSampleDoc::OnSaveDocument(const misc::hbString&) {
    OnSaveMesh();
    return true;
}
