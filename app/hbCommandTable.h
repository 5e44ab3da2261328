#pragma once
// The program's one command table: id, menu, menu text, accelerator and enable rule of each
// command. The wx menus and accelerators are built from it; later commands add rows here.
#include <cstdint>
#include <vector>

enum class hbCommandMenu { None, File, Help };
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
constexpr int32_t AppAbout = 57664;
constexpr int32_t KeyWords = 32898;
constexpr int32_t LoadEngineLibrary = 32803;
constexpr int32_t LoadRecord = 32792;
constexpr int32_t LoadSimulation = 32790;
constexpr int32_t LoadProcessDefinition = 32771;
constexpr int32_t LoadTargetMesh = 32972;
}  // namespace hbCommandId

const std::vector<hbCommand>& GetCommandTable();
const hbCommand* FindCommand(int32_t id);
