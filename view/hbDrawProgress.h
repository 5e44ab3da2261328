#pragma once
// hbDrawProgress: the progress dialog the view registers with the engine while the engine
// prepares the stock pass of a frame (it can take long after many moves). The dialog shows
// itself only after its delay, counted from ResetTimers; Cancel sets the handler's abort flag.
//
// hbSilentDrawProgress is the dialog without a window: it keeps the abort flag and never
// shows; the program uses it until the progress dialog of the simulation is there, the tests
// use it to abort a draw from the engine's side.
#include "engine/api/hbMotraxCalvexProgressHandler.h"

class hbDrawProgress {
public:
    virtual ~hbDrawProgress() = default;
    // The dialog's window exists (Create was called).
    virtual bool HasWindow() const = 0;
    // Makes the dialog's window (a child of the main window) and initialises it.
    virtual void Create() = 0;
    // The handler the engine receives; its SetTitle titles the dialog, IsAborted and
    // SetAborted read and clear the abort flag.
    virtual hbMotraxCalvexProgressHandler& Handler() = 0;
    virtual void SetShowDelay(float milliseconds) = 0;
    // The show delay counts from now.
    virtual void ResetTimers() = 0;
    // Hides the window and clears its shown state.
    virtual void Hide() = 0;
};

class hbSilentDrawProgress : public hbDrawProgress, private hbMotraxCalvexProgressHandler {
public:
    bool HasWindow() const override { return m_created; }
    void Create() override { m_created = true; }
    hbMotraxCalvexProgressHandler& Handler() override { return *this; }
    void SetShowDelay(float milliseconds) override { showDelay = milliseconds; }
    void ResetTimers() override { ++timerResets; }
    void Hide() override { ++hides; }

    // hbMotraxCalvexProgressHandler
    bool IsAborted() override { return aborted; }
    void SetAborted(bool value) override { aborted = value; }
    void SetRange(int32_t) override {}
    int32_t SetPosition(int32_t position) override { return position; }
    void SetOperation(int32_t) override {}
    void SetTitle(const misc::hbString& text) override { title = text; }

    bool aborted = false;
    float showDelay = 0;
    int timerResets = 0;
    int hides = 0;
    misc::hbString title;

private:
    bool m_created = false;
};
