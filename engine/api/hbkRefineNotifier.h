#pragma once
// The notifier through which the engine reports display-mesh refinement
// (hbMotraxCalvex::SetRefineNotifier, shared through misc::hbAutoPointer).
//
// Unlike every other callback, these may be called from the engine's worker threads: an
// implementation must not touch the GUI directly (it hands work to the GUI thread) and must
// not call back into the engine.
namespace CalvexUtil {

class RedrawNotifier {
public:
    virtual ~RedrawNotifier() = default;
    // The display changed; the program should draw again.
    virtual void Redraw() = 0;
};

class RefineNotifier : public RedrawNotifier {
public:
    virtual void RefineStarted() = 0;
    // The refinement ended successfully.
    virtual void RefineFinished() = 0;
    virtual void RefineAborted() = 0;
    // Progress of the running refinement; by default handed to RefineProgressFallback.
    virtual void RefineProgress(float a, float b) { RefineProgressFallback(a, b); }
    virtual void RefineProgressFallback(float, float) {}
};

} // namespace CalvexUtil
