/*
 * Locates, creates, reads and replaces the engine's ini file. Creation and saving share
 * WriteEngineIniFile, which writes a temporary file and renames it. WriteText signals trouble as a
 * stream failure, which is turned into the program's own exception once the temporary file has
 * been removed.
 */
#include "app/hbEngineIniFile.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "foundation/hbException.h"
#include "foundation/hbTextConversion.h"
#include "foundation/streams/hbIFStream.h"
#include "foundation/streams/hbOFStream.h"
#include "platform/hbProgramFolder.h"

namespace {

constexpr wchar_t kFileName[] = L"CalvexEngine.ini";
constexpr wchar_t kDefaultText[] = L"[DebugEngine]\nShowDebugMessages = 1\niniwatcher = 1\n";

[[noreturn]] void Fail(const misc::hbString& path, const wchar_t* what) {
    throw misc::hbException(0, misc::hbString(L"The engine ini file \"" + path.GetText() + L"\" " + what));
}

// Only opening is tested, so an empty file counts as present and is not overwritten with the
// default text.
bool CanOpenForReading(const misc::hbString& path) {
    std::ifstream file(misc::WideToNarrow(path.GetText()), std::ios::binary);
    return file.is_open();
}

// UTF-16LE with its mark and CR LF (the system's text writer, encoding 1).
void WriteText(const std::wstring& path, const std::wstring& text) {
    misc::hbOFStream file(path, std::ios_base::out | std::ios_base::trunc, 1);
    file << text;
    // Closing comes before the test because buffered text may fail only when it is written out.
    file.close();
    if (!file)
        throw std::ios_base::failure("write");
}

} // namespace

misc::hbString EngineIniPath(const std::wstring& folder) {
    // The name is appended without a separator, hence the slash the folder must end with.
    return misc::hbString((folder.empty() ? platform::GetProgramFolder() : folder) + kFileName);
}

bool CreateEngineIniFileIfMissing(const misc::hbString& path) {
    if (CanOpenForReading(path))
        return false;
    WriteEngineIniFile(path, kDefaultText);
    return true;
}

std::wstring ReadEngineIniFile(const misc::hbString& path) {
    misc::hbIFStream file(path.GetText());
    // Stream buffer iterators skip no white space, so blanks and line ends reach the caller.
    std::wstring text((std::istreambuf_iterator<wchar_t>(file)), std::istreambuf_iterator<wchar_t>());
    if (file.bad())
        Fail(path, L"could not be read.");
    return text;
}

void WriteEngineIniFile(const misc::hbString& path, const std::wstring& text) {
    const std::wstring temporary = path.GetText() + L".tmp";
    try {
        WriteText(temporary, text);
    } catch (const std::ios_base::failure&) {
        std::remove(misc::WideToNarrow(temporary).c_str());
        Fail(path, L"could not be written.");
    }
    // Until this rename succeeds the old file is untouched; on failure the temporary file is
    // deleted before the error is raised.
    if (std::rename(misc::WideToNarrow(temporary).c_str(), misc::WideToNarrow(path.GetText()).c_str()) != 0) {
        std::remove(misc::WideToNarrow(temporary).c_str());
        Fail(path, L"could not be replaced.");
    }
}
