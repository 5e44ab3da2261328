/*
 * Cuts the folder out of a program path at its last '/'. The running program's folder is worked
 * out once, at the first call, and later calls return a reference to the same static string.
 */
#include "app/startup/hbModuleDirectory.h"

#include "platform/hbProgramFolder.h"

misc::hbString ModuleDirectoryOf(const misc::hbString& programPath) {
    const std::wstring& path = programPath.GetText();
    const std::size_t slash = path.rfind(L'/');
    if (slash == std::wstring::npos)
        return misc::hbString();
    // The text before the slash of "/app" is empty, which would read as no folder, so the root is
    // returned explicitly.
    if (slash == 0)
        return misc::hbString(L"/");
    return misc::hbString(path.substr(0, slash));
}

const misc::hbString& ModuleDirectory() {
    // GetProgramFolder ends with '/': the folder is what lies before it.
    static const misc::hbString directory = [] {
        const std::wstring& folder = platform::GetProgramFolder();
        // "/tools/" becomes "/tools/x" and gives "/tools"; "/" becomes "/x" and gives "/".
        return folder.empty() ? misc::hbString() : ModuleDirectoryOf(misc::hbString(folder + L"x"));
    }();
    return directory;
}
