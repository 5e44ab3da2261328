#pragma once
// The error both box kinds raise when a size is read from an empty box.

namespace cadcam {

// Throws misc::hbException, code 0, "Uninitialized bounding box used".
[[noreturn]] void ThrowUninitializedBoundingBox();

} // namespace cadcam
