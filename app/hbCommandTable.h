#pragma once
// The program's one command table. A row holds a command's id, menu, menu text and
// accelerator, what it does, and the predicates that enable its menu item (and tool) and set
// its check mark. The wx frame builds its menus, accelerators and update handlers from the
// rows and runs every command through hbCommandTable::Run, which asks the enabled predicate
// again first: an accelerator or a key of the view may reach a command whose item is disabled,
// and a disabled command does not run.
//
// Rows come in groups, one function per area, each in the file of its area
// (ApplicationCommandRows and SimulationCommandRows here, the document's display and analysis
// commands beside them); GetCommandTable concatenates the groups of the application core. A
// layer above the core (the view, the program) adds its own group to a copy of that table:
//     hbCommandTable table = GetCommandTable();
//     table.Add(MyAreaCommandRows());
// Ids must be unique over the whole table; Add refuses a repeated one.
//
// The handlers and predicates are wx-free: they reach the application (its document and
// engine), the main window's simulation run and, for the work only the window can do (its
// file dialogs, the about box, the dialog bar), the window through hbCommandWindow.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/hbString.h"
#include "geometry/hbTPoint3d.h"

class CCalvexApplicationSampleApp;
class CCalvexApplicationSampleDoc;
class CMainFrame;
class hbMotraxCalvex;

enum class hbCommandMenu { None, File, View, Analysis, Simulation, Debug, Help };

// The main window's own part of a command: dialogs and window state the core cannot reach.
class hbCommandWindow {
public:
    virtual ~hbCommandWindow() = default;
    // Runs the window's part of the command.
    virtual void RunWindowCommand(int32_t commandId) = 0;
    // Whether the window's part of the command is on (the dialog bar is shown).
    virtual bool IsWindowCommandChecked(int32_t /*commandId*/) { return false; }
    // The colour dialog, opened full with rgb preselected (PackColor); true with the chosen
    // colour in rgb after OK, false after Cancel (and without a dialog).
    virtual bool ChooseColor(uint32_t& /*rgb*/) { return false; }
    // The "Zoom to Bounding Box" dialog showing the corners; true with the entered corners
    // after OK, false after Cancel (and without a dialog).
    virtual bool RunZoomBoxDialog(cadcam::hbTPoint3d<float>& /*lower*/, cadcam::hbTPoint3d<float>& /*upper*/) {
        return false;
    }
    // The file dialog of an STL mesh to open; empty when it was cancelled (and without one).
    virtual misc::hbString ChooseMeshFile() { return misc::hbString(); }
};

// Red in the low byte, green in the second, blue in the third; each channel the float in
// [0, 1] times 255, truncated and cut to 8 bits.
uint32_t PackColor(float red, float green, float blue);

// What a handler and a predicate work on. Every pointer may be null (no application, a test
// without a main window); the handlers and predicates check what they use.
struct hbCommandContext {
    CCalvexApplicationSampleApp* application = nullptr;
    CMainFrame* run = nullptr;
    hbCommandWindow* window = nullptr;

    CCalvexApplicationSampleDoc* Document() const;
    hbMotraxCalvex* Engine() const;
};

using hbCommandAction = std::function<void(const hbCommandContext&)>;
using hbCommandPredicate = std::function<bool(const hbCommandContext&)>;

struct hbCommand {
    int32_t id = 0;
    hbCommandMenu menu = hbCommandMenu::None;
    const wchar_t* text = L"";         // the menu text ("&" marks the mnemonic); empty: no menu item
    const wchar_t* accelerator = L"";  // e.g. L"Ctrl+O"; empty: none
    hbCommandAction run;               // empty: the command does nothing
    hbCommandPredicate enabled;        // empty: always enabled
    hbCommandPredicate checked;        // empty: a plain item without a check mark
    const wchar_t* submenu = L"";      // the popup of menu the item sits in; empty: menu itself
};

// The shared enable rules (the predicates may throw when the engine does: the frame's
// update handler then disables the item).
bool EngineExists(const hbCommandContext& context);
// The engine exists and holds a stock (hbMotraxCalvex::HasWorkpiece).
bool EngineHasWorkpiece(const hbCommandContext& context);
// A row whose work is the window's own (hbCommandWindow::RunWindowCommand with its id).
hbCommand WindowCommand(int32_t id, hbCommandMenu menu, const wchar_t* text, const wchar_t* accelerator,
                        hbCommandPredicate enabled = {});

// command with its check-mark predicate.
hbCommand Checked(hbCommand command, hbCommandPredicate checked);

class hbCommandTable {
public:
    // Appends rows; a row whose id is in the table already raises misc::hbException (number 0)
    // naming the id, and nothing of rows is added.
    void Add(std::vector<hbCommand> rows);
    const std::vector<hbCommand>& Rows() const { return m_rows; }
    // The row of id; null when the table has none.
    const hbCommand* Find(int32_t id) const;
    // The row's predicates; an empty enabled predicate is true, an empty checked one false.
    static bool IsEnabled(const hbCommand& command, const hbCommandContext& context);
    static bool IsChecked(const hbCommand& command, const hbCommandContext& context);
    // Runs the command of id when the table has it and it is enabled now; true when it ran.
    // Errors of the predicate and of the handler pass on.
    bool Run(int32_t id, const hbCommandContext& context) const;

private:
    std::vector<hbCommand> m_rows;
};

namespace hbCommandId {
constexpr int32_t FileNew = 57600;
constexpr int32_t FileOpen = 57601;
constexpr int32_t Exit = 57665;
constexpr int32_t AppAbout = 57664;
constexpr int32_t KeyWords = 32898;
constexpr int32_t LoadEngineLibrary = 32803;
// The File menu's load commands.
constexpr int32_t LoadRecord = 32792;
constexpr int32_t LoadSimulation = 32790;
constexpr int32_t LoadProcessDefinition = 32771;
constexpr int32_t LoadTargetMesh = 32972;
// The File menu's save and export commands.
constexpr int32_t SaveSimulation = 32791;
constexpr int32_t SaveMesh = 32789;
constexpr int32_t SaveRotationalProfile = 32862;
constexpr int32_t SaveInterpolatedRotationalProfile = 33014;
constexpr int32_t SaveSplitOffMesh = 33003;
// The camera without the mouse and the target display.
constexpr int32_t Target = 32806;
// The tool display switch.
constexpr int32_t Tool = 32786;
constexpr int32_t SideView = 32999;
constexpr int32_t FrontView = 33000;
constexpr int32_t TopView = 33001;
constexpr int32_t CenterView = 32832;
constexpr int32_t SaveViewerSettings = 32900;
constexpr int32_t LoadViewerSettings = 32901;
// The "Single targets" items: FirstSingleTarget + target id, ids 0 to 63.
constexpr int32_t FirstSingleTarget = 32907;
constexpr int32_t LastSingleTarget = 32970;
// ---- Simulation commands (the main frame's run, app/hbSimulationLoop.h) ----
constexpr int32_t Reset = 101;
constexpr int32_t Fast = 102;
constexpr int32_t Play = 32773;
constexpr int32_t DialogBar = 32783;
constexpr int32_t StepForward = 32798;
constexpr int32_t RecordFrameRates = 32825;
constexpr int32_t Parameters = 32793;
constexpr int32_t AdvancedSettings = 32860;
constexpr int32_t DoLoop = 32896;
// ---- The engine's debug windows (the main window's modeless dialogs) ----
constexpr int32_t CommandLine = 33007;
constexpr int32_t OpenCalvexEngine = 32973;
}  // namespace hbCommandId

// The groups of the application core.
std::vector<hbCommand> ApplicationCommandRows();
std::vector<hbCommand> SimulationCommandRows();
// The document's draw-mode, renderer-attribute, tool-path and display commands
// (hbDocumentDisplayCommands.cpp).
std::vector<hbCommand> DocumentDisplayCommandRows();
// The document's analysis, simulation and debug commands (hbDocumentAnalysisCommands.cpp);
// spawn starts the editor and the file manager (hbExternalOpen.h).
std::vector<hbCommand> DocumentAnalysisCommandRows(const std::function<int(const std::vector<std::string>&)>& spawn);

// The application core's table: every group above, in that order.
const hbCommandTable& GetCommandTable();
const hbCommand* FindCommand(int32_t id);
