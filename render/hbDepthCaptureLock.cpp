/*
 * Provides one shared mutex, created on first use, which its owning thread may lock again.
 */
#include "render/hbDepthCaptureLock.h"

namespace CalvexUtil::hbRefineHelpers {

std::recursive_mutex& GetDepthCaptureLock() {
    static std::recursive_mutex lock;
    return lock;
}

} // namespace CalvexUtil::hbRefineHelpers
