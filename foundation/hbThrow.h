#pragma once
// The two throw functions every library calls.
namespace misc {

// Throws misc::hbException, code 0, "Accessing HB_NULL pointer".
[[noreturn]] void ThrowNullPointerAccess();
// Throws misc::hbException, code 0, "Not implemented".
[[noreturn]] void ThrowNotImplemented();

} // namespace misc
