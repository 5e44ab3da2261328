#pragma once
// The insert and holder outlines of a typed turning tool, read from the tool's own numbers and
// its holder (lengths in the tool's units, angles in degrees).
//
// GetTurningInsertContour (tool): the insert outline of the tool's kind
// (hbTurningInsertContours.h; the groove kind hbGrooveInsertContour.h; the contour kind a copy
// of the tool's own contour). The diamond, parallelogram, square, triangle and groove kinds
// read the holder's turning solid (hbTurningHolderParameters) for the holder turns. A tool
// that is not one of the ten turning kinds raises misc::hbException code 0
// "cadcam::`anonymous-namespace'::TypeExtrudedToolCuttingPartDefinitionGetter::Default:
// Unsupported hbTypedExtrudedTool tool".
//
// GetTurningHolderContour (tool): the holder outline of the tool's kind
// (hbTurningHolderContours.h) from the holder's turning solid and the insert's numbers; the
// contour kind a copy of the holder's own contour. A tool that is not one of the ten turning
// kinds raises the tool visitor's default error (hbcadcamException 2020).
//
// Both: a holder without a solid raises "Accessing HB_NULL pointer", a holder solid of the
// wrong kind the extractor's error; the builders' errors pass through. A failed call gives
// no outline.
#include "geometry/planar/hb2dContour.h"
#include "tools/base/hbTool.h"
#include "tools/turning/hbGrooveInsertContour.h"

namespace cadcam {

class hbGrooveTurningTool;

hb2dContour<double> GetTurningInsertContour(const hbTool& tool);
hb2dContour<double> GetTurningHolderContour(const hbTool& tool);
// The groove numbers of a groove turning tool, as its insert and holder outlines read them.
hbGrooveInsertParameters GetGrooveInsertParameters(const hbGrooveTurningTool& tool);

} // namespace cadcam
