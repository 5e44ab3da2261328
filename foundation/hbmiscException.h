#pragma once
// hbmiscException: a numbered error of the foundation library; its text comes from the misc
// table, "Unknown error." for a code the table does not hold.
#include "foundation/hbException.h"

class hbmiscException : public misc::hbException {
public:
    explicit hbmiscException(int32_t code, const misc::hbException* previous = nullptr);
    HB_EXCEPTION_CLASS(hbmiscException)
};
