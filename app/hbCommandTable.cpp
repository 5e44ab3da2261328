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
    };
    return table;
}

const hbCommand* FindCommand(int32_t id) {
    for (const hbCommand& command : GetCommandTable())
        if (command.id == id)
            return &command;
    return nullptr;
}
