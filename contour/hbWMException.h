#pragma once
// hbWMException: the error of the Wild Magic adapter (WMAdapter). Its message comes from the
// code:
//      0 "Unknown exception."
//      1 "Index out of range in WMAdapter"
//      2 "Negative Polynom degree"
//   7051 "Division by zero in polynom"
//   7052 "Different dimmensions of input data in Approx"
//   7053 "Contour triangulation error"
//   any other code "Unknown exception."
// The adapter raises 7053 when a cap cannot be triangulated, with the reason as its previous
// error.
#include <cstdint>

#include "foundation/hbException.h"

inline constexpr int32_t hbWMTriangulationErrorCode = 7053;

class hbWMException : public misc::hbException {
public:
    // previous may be null; it is copied into the history.
    explicit hbWMException(int32_t code, const misc::hbException* previous = nullptr);

    HB_EXCEPTION_CLASS(hbWMException)
};
