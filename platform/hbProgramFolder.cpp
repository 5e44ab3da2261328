/*
 * Resolves the process's own /proc link once, in a static's initialiser, for which other threads
 * calling meanwhile wait.
 */
#include "platform/hbProgramFolder.h"

#include <filesystem>
#include <system_error>

namespace platform {

const std::wstring& GetProgramFolder() {
    static const std::wstring folder = [] {
        std::error_code error;
        const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
        if (error)
            return std::wstring();
        std::wstring text = program.parent_path().wstring();
        // A program directly under the root has the parent "/", which already ends in a slash.
        if (text.empty() || text.back() != L'/')
            text += L'/';
        return text;
    }();
    return folder;
}

} // namespace platform
