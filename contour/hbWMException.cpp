/*
 * Builds the adapter's exception, choosing the text from the numeric code.
 */
#include "contour/hbWMException.h"

namespace {

// Code 0 has no case of its own and takes the default text.
const wchar_t* WMMessage(int32_t code) {
    switch (code) {
    case 1:
        return L"Index out of range in WMAdapter";
    case 2:
        return L"Negative Polynom degree";
    case 7051:
        return L"Division by zero in polynom";
    case 7052:
        return L"Different dimmensions of input data in Approx";
    case hbWMTriangulationErrorCode:
        return L"Contour triangulation error";
    default:
        return L"Unknown exception.";
    }
}

} // namespace

hbWMException::hbWMException(int32_t code, const misc::hbException* previous)
    : misc::hbException(code, L"Unknown exception.", previous) {
    // The base is constructed with a general text, which is replaced here by the one for the code.
    SetMessage(WMMessage(code));
}
