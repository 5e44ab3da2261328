#pragma once
// hbcadcamException: a numbered error of the geometry, tool, mesh and contour libraries; its
// text comes from the cadcam table, "Unknown error." for a code the table does not hold.
#include "foundation/hbException.h"

class hbcadcamException : public misc::hbException {
public:
    explicit hbcadcamException(int32_t code, const misc::hbException* previous = nullptr);
    HB_EXCEPTION_CLASS(hbcadcamException)
};
