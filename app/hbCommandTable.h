#pragma once
// The program's one command table: id, menu, menu text, accelerator and enable rule of each
// command. The wx menus and accelerators are built from it; later commands add rows here.
#include <cstdint>
#include <vector>

enum class hbCommandMenu { None, File, View, Help, Simulation };
// EngineWithWorkpiece: an engine exists and holds a stock (hbMotraxCalvex::HasWorkpiece).
enum class hbCommandEnable { Always, EngineExists, EngineWithWorkpiece };

struct hbCommand {
    int32_t id;
    hbCommandMenu menu;
    const wchar_t* text;         // the menu text ("&" marks the mnemonic); empty: no menu item
    const wchar_t* accelerator;  // e.g. L"Ctrl+O"; empty: none
    hbCommandEnable enable;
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
}  // namespace hbCommandId

const std::vector<hbCommand>& GetCommandTable();
const hbCommand* FindCommand(int32_t id);
