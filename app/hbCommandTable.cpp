#include "app/hbCommandTable.h"

const std::vector<hbCommand>& GetCommandTable() {
    static const std::vector<hbCommand> table = {
        {hbCommandId::FileNew, hbCommandMenu::None, L"", L"", hbCommandEnable::Always},
        {hbCommandId::FileOpen, hbCommandMenu::None, L"", L"Ctrl+O", hbCommandEnable::Always},
        {hbCommandId::AppAbout, hbCommandMenu::Help, L"&About Calvex Application Sample...", L"",
         hbCommandEnable::Always},
        {hbCommandId::KeyWords, hbCommandMenu::Help, L"Calvex Application Sample Key Words", L"",
         hbCommandEnable::Always},
        {hbCommandId::LoadEngineLibrary, hbCommandMenu::None, L"", L"", hbCommandEnable::Always},
        // The File menu's load commands. "Ctrl+O" of the process-definition item is only shown:
        // the key belongs to File Open.
        {hbCommandId::LoadProcessDefinition, hbCommandMenu::File, L"&Load process definition ...\tCtrl+O", L"",
         hbCommandEnable::EngineExists},
        {hbCommandId::LoadSimulation, hbCommandMenu::File, L"Loa&d simulation ...", L"Ctrl+D",
         hbCommandEnable::EngineExists},
        {hbCommandId::LoadRecord, hbCommandMenu::File, L"Load record...", L"Ctrl+A", hbCommandEnable::EngineExists},
        {hbCommandId::LoadTargetMesh, hbCommandMenu::File, L"Load target mesh", L"",
         hbCommandEnable::EngineWithWorkpiece},
        // "Ctrl+E" is only shown: the key is not this command's.
        {hbCommandId::SaveSimulation, hbCommandMenu::File, L"Sav&e simulation ...\tCtrl+E", L"",
         hbCommandEnable::EngineExists},
        // The exports. The key Ctrl+S of Save Mesh is its menu item's.
        {hbCommandId::SaveMesh, hbCommandMenu::File, L"&Save Mesh...\tCtrl+S", L"", hbCommandEnable::EngineWithWorkpiece},
        {hbCommandId::SaveRotationalProfile, hbCommandMenu::File, L"Save Rotational Profile", L"",
         hbCommandEnable::EngineWithWorkpiece},
        {hbCommandId::SaveInterpolatedRotationalProfile, hbCommandMenu::File, L"Save Interpolated Rotational Profile",
         L"", hbCommandEnable::EngineWithWorkpiece},
        {hbCommandId::SaveSplitOffMesh, hbCommandMenu::File, L"Save split off mesh...", L"",
         hbCommandEnable::EngineExists},
        // The window's close, as the window manager's close button.
        {hbCommandId::Exit, hbCommandMenu::File, L"E&xit", L"Ctrl+Q", hbCommandEnable::Always},
        {hbCommandId::Target, hbCommandMenu::View, L"T&arget", L"F10", hbCommandEnable::Always},
        {hbCommandId::Tool, hbCommandMenu::View, L"T&ool", L"F7", hbCommandEnable::EngineExists},
        {hbCommandId::SideView, hbCommandMenu::View, L"Side view", L"V", hbCommandEnable::Always},
        {hbCommandId::FrontView, hbCommandMenu::View, L"Front View", L"F", hbCommandEnable::Always},
        {hbCommandId::TopView, hbCommandMenu::View, L"Top view", L"T", hbCommandEnable::Always},
        {hbCommandId::CenterView, hbCommandMenu::View, L"Center view ", L"C", hbCommandEnable::Always},
        {hbCommandId::SaveViewerSettings, hbCommandMenu::None, L"", L"Ctrl+Shift+S", hbCommandEnable::Always},
        {hbCommandId::LoadViewerSettings, hbCommandMenu::None, L"", L"Ctrl+Shift+L", hbCommandEnable::Always},
        // ---- Simulation commands (enabled by the main frame's run) ----
        {hbCommandId::Play, hbCommandMenu::Simulation, L"&Play", L"Ctrl+P", hbCommandEnable::Always},
        {hbCommandId::Fast, hbCommandMenu::Simulation, L"&Fast", L"Ctrl+F", hbCommandEnable::Always},
        {hbCommandId::StepForward, hbCommandMenu::Simulation, L"Step Forward", L"Ctrl+T", hbCommandEnable::Always},
        {hbCommandId::DoLoop, hbCommandMenu::Simulation, L"Do &loop ", L"", hbCommandEnable::Always},
        {hbCommandId::Reset, hbCommandMenu::Simulation, L"&Reset", L"Ctrl+R", hbCommandEnable::Always},
        {hbCommandId::RecordFrameRates, hbCommandMenu::Simulation, L"Record framerates in play mode ", L"",
         hbCommandEnable::Always},
        {hbCommandId::DialogBar, hbCommandMenu::Simulation, L"&Dialog Bar", L"", hbCommandEnable::Always},
        // The document's Simulation Settings dialog.
        {hbCommandId::Parameters, hbCommandMenu::Simulation, L"&Parameters ...", L"F1", hbCommandEnable::EngineExists},
        {hbCommandId::AdvancedSettings, hbCommandMenu::Simulation, L"&Advanced Settings ...", L"F2",
         hbCommandEnable::EngineExists},
    };
    return table;
}

const hbCommand* FindCommand(int32_t id) {
    for (const hbCommand& command : GetCommandTable())
        if (command.id == id)
            return &command;
    return nullptr;
}
