#include "app/hbDocument.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cwctype>
#include <optional>

#include "app/hbApplication.h"
#include "foundation/hbTextConversion.h"
#include "platform/hbProgramFolder.h"
#include "render/hbkStockHandler.h"

namespace {

constexpr wchar_t kReportText[] = L"An exception occured in Calvec Application Sample:\n\n%ls\n\nQuit application?";

misc::hbString Format(const wchar_t* format, const std::wstring& text) {
    const std::wstring f(format);
    const std::size_t at = f.find(L"%ls");
    return misc::hbString(f.substr(0, at) + text + f.substr(at + 3));
}

std::wstring LowerExtension(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"/\\");
    const std::size_t dot = path.rfind(L'.');
    if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash))
        return std::wstring();
    std::wstring extension = path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
    return extension;
}

} // namespace

CCalvexApplicationSampleDoc::CCalvexApplicationSampleDoc(hbPrompt& prompt, hbFrameHost& frame, hbViewHost& views,
                                                         const misc::hbString& specPath,
                                                         const misc::hbString& debugSymbolsPath)
    : m_prompt(prompt), m_frame(frame), m_views(views),
      m_interpreter(std::make_unique<CalvexUtil::hbNCFileInterpreter>(specPath, debugSymbolsPath)) {
    settingsFilePath = misc::hbString(platform::GetProgramFolder() + L"CalvexApplicationSample.ini");
}

CCalvexApplicationSampleDoc::~CCalvexApplicationSampleDoc() = default;

bool CCalvexApplicationSampleDoc::OnOpenDocument(const misc::hbString& path) {
    static const wchar_t* const processDefinitions[] = {L"nc", L"txt", L"ostr", L"cl", L"cldata", L"ncl"};
    const std::wstring extension = LowerExtension(path.GetText());
    if (std::find(std::begin(processDefinitions), std::end(processDefinitions), extension) ==
        std::end(processDefinitions))
        return false;
    LoadProcessDefinition(path);
    m_pathName = path;
    m_views.RedrawAll();
    return true;
}

void CCalvexApplicationSampleDoc::LoadProcessDefinition(const misc::hbString& path) {
    ncFilePath = misc::hbString();
    const auto start = std::chrono::system_clock::now();
    loadingProcessDefinition = true;
    bool loaded;
    try {
        loaded = m_interpreter->ParseFile(path.GetText(), gougeThreshold, excessThreshold, false);
    } catch (const CalvexUtil::hbNCFileInterpreter::SyntaxErrorException&) {
        loaded = m_interpreter->ParseFile(path.GetText(), gougeThreshold, excessThreshold, true);
    }
    loadingProcessDefinition = false;
    if (!loaded) {
        const misc::hbString text(L"ERROR: Process definition " + path.GetText() + L" could not be loaded.");
        m_frame.SetStatusText(text);
        m_prompt.Show({text, {}, hbPromptButtons::Ok, hbPromptIcon::Error, false});
        return;
    }
    ncFilePath = path;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now() - start);
    const std::wstring text = L"Process definition \"" + path.GetText() + L"\" with " +
                              std::to_wstring(m_interpreter->moves.size()) + L" lines in " +
                              std::to_wstring(seconds.count()) + L"s successfuly loaded.";
    m_frame.SetStatusText(misc::hbString(text));
    std::fprintf(stderr, "ZPS: %s\n", misc::WideToNarrow(text).c_str());
}

void CCalvexApplicationSampleDoc::Report(const misc::hbString& text) {
    const hbPromptAnswer answer =
        m_prompt.Show({text, {}, hbPromptButtons::OkCancel, hbPromptIcon::Exclamation, false});
    if (answer == hbPromptAnswer::Ok)
        m_frame.PostClose();
    if (m_frame.HasMainWindow())
        m_frame.SetStatusText(text);
}

misc::hbString CCalvexApplicationSampleDoc::NumberedText(const misc::hbException& exception) {
    const std::wstring number = std::to_wstring(exception.GetCode());
    // A copy of the pointer is held while the text is looked up; a document without an
    // application (tests, tools) has no message library.
    misc::hbAutoPointer<misc::hbResourceDll> messages;
    if (GetApplication())
        messages = GetAppData().resourceDll;
    if (messages) {
        // A number the library does not know makes it raise its not-found error; the report
        // then shows the untranslated text, so that no error leaves a report box.
        std::optional<misc::hbString> translated;
        try {
            translated = messages->GetMessageText(static_cast<uint32_t>(exception.GetCode()),
                                                  misc::hbString(L"exceptions"));
        } catch (const misc::hbException&) {
        }
        if (translated)
            return misc::hbString(L"A translatable exception occured in Calvec Application Sample:\n\n" + number +
                                  L": " + translated->GetText() + L"\n\nQuit application?");
    }
    return misc::hbString(L"An exception occured in Calvec Application Sample:\n\n" + number + L": " +
                          exception.GetMessage().GetText() + L"\n\nQuit application?");
}

void CCalvexApplicationSampleDoc::ReportException(const misc::hbException& exception) {
    if (exception.GetCode() == 0)
        Report(Format(kReportText, exception.GetMessage().GetText()));
    else
        Report(NumberedText(exception));
}

void CCalvexApplicationSampleDoc::ReportParserException(const misc::hbException& exception) {
    Report(NumberedText(exception));
}

void CCalvexApplicationSampleDoc::ReportStdException(const std::exception& exception) {
    Report(Format(kReportText, misc::NarrowToWide(exception.what(), -1)));
}

void CCalvexApplicationSampleDoc::ReportUnknownException() {
    Report(misc::hbString(L"UNKNOWN EXCEPTION occured in Calvec Application Sample.\nQuit application?"));
}
