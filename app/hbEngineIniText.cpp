/*
 * Creates, reads and replaces the engine's configuration text, keeping CR LF line ends towards the
 * editor and UTF-16LE bytes on disk. A reload first goes through the creation step, so a missing
 * file is written and answered from the same constant without being read back. Creating and saving
 * share one writer, and failures leave as misc::hbException. No state is kept between calls.
 */
#include "app/hbEngineIniText.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "foundation/hbException.h"
#include "foundation/hbTextConversion.h"
#include "foundation/streams/hbIFStream.h"
#include "platform/hbProgramFolder.h"

const wchar_t kEngineIniDefaultText[] = L"[DebugEngine]\r\nShowDebugMessages = 1\r\niniwatcher = 1\r\n";

namespace {

[[noreturn]] void Fail(const std::wstring& path, const wchar_t* what) {
    throw misc::hbException(0, misc::hbString(L"CalvexEngine.ini: \"" + path + L"\" " + what));
}

void WriteUtf16(const std::wstring& path, const std::wstring& text) {
    std::string bytes = "\xFF\xFE";
    // Splitting each unit by shifts puts the low byte first whatever the machine's own byte order:
    // a line feed, 0x000A, becomes 0A 00.
    for (char16_t unit : misc::WideToUtf16(text)) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    std::ofstream file(std::filesystem::path(path), std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    // Failures to open, write or flush all leave the stream in a failed state, so this one test
    // after close covers them.
    if (!file)
        Fail(path, L"could not be written.");
}

} // namespace

std::wstring EngineIniPath() {
    const std::wstring& folder = platform::GetProgramFolder();
    if (folder.empty())
        throw misc::hbException(0, misc::hbString(L"CalvexEngine.ini: the program's folder is not known."));
    // Joined without a separator, so the folder text must already end in one.
    return folder + L"CalvexEngine.ini";
}

bool CreateEngineIniFileIfMissing(const std::wstring& path) {
    std::error_code error;
    // An error while looking also counts as "not missing", so a path whose state is unknown is
    // never overwritten.
    if (std::filesystem::exists(std::filesystem::path(path), error) || error)
        return false;
    WriteUtf16(path, kEngineIniDefaultText);
    return true;
}

std::wstring ReloadEngineIniText(const std::wstring& path) {
    if (CreateEngineIniFileIfMissing(path))
        return kEngineIniDefaultText;
    std::error_code error;
    // With an error argument this returns false instead of throwing, so a directory and a path
    // that cannot be examined both end in Fail.
    if (!std::filesystem::is_regular_file(std::filesystem::path(path), error))
        Fail(path, L"is not a file that can be read.");
    std::wstring content;
    try {
        misc::hbIFStream file(path);
        content.assign(std::istreambuf_iterator<wchar_t>(file), std::istreambuf_iterator<wchar_t>());
        if (file.bad())
            Fail(path, L"could not be read.");
    } catch (const misc::hbException& exception) {
        throw misc::hbException(0, misc::hbString(L"CalvexEngine.ini: \"" + path + L"\" could not be read: " +
                                                  exception.GetMessage().GetText()));
    }
    std::wstring text;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = content.find(L'\n', begin);
        // "a\nb" becomes "a\r\nb\r\n". For "a\n" the second search starts at the end of content,
        // finds nothing and adds the empty line, giving "a\r\n\r\n".
        text += content.substr(begin, end == std::wstring::npos ? std::wstring::npos : end - begin) + L"\r\n";
        if (end == std::wstring::npos)
            return text;
        begin = end + 1;
    }
}

void SaveEngineIniText(const std::wstring& path, const std::wstring& text) { WriteUtf16(path, text + L"\n"); }
