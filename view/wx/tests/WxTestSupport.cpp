/*
 * Starts wx at most once for a test process and lets tests drive dialogs without a user. StartWx
 * decides whether wx can run and keeps its answer for later calls. DispatchUntil then turns the
 * event loop by hand until a condition holds, and ChooseFile waits through it, while PressOk sends
 * the button event straight to the dialog. PointerLock needs no wx and makes processes take turns
 * through a lock file.
 */
#include "view/wx/tests/WxTestSupport.h"

#include <chrono>
#include <filesystem>
#include <cstdlib>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/init.h>
#include <wx/utils.h>

// Memory that GTK and the libraries below it keep until the process ends (libXext: the X
// extension records of the display, made for GTK's file chooser and the GL driver).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libgtk-3.so\nleak:libgdk-3.so\nleak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\nleak:libgio-2.0.so\nleak:libpango-1.0.so\nleak:libpangocairo-1.0.so\n"
           "leak:libpangoft2-1.0.so\nleak:libcairo.so\nleak:libharfbuzz.so\nleak:libX11.so\n"
           "leak:libatk-1.0.so\nleak:libatk-bridge-2.0.so\nleak:libdbus-1.so\nleak:libXext.so\nleak:libwx_gtk3u_core\n"
           "leak:libwx_baseu\nleak:libEGL_mesa.so\nleak:libGLX_mesa.so\nleak:libgallium\nleak:swrast_dri.so\n";
}

namespace CalvexTest {

namespace {

// ADD_FAILURE is not fatal, so the test goes on past the failed assertion and can report more than
// one.
void FailOnAssert(const wxString& file, int line, const wxString& function, const wxString& condition,
                  const wxString& message) {
    ADD_FAILURE() << "wx assertion " << condition.ToStdString() << " in " << function.ToStdString() << " ("
                  << file.ToStdString() << ":" << line << "): " << message.ToStdString();
}

} // namespace

bool StartWx() {
    // The lambda runs on the first call only and its result stays, so a failed start is not tried
    // again.
    static const bool started = [] {
        if (!std::getenv("DISPLAY"))
            return false;
        // A test program whose own main has started wx.
        if (wxTheApp)
            return true;
        // Both variables must be set before wxEntryStart, because GTK reads them while it starts.
        setenv("GDK_BACKEND", "x11", 1);
        setenv("NO_AT_BRIDGE", "1", 1);
        static char name[] = "view_wx_tests";
        static char* argv[] = {name, nullptr};
        int argc = 1;
        wxApp::SetInstance(new wxApp);
        if (!wxEntryStart(argc, argv))
            return false;
        wxSetAssertHandler(FailOnAssert);
        return wxTheApp->CallOnInit();
    }();
    return started;
}

PointerLock::PointerLock() {
    std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    // Display ":99.0" becomes "_99_0", which keeps path separators out of the file name.
    for (char& c : display)
        if (c == ':' || c == '/' || c == '.')
            c = '_';
    const std::filesystem::path path = std::filesystem::temp_directory_path() / ("hb-view-pointer" + display + ".lock");
    m_file = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_file < 0 || ::flock(m_file, LOCK_EX) != 0)
        ADD_FAILURE() << "cannot lock " << path;
}

PointerLock::~PointerLock() {
    if (m_file >= 0)
        ::close(m_file);  // releases the lock
}

bool DispatchUntil(const std::function<bool()>& done, int milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    // done() is asked before the clock, so a condition that already holds gives true even with 0
    // ms.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end || !wxTheApp)
            return false;
        wxTheApp->ProcessPendingEvents();
        wxYield();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

int ChooseFile(wxFileDialog& dialog, const wxString& path) {
    dialog.SetPath(path);
    // The result of the wait is dropped: after a timeout the caller still gets wxID_OK.
    DispatchUntil([&] { return dialog.GetPath() == path; }, 3000);
    return wxID_OK;
}

int PressOk(wxDialog& dialog) {
    // Zero marks a dialog that has not closed. Without the reset, a code left from before would
    // pass for the answer to this press.
    dialog.SetReturnCode(0);
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    ok.SetEventObject(dialog.FindWindow(wxID_OK));
    dialog.GetEventHandler()->ProcessEvent(ok);
    return dialog.GetReturnCode() != 0 ? dialog.GetReturnCode() : wxID_CANCEL;
}

} // namespace CalvexTest

extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
