#pragma once
// The view's frames on the GUI thread's stack right now. A frame's stock pass serves window
// events (the draw progress pumps them once a frame takes longer than its delay, the engine's
// reports and boxes do too), and work served there must not free or replace what the frame
// draws with: the window's close (the engine, the document's handlers, the view's context),
// a new job (its set-up replaces the stock handler under the handler's draw). Such work asks
// RunAfterFrames; the end of the outermost frame runs it, in the order asked. The view's
// frame holds an hbFrameScope for its whole life.
#include <functional>

int FrameDepth();

// Runs work now when no frame is on the stack; otherwise once the outermost frame has ended.
// What work refers to must outlive the frames on the stack.
void RunAfterFrames(std::function<void()> work);

class hbFrameScope {
public:
    hbFrameScope();
    // Ends the frame; the outermost runs the work asked meanwhile. An error of that work is
    // written to standard error (a destructor cannot pass it on); the work after it still runs.
    ~hbFrameScope();
    hbFrameScope(const hbFrameScope&) = delete;
    hbFrameScope& operator=(const hbFrameScope&) = delete;
};
