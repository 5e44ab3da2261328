/*
 * Counts nested frame scopes and queues work asked for while the count is above zero. Both are
 * plain globals without a lock, so all calls must come from one thread.
 */
#include "app/hbFrameDepth.h"

#include <cstdio>
#include <exception>
#include <utility>
#include <vector>

namespace {

int g_frameDepth = 0;
std::vector<std::function<void()>> g_afterFrames;

} // namespace

int FrameDepth() { return g_frameDepth; }

void RunAfterFrames(std::function<void()> work) {
    if (g_frameDepth == 0)
        work();
    else
        g_afterFrames.push_back(std::move(work));
}

hbFrameScope::hbFrameScope() { ++g_frameDepth; }

hbFrameScope::~hbFrameScope() {
    if (--g_frameDepth > 0)
        return;
    // No frame is on the stack any more: work asked while this runs runs at once.
    std::vector<std::function<void()>> work;
    // Running from a local list keeps the loop valid when an item opens a frame of its own and
    // queues more work; that frame's end runs it.
    work.swap(g_afterFrames);
    for (std::function<void()>& next : work) {
        try {
            next();
        } catch (const std::exception& exception) {
            std::fprintf(stderr, "ZPS: work held until the end of a frame failed: %s\n", exception.what());
        } catch (...) {
            std::fputs("ZPS: work held until the end of a frame failed\n", stderr);
        }
    }
}
