#pragma once
// calvex::ThrowEngineError: the engine's errors are misc::hbException with code 0 and a
// message that says what was wrong and where (UTF-8 in, wide text in the exception).
#include <string>

namespace calvex {

[[noreturn]] void ThrowEngineError(const std::string& message);

} // namespace calvex
