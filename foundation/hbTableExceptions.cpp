/*
 * Numbered exceptions that look up their own text by code. The base receives "Unknown error."
 * first, so a lookup that returns null leaves that text standing.
 */
#include "foundation/hbcadcamException.h"
#include "foundation/hbErrorTables.h"
#include "foundation/hbmiscException.h"

hbmiscException::hbmiscException(int32_t code, const misc::hbException* previous)
    : misc::hbException(code, L"Unknown error.", previous) {
    if (const wchar_t* text = misc::FindMiscMessage(code))
        SetMessage(text);
}

hbcadcamException::hbcadcamException(int32_t code, const misc::hbException* previous)
    : misc::hbException(code, L"Unknown error.", previous) {
    if (const wchar_t* text = misc::FindCadcamMessage(code))
        SetMessage(text);
}
