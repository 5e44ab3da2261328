#pragma once
// Raising the engine's numbered errors (numbers and texts in hbkCalvexMessages.h) as
// misc::hbException. detail says which operation and which value, in UTF-8.
#include <cstdint>
#include <string>

#include "engine/api/hbkMovePose.h"
#include "engine/hbkEngineError.h"

namespace calvex {

[[noreturn]] void ThrowCalvexError(int32_t number, const std::string& detail);

// kErrorNotAvailable for the operation ("hbMotraxCalvex::SaveSimulation").
[[noreturn]] void ThrowNotAvailable(const char* operation);

// kErrorValueOutOfRange unless valid: "<operation>: <what>".
void CheckValue(bool valid, const char* operation, const std::string& what);

// kErrorNullArgument when pointer is null: "<operation>: <argument> is null".
void CheckNotNull(const void* pointer, const char* operation, const char* argument);

// "position (x, y, z), orientation (w, x, y, z)" for messages (engine/hbkNumberText.h).
std::string PoseText(const hbkMovePose& pose);

// Runs f, a call into the core, and returns what it returns; a refusal of the core
// (hbkEngineRefusal, already the range error) is raised again naming the operation:
// "<operation>: <the core's text>".
template <class F>
auto NamingOperation(const char* operation, F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (const hbkEngineRefusal& refusal) {
        ThrowCalvexError(kEngineRefusalCode, std::string(operation) + ": " + refusal.Detail());
    }
}

} // namespace calvex
