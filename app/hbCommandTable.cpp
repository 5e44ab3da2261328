/*
 * Builds rows of the command table and looks up, checks and runs them. Small factories wrap an id
 * or a member function in lambdas that receive the context only when called, so these rows hold no
 * pointer to a document, engine or window and one shared table can serve any context.
 * GetCommandTable joins the groups of rows on first use; after that, Run goes from the id to the
 * row, to its enabled predicate and on to its handler. A handler built here does nothing when the
 * object it needs is absent from the context.
 */
#include "app/hbCommandTable.h"

#include <string>
#include <utility>

#include "app/hbApplication.h"
#include "app/hbDocument.h"
#include "app/hbExternalOpen.h"
#include "app/hbSimulationLoop.h"
#include "foundation/hbException.h"

CCalvexApplicationSampleDoc* hbCommandContext::Document() const {
    return application ? application->GetDocument() : nullptr;
}

hbMotraxCalvex* hbCommandContext::Engine() const { return application ? application->GetEngine() : nullptr; }

bool EngineExists(const hbCommandContext& context) { return context.Engine() != nullptr; }

bool EngineHasWorkpiece(const hbCommandContext& context) {
    // Without an engine the answer is false, so the short-circuit below also protects the
    // HasWorkpiece call.
    hbMotraxCalvex* engine = context.Engine();
    return engine && engine->HasWorkpiece();
}

// The handler captures only the id and passes it back to the window, which decides what to do for
// it. The texts are kept as bare pointers, so they must outlive the row, as string literals do.
hbCommand WindowCommand(int32_t id, hbCommandMenu menu, const wchar_t* text, const wchar_t* accelerator,
                        hbCommandPredicate enabled) {
    hbCommand command;
    command.id = id;
    command.menu = menu;
    command.text = text;
    command.accelerator = accelerator;
    command.run = [id](const hbCommandContext& context) {
        if (context.window)
            context.window->RunWindowCommand(id);
    };
    command.enabled = std::move(enabled);
    return command;
}

// Takes and returns the row by value, so it can be wrapped around a factory call inside a list of
// rows.
hbCommand Checked(hbCommand command, hbCommandPredicate checked) {
    command.checked = std::move(checked);
    return command;
}

// All rows are checked before the first is moved in, which keeps the table unchanged when one is
// refused. Each id is compared with the table and with the earlier rows of the same batch: for the
// new ids 5, 7, 5 the check fails at k = 2, where j = 0 matches.
void hbCommandTable::Add(std::vector<hbCommand> rows) {
    for (std::size_t k = 0; k < rows.size(); ++k) {
        bool repeated = Find(rows[k].id) != nullptr;
        for (std::size_t j = 0; j < k && !repeated; ++j)
            repeated = rows[j].id == rows[k].id;
        if (repeated)
            throw misc::hbException(0, misc::hbString(L"The command table has the command id " +
                                                      std::to_wstring(rows[k].id) + L" twice."));
    }
    for (hbCommand& row : rows)
        m_rows.push_back(std::move(row));
}

// The result points into m_rows and holds only until the next Add, which may move the rows to new
// storage.
const hbCommand* hbCommandTable::Find(int32_t id) const {
    for (const hbCommand& command : m_rows)
        if (command.id == id)
            return &command;
    return nullptr;
}

bool hbCommandTable::IsEnabled(const hbCommand& command, const hbCommandContext& context) {
    return !command.enabled || command.enabled(context);
}

bool hbCommandTable::IsChecked(const hbCommand& command, const hbCommandContext& context) {
    return command.checked && command.checked(context);
}

// True means that the command was found and enabled, not that it had an effect: an empty run, or a
// handler that finds no document or window, still gives true.
bool hbCommandTable::Run(int32_t id, const hbCommandContext& context) const {
    const hbCommand* command = Find(id);
    if (!command || !IsEnabled(*command, context))
        return false;
    if (command->run)
        command->run(context);
    return true;
}

namespace {

// A row whose work is the document's; nothing without a document.
hbCommand DocumentCommand(int32_t id, hbCommandMenu menu, const wchar_t* text, const wchar_t* accelerator,
                          void (CCalvexApplicationSampleDoc::*operation)(), hbCommandPredicate enabled,
                          bool redraw = false) {
    hbCommand command;
    command.id = id;
    command.menu = menu;
    command.text = text;
    command.accelerator = accelerator;
    // Captures the member pointer and not a document, so the operation works on the document the
    // application has at the time of the call.
    command.run = [operation, redraw](const hbCommandContext& context) {
        CCalvexApplicationSampleDoc* document = context.Document();
        if (!document)
            return;
        (document->*operation)();
        // The redraw follows the operation so that the views show its result; if the operation
        // throws, it is skipped.
        if (redraw)
            document->UpdateAllViews();
    };
    command.enabled = std::move(enabled);
    return command;
}

// The run's enabling; without a document (no answer) the item stays enabled.
hbCommandPredicate RunAllows(CMainFrame::Enabling (CMainFrame::*rule)() const) {
    // Only a known answer can disable the item: when known is false the result is true, whatever
    // enabled holds.
    return [rule](const hbCommandContext& context) {
        if (!context.run)
            return true;
        const CMainFrame::Enabling enabling = (context.run->*rule)();
        return !enabling.known || enabling.enabled;
    };
}

hbCommandPredicate RunChecks(CMainFrame::Enabling (CMainFrame::*rule)() const) {
    // The default is the opposite of the one in RunAllows: without a run, or with an unknown
    // answer, the item has no check mark although it stays enabled.
    return [rule](const hbCommandContext& context) {
        if (!context.run)
            return false;
        const CMainFrame::Enabling enabling = (context.run->*rule)();
        return enabling.known && enabling.checked;
    };
}

// One rule serves both predicates, because an Enabling carries the enabled and the checked state
// together. Without checkMark the row's checked predicate stays empty and the item is a plain one.
hbCommand RunCommand(int32_t id, const wchar_t* text, const wchar_t* accelerator, void (CMainFrame::*operation)(),
                     CMainFrame::Enabling (CMainFrame::*rule)() const, bool checkMark) {
    hbCommand command;
    command.id = id;
    command.menu = hbCommandMenu::Simulation;
    command.text = text;
    command.accelerator = accelerator;
    command.run = [operation](const hbCommandContext& context) {
        if (context.run)
            (context.run->*operation)();
    };
    command.enabled = RunAllows(rule);
    if (checkMark)
        command.checked = RunChecks(rule);
    return command;
}

} // namespace

// Rows with an empty menu text are in the table for their id or key alone. Text after a tab is
// only displayed; the accelerator field is what FindKeyCommand compares. The view commands pass {}
// as predicate, so they are enabled even without a document and then do nothing.
std::vector<hbCommand> ApplicationCommandRows() {
    using Doc = CCalvexApplicationSampleDoc;
    using M = hbCommandMenu;
    return {
        WindowCommand(hbCommandId::FileNew, M::None, L"", L""),
        WindowCommand(hbCommandId::FileOpen, M::None, L"", L"Ctrl+O"),
        WindowCommand(hbCommandId::AppAbout, M::Help, L"&About Calvex Application Sample...", L""),
        WindowCommand(hbCommandId::KeyWords, M::Help, L"Calvex Application Sample Key Words", L""),
        WindowCommand(hbCommandId::LoadEngineLibrary, M::None, L"", L""),
        // The File menu's load commands. "Ctrl+O" of the process-definition item is only shown:
        // the key belongs to File Open.
        WindowCommand(hbCommandId::LoadProcessDefinition, M::File, L"&Load process definition ...\tCtrl+O", L"",
                      EngineExists),
        WindowCommand(hbCommandId::LoadSimulation, M::File, L"Loa&d simulation ...", L"Ctrl+D", EngineExists),
        WindowCommand(hbCommandId::LoadRecord, M::File, L"Load record...", L"Ctrl+A", EngineExists),
        WindowCommand(hbCommandId::LoadTargetMesh, M::File, L"Load target mesh", L"", EngineHasWorkpiece),
        // "Ctrl+E" is only shown: the key is not this command's.
        DocumentCommand(hbCommandId::SaveSimulation, M::File, L"Sav&e simulation ...\tCtrl+E", L"",
                        &Doc::OnSaveSimulation, EngineExists),
        // The exports. The key Ctrl+S of Save Mesh is its menu item's.
        DocumentCommand(hbCommandId::SaveMesh, M::File, L"&Save Mesh...\tCtrl+S", L"", &Doc::OnSaveMesh,
                        EngineHasWorkpiece),
        DocumentCommand(hbCommandId::SaveRotationalProfile, M::File, L"Save Rotational Profile", L"",
                        &Doc::OnSaveRotationalProfile, EngineHasWorkpiece),
        DocumentCommand(hbCommandId::SaveInterpolatedRotationalProfile, M::File,
                        L"Save Interpolated Rotational Profile", L"", &Doc::OnSaveInterpolatedRotationalProfile,
                        EngineHasWorkpiece),
        DocumentCommand(hbCommandId::SaveSplitOffMesh, M::File, L"Save split off mesh...", L"",
                        &Doc::OnSaveSplitOffMesh, EngineExists),
        // The window's close, as the window manager's close button; no key (Ctrl+Q refines).
        WindowCommand(hbCommandId::Exit, M::File, L"E&xit", L""),
        // The preset views, Center view and the viewer-settings store; all but the save redraw.
        DocumentCommand(hbCommandId::SideView, M::View, L"Side view", L"V", &Doc::SetSideView, {}, true),
        DocumentCommand(hbCommandId::FrontView, M::View, L"Front View", L"F", &Doc::SetFrontView, {}, true),
        DocumentCommand(hbCommandId::TopView, M::View, L"Top view", L"T", &Doc::SetTopView, {}, true),
        DocumentCommand(hbCommandId::CenterView, M::View, L"Center view ", L"C", &Doc::CenterView, {}, true),
        DocumentCommand(hbCommandId::SaveViewerSettings, M::None, L"", L"Ctrl+Shift+S", &Doc::SaveViewerSettings, {}),
        DocumentCommand(hbCommandId::LoadViewerSettings, M::None, L"", L"Ctrl+Shift+L", &Doc::LoadViewerSettings, {},
                        true),
    };
}

// StepForward shares FastEnabling with Fast, so the two items are enabled and disabled together.
// The last argument decides whether the rule also drives a check mark, as it does for Play, DoLoop
// and RecordFrameRates.
std::vector<hbCommand> SimulationCommandRows() {
    using F = CMainFrame;
    return {
        RunCommand(hbCommandId::Play, L"&Play", L"Ctrl+P", &F::OnPlay, &F::PlayEnabling, true),
        RunCommand(hbCommandId::Fast, L"&Fast", L"Ctrl+F", &F::OnFast, &F::FastEnabling, false),
        RunCommand(hbCommandId::StepForward, L"Step Forward", L"Ctrl+T", &F::OnStepForward, &F::FastEnabling, false),
        RunCommand(hbCommandId::DoLoop, L"Do &loop ", L"", &F::OnDoLoop, &F::LoopEnabling, true),
        RunCommand(hbCommandId::Reset, L"&Reset", L"Ctrl+R", &F::ResetSimulation, &F::EngineEnabling, false),
        RunCommand(hbCommandId::RecordFrameRates, L"Record framerates in play mode ", L"", &F::OnRecordFrameRates,
                   &F::RecordFrameRatesEnabling, true),
        Checked(WindowCommand(hbCommandId::DialogBar, hbCommandMenu::Simulation, L"&Dialog Bar", L""),
                [](const hbCommandContext& context) {
                    // The window pointer may be null, so it is tested first; without a window the
                    // bar counts as not shown.
                    return context.window && context.window->IsWindowCommandChecked(hbCommandId::DialogBar);
                }),
        // The document's Simulation Settings dialog.
        DocumentCommand(hbCommandId::Parameters, hbCommandMenu::Simulation, L"&Parameters ...", L"F1",
                        &CCalvexApplicationSampleDoc::OnParameters, EngineExists),
        DocumentCommand(hbCommandId::AdvancedSettings, hbCommandMenu::Simulation, L"&Advanced Settings ...", L"F2",
                        &CCalvexApplicationSampleDoc::OnAdvancedSettings, EngineExists),
    };
}

const hbCommandTable& GetCommandTable() {
    // Built once, on the first call, and constant from then on, so pointers from FindCommand stay
    // good as long as the table exists. If Add throws over a repeated id, the static remains
    // uninitialised and the next call builds it again.
    static const hbCommandTable table = [] {
        hbCommandTable rows;
        // The order of these calls is the order of the rows, and so the order in which a key
        // lookup tries them.
        rows.Add(ApplicationCommandRows());
        rows.Add(SimulationCommandRows());
        rows.Add(DocumentDisplayCommandRows());
        rows.Add(DocumentAnalysisCommandRows(SpawnDetached));
        return rows;
    }();
    return table;
}

const hbCommand* FindCommand(int32_t id) { return GetCommandTable().Find(id); }
