#pragma once
// Raising the engine's numbered errors (numbers and texts in hbkCalvexMessages.h) as
// misc::hbException. detail says which operation and which value, in UTF-8.
#include <cstdint>
#include <string>

namespace calvex {

[[noreturn]] void ThrowCalvexError(int32_t number, const std::string& detail);

// kErrorNotAvailable for the operation ("hbMotraxCalvex::SaveSimulation").
[[noreturn]] void ThrowNotAvailable(const char* operation);

// kErrorValueOutOfRange unless valid: "<operation>: <what>".
void CheckValue(bool valid, const char* operation, const std::string& what);

// kErrorNullArgument when pointer is null: "<operation>: <argument> is null".
void CheckNotNull(const void* pointer, const char* operation, const char* argument);

} // namespace calvex
