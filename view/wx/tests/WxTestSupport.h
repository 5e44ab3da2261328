#pragma once
// The wx tests of the view: wx is started once per process (a plain wxApp); without a display
// the tests are skipped (scripts/test runs them under Xvfb). A wx assertion fails the test.
#include <gtest/gtest.h>

#include <functional>

#include <wx/filedlg.h>
#include <wx/testing.h>

namespace CalvexTest {

// False without a display, or when wx cannot start. When the test program has started wx
// itself (its own main), that application is used.
bool StartWx();

// Handles the waiting events until done() holds or the time (ms) is up; true when done.
bool DispatchUntil(const std::function<bool()>& done, int milliseconds = 3000);

// Held by a test that moves the real pointer (wxUIActionSimulator): the tests of a run share
// one display and its pointer, and ctest runs them in parallel processes. An advisory lock on a
// file named after the display, released when the holder goes.
class PointerLock {
public:
    PointerLock();
    ~PointerLock();
    PointerLock(const PointerLock&) = delete;
    PointerLock& operator=(const PointerLock&) = delete;

private:
    int m_file = -1;
};

// The expectation of wxTEST_DIALOG for a dialog of type T whose ShowModal is intercepted: act
// works on the dialog (which is not really modal then) and its result is what ShowModal
// returns.
template <class T>
class ExpectModalDoing : public wxExpectModalBase<T, ExpectModalDoing<T>> {
public:
    explicit ExpectModalDoing(std::function<int(T&)> act) : m_act(std::move(act)) {}

protected:
    int OnInvoked(T* dialog) const override { return m_act(*dialog); }

private:
    std::function<int(T&)> m_act;
};

// Presses OK of a dialog whose ShowModal is intercepted; the code it closed with (its return
// code), or wxID_CANCEL when OK left it open.
int PressOk(wxDialog& dialog);

// Answers an open-file dialog whose ShowModal is intercepted with path and OK. GTK's chooser
// takes a file name only once it has read the file's folder, which it does in the background:
// the events are served until the dialog reports path (at most 3 s).
int ChooseFile(wxFileDialog& dialog, const wxString& path);

class WxTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!StartWx())
            GTEST_SKIP() << "no display (scripts/test runs the tests under Xvfb)";
    }
};

} // namespace CalvexTest
