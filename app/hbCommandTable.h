#pragma once
// The program's one command table: id, menu, menu text, accelerator and enable rule of each
// command. The wx menus and accelerators are built from it; later commands add rows here.
#include <cstdint>
#include <vector>

enum class hbCommandMenu { None, File, Help, Simulation };
enum class hbCommandEnable { Always, EngineExists };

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
constexpr int32_t AppAbout = 57664;
constexpr int32_t KeyWords = 32898;
constexpr int32_t LoadEngineLibrary = 32803;
// ---- Simulation commands (the main frame's run, app/hbSimulationLoop.h) ----
constexpr int32_t Reset = 101;
constexpr int32_t Fast = 102;
constexpr int32_t Play = 32773;
constexpr int32_t DialogBar = 32783;
constexpr int32_t StepForward = 32798;
constexpr int32_t RecordFrameRates = 32825;
constexpr int32_t DoLoop = 32896;
}  // namespace hbCommandId

const std::vector<hbCommand>& GetCommandTable();
const hbCommand* FindCommand(int32_t id);
