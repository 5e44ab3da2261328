#pragma once
// hbtoolapproximationException: the error of the tool profile approximations. Its message comes
// from the code:
//   2145 "Invalid Arbor Profile"
//   2176 "Couldn't handle hbGenericExtrudedTool object" (a generic extruded tool handed to the
//        revolved tool mesh creation)
//   any other code "Unknown error."
#include <cstdint>

#include "foundation/hbAutoPointer.h"
#include "foundation/hbException.h"

inline constexpr int32_t hbInvalidArborProfileCode = 2145;
inline constexpr int32_t hbGenericExtrudedToolNotHandledCode = 2176;

class hbtoolapproximationException : public misc::hbException {
public:
    // previous may be null; it is copied into the history.
    explicit hbtoolapproximationException(int32_t code, const misc::hbException* previous = nullptr);

    HB_EXCEPTION_CLASS(hbtoolapproximationException)

    // Stores a new copy, owned by out; whatever out held before is released.
    virtual void CloneShared(misc::hbAutoPointer<hbtoolapproximationException>& out) const;
};
