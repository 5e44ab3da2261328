/*
 * Ties a progress dialog to the engine for the lifetime of one object. The constructor obtains a
 * window, builds the dialog on it and only then hands the engine a raw pointer to the dialog. The
 * destructor goes the opposite way, so the engine lets go of the pointer before its target is
 * destroyed.
 */
#include "app/hbEngineProgressScope.h"

#include "app/hbZpsDiagnostic.h"
#include "foundation/hbTextConversion.h"

namespace {

// Lets the dialog's code run unchanged without a real window. PumpOne returns false, so a loop
// that serves events until none is waiting ends at once.
class HiddenProgressWindow : public hbProgressWindow {
public:
    void SetCancelCallback(std::function<void()>) override {}
    int GetBarWidth() override { return 0; }
    void SetBarRange(int) override {}
    void SetBarPosition(int) override {}
    void SetControlText(int, const misc::hbString&) override {}
    void SetWindowText(const misc::hbString&) override {}
    void ShowWindow(bool) override {}
    void RepaintNow() override {}
    bool Exists() const override { return true; }
    bool PumpOne() override { return false; }
};

} // namespace

std::unique_ptr<hbProgressWindow> CreateProgressWindowOf(hbFrameHost& frame) {
    std::unique_ptr<hbProgressWindow> window = frame.CreateProgressWindow();
    if (!window)
        window = std::make_unique<HiddenProgressWindow>();
    return window;
}

hbEngineProgressScope::hbEngineProgressScope(hbMotraxCalvex& engine, hbFrameHost& frame)
    : m_engine(engine), m_window(CreateProgressWindowOf(frame)) {
    m_progress = std::make_unique<ZPSProgress>(*m_window);
    m_progress->InitDialog();
    m_engine.SetProgressHandler(m_progress.get());
}

hbEngineProgressScope::~hbEngineProgressScope() {
    try {
        m_engine.SetProgressHandler(nullptr);
    } catch (const misc::hbException& exception) {
        WriteZpsDiagnostic(L"removing the progress handler: " + exception.GetFullMessage().GetText());
    } catch (const std::exception& exception) {
        WriteZpsDiagnostic(L"removing the progress handler: " + misc::NarrowToWide(exception.what(), -1));
    } catch (...) {
        WriteZpsDiagnostic(L"removing the progress handler failed");
    }
    // The dialog was built on a reference to the window, so it has to go first.
    m_progress.reset();
    m_window.reset();
}
