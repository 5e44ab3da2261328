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

// The report boxes: a heading, the message, the question.
constexpr wchar_t kHeading[] = L"An exception occured in Calvec Application Sample:\n\n";
constexpr wchar_t kTranslatedHeading[] = L"A translatable exception occured in Calvec Application Sample:\n\n";
constexpr wchar_t kQuitTail[] = L"\n\nQuit application?";

// The lines of text joined by blanks.
std::wstring OneLine(const std::wstring& text) {
    std::wstring line;
    for (const wchar_t c : text)
        line += (c == L'\n' || c == L'\r') ? L' ' : c;
    return line;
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

void CCalvexApplicationSampleDoc::Report(const std::wstring& heading, std::wstring message, const std::wstring& tail) {
    // A move's error names the move (numbered from 0, as the status bar counts them).
    if (reportedMove >= 0)
        message += L" (move " + std::to_wstring(reportedMove) + L")";
    const hbPromptAnswer answer = m_prompt.Show(
        {misc::hbString(heading + message + tail), {}, hbPromptButtons::OkCancel, hbPromptIcon::Exclamation, false});
    if (answer == hbPromptAnswer::Ok)
        m_frame.PostClose();
    // The status bar shows one line: the message itself, not the box's heading.
    if (m_frame.HasMainWindow())
        m_frame.SetStatusText(misc::hbString(L"Error: " + OneLine(message)));
}

std::wstring CCalvexApplicationSampleDoc::NumberedMessage(const misc::hbException& exception, bool& translated) {
    const std::wstring number = std::to_wstring(exception.GetCode());
    translated = false;
    // A copy of the pointer is held while the text is looked up; a document without an
    // application (tests, tools) has no message library.
    misc::hbAutoPointer<misc::hbResourceDll> messages;
    if (GetApplication())
        messages = GetAppData().resourceDll;
    if (messages) {
        // A number the library does not know makes it raise its not-found error; the report
        // then shows the untranslated text, so that no error leaves a report box.
        std::optional<misc::hbString> text;
        try {
            text = messages->GetMessageText(static_cast<uint32_t>(exception.GetCode()), misc::hbString(L"exceptions"));
        } catch (const misc::hbException&) {
        }
        if (text) {
            translated = true;
            return number + L": " + text->GetText();
        }
    }
    return number + L": " + exception.GetMessage().GetText();
}

void CCalvexApplicationSampleDoc::ReportNumbered(const misc::hbException& exception) {
    bool translated = false;
    const std::wstring message = NumberedMessage(exception, translated);
    Report(translated ? kTranslatedHeading : kHeading, message, kQuitTail);
}

void CCalvexApplicationSampleDoc::ReportException(const misc::hbException& exception) {
    if (exception.GetCode() == 0)
        Report(kHeading, exception.GetMessage().GetText(), kQuitTail);
    else
        ReportNumbered(exception);
}

void CCalvexApplicationSampleDoc::ReportParserException(const misc::hbException& exception) {
    ReportNumbered(exception);
}

void CCalvexApplicationSampleDoc::ReportStdException(const std::exception& exception) {
    Report(kHeading, misc::NarrowToWide(exception.what(), -1), kQuitTail);
}

void CCalvexApplicationSampleDoc::RunReportingAllErrors(const std::function<void()>& work) {
    try {
        work();
    } catch (const misc::hbException& exception) {
        ReportException(exception);
    } catch (const std::exception& exception) {
        ReportStdException(exception);
    } catch (...) {
        ReportUnknownException();
    }
}

void CCalvexApplicationSampleDoc::ReportUnknownException() {
    Report(L"", L"UNKNOWN EXCEPTION occured in Calvec Application Sample.", L"\nQuit application?");
}
