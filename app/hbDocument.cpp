#include "app/hbDocument.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cwctype>
#include <optional>

#include "app/hbApplication.h"
#include "foundation/hbTextConversion.h"
#include "platform/hbProgramFolder.h"

namespace {

constexpr wchar_t kReportText[] = L"An exception occured in Calvec Application Sample:\n\n%ls\n\nQuit application?";

misc::hbString Format(const wchar_t* format, const std::wstring& text) {
    const std::wstring f(format);
    const std::size_t at = f.find(L"%ls");
    return misc::hbString(f.substr(0, at) + text + f.substr(at + 3));
}

} // namespace

CCalvexApplicationSampleDoc::CCalvexApplicationSampleDoc(hbPrompt& prompt, hbFrameHost& frame, hbViewHost& views,
                                                         const misc::hbString& specPath,
                                                         const misc::hbString& debugSymbolsPath)
    : m_prompt(prompt), m_frame(frame), m_views(views),
      m_interpreter(std::make_unique<NCInterpreter>(*this, specPath, debugSymbolsPath)) {
    settingsFilePath = misc::hbString(platform::GetProgramFolder() + L"CalvexApplicationSample.ini");
    ConstructState(specPath);
    PrepareTextures();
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
