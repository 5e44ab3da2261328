/*
 * Gives the engine's errors one way out: the null, range and not-available helpers all end in
 * ThrowCalvexError, which joins the number's listed text and the caller's detail into one
 * exception.
 */
#include "engine/calvex/hbkCalvexErrors.h"

#include "engine/calvex/hbkCalvexMessages.h"
#include "engine/hbkNumberText.h"
#include "foundation/hbException.h"
#include "foundation/hbString.h"

namespace calvex {

void ThrowCalvexError(int32_t number, const std::string& detail) {
    const char* text = FindCalvexMessage(number);
    // A number without a listed text still throws and keeps its number; only the wording is
    // generic.
    std::string message = text ? text : "Unknown engine error";
    if (!detail.empty())
        message += ": " + detail;
    throw misc::hbException(number, misc::hbString(message));
}

void ThrowNotAvailable(const char* operation) { ThrowCalvexError(kErrorNotAvailable, operation); }

// The text of what is built by the caller before the call, so it costs time even when valid is
// true.
void CheckValue(bool valid, const char* operation, const std::string& what) {
    if (!valid)
        ThrowCalvexError(kErrorValueOutOfRange, std::string(operation) + ": " + what);
}

void CheckNotNull(const void* pointer, const char* operation, const char* argument) {
    if (!pointer)
        ThrowCalvexError(kErrorNullArgument, std::string(operation) + ": " + argument + " is null");
}

std::string PoseText(const hbkMovePose& pose) {
    std::string text = "position ";
    text += VectorText(pose.position[0], pose.position[1], pose.position[2]);
    text += ", orientation (";
    for (int i = 0; i < 4; ++i) {
        text += NumberText(pose.orientation[i]);
        text += i < 3 ? ", " : ")";
    }
    return text;
}

} // namespace calvex
