#pragma once
// The engine's numbered errors and their texts, shared by the engine library (which raises
// them) and its message library libhbCalvexExceptions_res.so (which the program reads to
// show them, section "exceptions"). The engine's own numbers are 20001 to 20999.
//
// A raised error carries its number and its text followed by ": " and what the engine was
// doing and with which value, for example
// "This capability of the engine is not available yet: hbMotraxCalvex::SaveSimulation".
#include <cstdint>
#include <iterator>

#include "engine/hbkEngineError.h"

namespace calvex {

constexpr int32_t kCalvexErrorFirst = 20001;
constexpr int32_t kCalvexErrorLast = 20999;

constexpr int32_t kErrorNotAvailable = 20001;
// the core's refusals (engine/hbkEngineError.h) carry this number and text too
constexpr int32_t kErrorValueOutOfRange = kEngineRefusalCode;
constexpr int32_t kErrorNullArgument = 20003;
constexpr int32_t kErrorUnknownHandle = 20004;
constexpr int32_t kErrorBadFile = 20005;
constexpr int32_t kErrorFileAccess = 20006;
constexpr int32_t kErrorNotRefinable = 20007;

constexpr char kCalvexMessageSection[] = "exceptions";

struct hbkCalvexMessage {
    int32_t number;
    const char* text;  // ASCII
};

inline constexpr hbkCalvexMessage kCalvexMessages[] = {
    {kErrorNotAvailable, "This capability of the engine is not available yet"},
    {kErrorValueOutOfRange, kEngineRefusalText},
    {kErrorNullArgument, "A pointer the engine needs is null"},
    {kErrorUnknownHandle, "The engine holds no object of this handle"},
    {kErrorBadFile, "The file is not an engine file this engine can read, or it is damaged"},
    {kErrorFileAccess, "The engine could not read or write a file"},
    {kErrorNotRefinable, "The stock cannot be refined: its history cannot be simulated again at a finer pitch"},
};

// The text of a number, or null.
constexpr const char* FindCalvexMessage(int32_t number) {
    for (const hbkCalvexMessage& message : kCalvexMessages)
        if (message.number == number)
            return message.text;
    return nullptr;
}

constexpr bool AreCalvexMessagesValid() {
    for (const hbkCalvexMessage& message : kCalvexMessages) {
        if (message.number < kCalvexErrorFirst || message.number > kCalvexErrorLast)
            return false;
        for (const char* c = message.text; *c; ++c)
            if (static_cast<unsigned char>(*c) >= 0x80)
                return false;
    }
    for (auto a = std::begin(kCalvexMessages); a != std::end(kCalvexMessages); ++a)
        for (auto b = a + 1; b != std::end(kCalvexMessages); ++b)
            if (a->number == b->number)
                return false;
    return true;
}
static_assert(AreCalvexMessagesValid(), "engine messages: numbers unique and in range, texts ASCII");

} // namespace calvex
