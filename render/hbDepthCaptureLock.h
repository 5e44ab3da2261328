#pragma once
// The process-wide recursive lock that serialises depth captures and view snapshots
// (DepthImage::Capture, ViewSnapshot::Capture).
#include <mutex>

namespace CalvexUtil::hbRefineHelpers {

std::recursive_mutex& GetDepthCaptureLock();

} // namespace CalvexUtil::hbRefineHelpers
