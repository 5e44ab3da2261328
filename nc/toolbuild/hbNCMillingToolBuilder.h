#pragma once
// The milling tool of a TOOL statement: diameter, corner radius and flute length, optionally a
// shoulder length and a top diameter, in millimetres.
#include "foundation/hbAutoPointer.h"
#include "nc/instructions/hbToolDefInstructions.h"
#include "tools/base/hbTool.h"

namespace CalvexUtil {

// A new typed revolved tool in millimetres (units 1) on a plain cylindrical holder and arbor
// sized from h = diameter + top diameter (holder: diameter 2h, length 4h; arbor: diameter h,
// length h). Flute length = height; shoulder length = the shoulder height when given, else
// the height; top diameter = the given one, else 0. The kind, decided in this order:
//   - top diameter > 0: a taper mill whose taper angle (degrees) is
//     asin(a / sqrt(a^2 + height^2)) with a = top diameter / 2, and whose corner-radius type is
//     1 (the corner radius) when diameter > 2 (corner radius + 1e-6), else 2 (ball end) when
//     the corner radius is not 0, else 0;
//   - diameter > 2 corner radius: a bull mill with the corner radius (0 included);
//   - corner radius > 0 (so at least half the diameter): a spherical mill of ball radius
//     diameter / 2.
// The arithmetic on the statement's values is done in single precision, as they were given.
// Errors: a diameter not above 0 (or not a number) raises misc::hbException code 0
// "Radius of cutter is <= 0. Can't create tool!"; a corner radius that is not a number (no
// kind fits it) raises misc::hbException code 0 "Corner radius of cutter is not a number.
// Can't create tool!"; the tool constructors' checks pass through unchanged. Nothing is
// returned on failure.
misc::hbAutoPointer<cadcam::hbTool> BuildBasicTool(const hbBasicToolDefInstruction& instruction);

} // namespace CalvexUtil
