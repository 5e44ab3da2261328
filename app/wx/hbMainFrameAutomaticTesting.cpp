// Automatic testing from the program's window: the list chosen in an open-file dialog over the
// main frame, each file opened as File Open does, the view's scene drawn once, then the main
// frame's Play or Fast, which return when the simulation has ended (app/hbAutomaticTesting.h).
#include <wx/filedlg.h>

#include "app/hbApplication.h"
#include "app/hbAutomaticTesting.h"
#include "app/hbRunGuarded.h"
#include "app/wx/hbMainFrame.h"

namespace {

constexpr wchar_t kListFilter[] = L"Calvex Automatic Testing Files (*.txt)|*.txt|All Files (*.*)|*.*";

class hbFrameTestingHost : public hbAutomaticTestingHost {
public:
    explicit hbFrameTestingHost(hbMainFrame& frame) : m_frame(frame) {}
    std::wstring ChooseListFile() override {
        wxFileDialog dialog(&m_frame, wxFileSelectorPromptStr, wxEmptyString, L"*.txt", kListFilter,
                            wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        return dialog.ShowModal() == wxID_OK ? dialog.GetPath().ToStdWstring() : std::wstring();
    }
    void OpenFile(const std::wstring& path) override { m_frame.OpenFile(misc::hbString(path)); }
    void DrawScene() override { m_frame.DrawNow(); }
    void Play() override { m_frame.GetRun().OnPlay(); }
    void Fast() override { m_frame.GetRun().OnFast(); }
    double TimerSeconds() override { return m_frame.GetRun().GetTimerSeconds(); }

private:
    hbMainFrame& m_frame;
};

} // namespace

void hbMainFrame::RunAutomaticTesting() {
    CCalvexApplicationSampleDoc* document = m_application.GetDocument();
    hbMotraxCalvex* engine = m_application.GetEngine();
    hbMessagePump* pump = m_application.GetMessagePump();
    if (!document || !engine || !pump)
        return;
    RunGuarded(&m_application, [&] {
        hbFrameTestingHost host(*this);
        AutomaticTesting(*document, *engine, host, m_application.GetPrompt(), *pump);
    });
}
