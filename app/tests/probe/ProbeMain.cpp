// hbApplicationProbe: the program's wx application with a scripted prompt, for the GUI tests.
// Every box is written to standard output as "BOX: <text>" (line ends as "|") and answered
// with the answer named by HB_PROBE_ANSWER ("ok", the default, or "cancel"). The engine
// libraries are looked for in HB_PROBE_LIBRARY_FOLDER (ending with '/'; default: beside the
// probe). Once start-up has finished, "STARTED engine=<yes|no> file=<open process definition>"
// is written and a close is posted to the main window; "EXIT engine=<yes|no>" ends the run.
#include <cstdio>
#include <cstdlib>

#include <wx/app.h>

#include "app/wx/hbMainFrame.h"
#include "app/wx/hbWxApplication.h"
#include "foundation/hbTextConversion.h"

namespace {

class PrintingPrompt : public hbPrompt {
public:
    hbPromptAnswer Show(const hbPromptRequest& request) override {
        std::string text = misc::WideToNarrow(request.text.GetText());
        for (char& c : text)
            if (c == '\n')
                c = '|';
        std::printf("BOX: %s\n", text.c_str());
        std::fflush(stdout);
        const char* answer = std::getenv("HB_PROBE_ANSWER");
        return answer && std::string(answer) == "cancel" ? hbPromptAnswer::Cancel : hbPromptAnswer::Ok;
    }
};

class ProbeApplication : public hbWxApplication {
protected:
    std::unique_ptr<hbPrompt> MakePrompt() override { return std::make_unique<PrintingPrompt>(); }
    std::wstring LibraryFolder() override {
        const char* folder = std::getenv("HB_PROBE_LIBRARY_FOLDER");
        return folder ? misc::NarrowToWide(folder, -1) : std::wstring();
    }
    void OnStartedUp() override {
        std::printf("STARTED engine=%s file=%s\n", GetCore()->GetEngine() ? "yes" : "no",
                    misc::WideToNarrow(GetCore()->GetDocument()->ncFilePath.GetText()).c_str());
        std::fflush(stdout);
        if (GetFrame())
            GetFrame()->PostClose();
    }
    int OnExit() override {
        std::printf("EXIT engine=%s\n", GetCore() && GetCore()->GetEngine() ? "yes" : "no");
        std::fflush(stdout);
        return hbWxApplication::OnExit();
    }
};

} // namespace

wxIMPLEMENT_APP_NO_MAIN(ProbeApplication);

int main(int argc, char** argv) {
    // A failed wx assertion would open a modal box that nobody answers: end the run instead.
    wxSetAssertHandler([](const wxString& file, int line, const wxString& function, const wxString& condition,
                          const wxString& message) {
        std::fprintf(stderr, "wx assertion failed: %s:%d %s: %s %s\n", file.utf8_str().data(), line,
                     function.utf8_str().data(), condition.utf8_str().data(), message.utf8_str().data());
        std::abort();
    });
    return wxEntry(argc, argv);
}
