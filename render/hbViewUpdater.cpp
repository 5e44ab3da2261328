/*
 * Runs a polling thread that requests repaints while the refine regions are outdated, and
 * recomputes those regions during a paint once the view has rested. The two sides meet in the
 * shared Impl: GetRefineBoxes sets boxesOutdated and lastChange on a view change, the thread reads
 * them and calls Redraw, and the resulting paint clears the flag. Start first ends any earlier
 * thread through Stop, which also hands over an exception the thread left behind. Joining and
 * Redraw happen with the lock released, because the other side needs it to make progress.
 */
#include "render/hbViewUpdater.h"

#include <exception>
#include <string>
#include <utility>

#include "foundation/hbException.h"
#include "render/hbDepthImage.h"
#include "render/hbGLDiagnostic.h"
#include "render/hbRefineBoxes.h"
#include "render/hbViewUpdaterImpl.h"

namespace CalvexUtil::hbRefineHelpers {
namespace {

using Clock = ViewUpdater::Impl::Clock;

constexpr std::chrono::milliseconds kTick(10);
constexpr std::chrono::milliseconds kPauseAfterRedraw(100);

// Reads lastChange and interval, so the caller has to hold the lock.
bool HasRested(const ViewUpdater::Impl& impl) {
    return Clock::now() - impl.lastChange > std::chrono::milliseconds(impl.interval);
}

void WriteDiagnostic(int line, const char* what) {
    WriteGLDiagnosticLine(__FILE__, line, misc::hbString(std::string(what)));
}

// The thread's body. The lock is held only while the state is read; the notifier's Redraw and
// the pauses run without it.
void Loop(ViewUpdater::Impl& impl) {
    std::unique_lock<hbOwnedRecursiveMutex> lock(impl.lock);
    const auto stopRequested = [&impl] { return impl.stopRequest; };
    try {
        for (;;) {
            // The wait gives up the lock while sleeping and returns true when a stop is requested;
            // a plain timeout returns false and goes on to the checks below.
            if (impl.wake.wait_for(lock, kTick, stopRequested))
                return;
            if (!impl.notifier || !impl.boxesOutdated || !HasRested(impl))
                continue;
            // An own share keeps the notifier alive if SetNotifier replaces it while the lock is
            // released.
            misc::hbAutoPointer<RefineNotifier> notifier = impl.notifier;
            lock.unlock();
            notifier->Redraw();
            lock.lock();
            // Gives the requested paint time to run before another request; a stop still ends the
            // pause early.
            if (impl.wake.wait_for(lock, kPauseAfterRedraw, stopRequested))
                return;
        }
    } catch (...) {
        // Redraw throws with the lock released, while threadError has to be written under it.
        if (!lock.owns_lock())
            lock.lock();
        impl.threadError = std::current_exception();
    }
}

// The thread keeps its own copy of the pointer, so impl stays valid here even after the updater
// object is gone.
void RunLoop(const misc::hbAutoPointer<ViewUpdater::Impl>& impl) {
    // Loop keeps every failure for Stop; this is the last guard of the thread.
    try {
        Loop(*impl);
    } catch (...) {
        WriteDiagnostic(__LINE__, "CalvexUtil::hbRefineHelpers::ViewUpdater: the updater thread failed");
    }
}

} // namespace

ViewUpdater::Impl::~Impl() {
    // Only the thread's own last share can find it still joinable (the updater was dropped
    // from inside Redraw); it cannot wait for itself.
    if (thread.joinable()) {
        if (thread.get_id() == std::this_thread::get_id())
            thread.detach();
        else
            thread.join();
    }
}

ViewUpdater::ViewUpdater() : m_impl(new Impl) {}

ViewUpdater::~ViewUpdater() {
    // An exception leaving a destructor would end the program, so whatever Stop raises is written
    // out instead.
    try {
        Stop();
    } catch (const misc::hbException& e) {
        WriteGLDiagnosticLine(__FILE__, __LINE__, e.GetMessage());
    } catch (const std::exception& e) {
        WriteGLDiagnosticLine(__FILE__, __LINE__, misc::hbString(std::string(e.what())));
    } catch (...) {
        WriteDiagnostic(__LINE__, "CalvexUtil::hbRefineHelpers::ViewUpdater: unknown exception from the updater thread");
    }
}

void ViewUpdater::Start(int32_t intervalMilliseconds) {
    Impl& impl = *m_impl;
    if (intervalMilliseconds < 0)
        throw misc::hbException(0, L"CalvexUtil::hbRefineHelpers::ViewUpdater::Start: negative interval " +
                                       std::to_wstring(intervalMilliseconds) + L" ms");
    {
        // Tested before Stop, which on this thread would return without joining; assigning a new
        // thread over a joinable one ends the program.
        std::lock_guard<hbOwnedRecursiveMutex> lock(impl.lock);
        if (impl.thread.joinable() && impl.threadId == std::this_thread::get_id())
            throw misc::hbException(0, L"CalvexUtil::hbRefineHelpers::ViewUpdater::Start: called on the updater's own "
                                       L"thread");
    }
    // If the previous thread left an exception, it is raised here and no new thread is started.
    Stop();

    // Held until threadId is set: the new thread blocks on this lock at the top of Loop, so a Stop
    // called from its first Redraw already finds the right id.
    std::lock_guard<hbOwnedRecursiveMutex> lock(impl.lock);
    impl.interval = intervalMilliseconds;
    // Cleared only once the old thread has been joined; earlier, that thread could miss the
    // request and keep running.
    impl.stopRequest = false;
    impl.running = true;
    impl.boxesOutdated = true;
    impl.lastChange = Clock::now();
    try {
        impl.thread = std::thread(RunLoop, m_impl);
    } catch (...) {
        impl.running = false;
        throw;
    }
    impl.threadId = impl.thread.get_id();
}

void ViewUpdater::Stop() {
    Impl& impl = *m_impl;
    std::thread ending;
    {
        std::lock_guard<hbOwnedRecursiveMutex> lock(impl.lock);
        if (impl.running)
            impl.stopRequest = true;
        impl.wake.notify_all();
        if (impl.thread.joinable() && impl.threadId == std::this_thread::get_id()) {
            // From inside Redraw: the thread ends when Redraw returns; the next Stop or Start on
            // another thread waits for it.
            impl.running = false;
            return;
        }
        // Moved out so that the join runs without the lock, which the thread needs in order to
        // wake, see the request and return.
        ending = std::move(impl.thread);
    }
    if (ending.joinable())
        ending.join();

    std::exception_ptr error;
    {
        std::lock_guard<hbOwnedRecursiveMutex> lock(impl.lock);
        impl.running = false;
        // Taken out of the state as it is read, so one failure is raised once.
        error = std::exchange(impl.threadError, nullptr);
    }
    if (error)
        std::rethrow_exception(error);
}

void ViewUpdater::SetNotifier(const misc::hbAutoPointer<RefineNotifier>& notifier) {
    Impl& impl = *m_impl;
    std::lock_guard<hbOwnedRecursiveMutex> lock(impl.lock);
    // A Redraw already under way finishes on the old notifier; the thread picks up the new one on
    // its next pass.
    impl.notifier = notifier;
}

bool ViewUpdater::IsRunning() const {
    Impl& impl = *m_impl;
    std::lock_guard<hbOwnedRecursiveMutex> lock(impl.lock);
    return impl.running;
}

std::vector<RefineBox> ViewUpdater::GetRefineBoxes(DrawCallback& callback, float resolution) {
    Impl& impl = *m_impl;
    // Drawing through the callback can lead back here on the same thread; returning the stored
    // boxes avoids a capture inside a capture.
    if (impl.lock.IsHeldByThisThread())
        return impl.refineBoxes;
    std::lock_guard<hbOwnedRecursiveMutex> lock(impl.lock);

    ViewSnapshot current;
    current.Capture();
    if (!current.ShowsSameViewAs(impl.snapshot)) {
        impl.snapshot = current;
        impl.boxesOutdated = true;
        impl.lastChange = Clock::now();
    }
    // With an interval of 500 ms and a camera move at time 0, a paint at 200 ms returns the old
    // boxes; one after 500 ms computes new ones if the view is still the same.
    if ((impl.boxesOutdated || resolution != impl.boxResolution) && HasRested(impl)) {
        DepthImage image;
        image.Capture(callback);
        impl.refineBoxes = ComputeRefineBoxes(image, resolution);
        impl.boxResolution = resolution;
        // Cleared last, so a capture or computation that throws leaves the regions outdated and a
        // later paint tries again.
        impl.boxesOutdated = false;
    }
    return impl.refineBoxes;
}

} // namespace CalvexUtil::hbRefineHelpers
