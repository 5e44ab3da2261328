/*
 * Gives each approximation error its text by looking it up from the code during construction, so
 * the code that throws passes only a number and, if there is one, the earlier exception.
 */
#include "approximation/hbtoolapproximationException.h"

namespace {

const wchar_t* ApproximationMessage(int32_t code) {
    switch (code) {
    case hbInvalidArborProfileCode:
        return L"Invalid Arbor Profile";
    case hbGenericExtrudedToolNotHandledCode:
        return L"Couldn't handle hbGenericExtrudedTool object";
    // The exception still carries an unlisted code unchanged; only its text is generic.
    default:
        return L"Unknown error.";
    }
}

} // namespace

hbtoolapproximationException::hbtoolapproximationException(int32_t code, const misc::hbException* previous)
    : misc::hbException(code, ApproximationMessage(code), previous) {}

void hbtoolapproximationException::CloneShared(misc::hbAutoPointer<hbtoolapproximationException>& out) const {
    out = misc::hbAutoPointer<hbtoolapproximationException>(new hbtoolapproximationException(*this));
}
