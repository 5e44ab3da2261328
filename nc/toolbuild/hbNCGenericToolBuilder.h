#pragma once
// The revolved tool of a GENERICTOOL statement, assembled from its parts: an arbor, a holder and
// cutting, non-cutting and shaft pieces, each an inline half-profile or an STL mesh file.
//
// Profiles are half-profiles in millimetres (x the distance from the tool axis, y the height
// along it) turned about the tool axis; meshes are in tool coordinates (tool axis z), read in
// double precision and taken as millimetres.
#include "foundation/hbAutoPointer.h"
#include "foundation/hbString.h"
#include "nc/instructions/hbGenericToolDefInstruction.h"
#include "tools/base/hbTool.h"
#include "tools/shaft/hbToolShaft.h"

namespace CalvexUtil {

// Appends to the end of shaft one cutting (cutting set) or non-cutting part on the revolved
// solid (units 1) of the elements' contour, built as BuildProfileContour builds it; elements
// that give no member append nothing. Errors: those of BuildProfileContour; the shaft is then
// unchanged.
void AppendShaftPart(const hbNCProfileContour& elements, cadcam::hbToolShaft::Shaft& shaft, bool cutting);

// A new cadcam::hbGenericRevolvedTool in millimetres (units 1). The parts are taken in the
// instruction's part order:
//   - arbor, holder: the inline contour (possibly empty) or the mesh of the file;
//   - cutting: an inline piece through AppendShaftPart as a cutting part, a file as a cutting
//     part on the mesh;
//   - non-cutting: the same as non-cutting parts;
//   - shaft: an inline piece as a cutting part, a file as a non-cutting part.
// The shaft lists its pieces in that order. Holder and arbor are on a mesh solid when their
// file was read, else on the revolved solid of their contour. File names are resolved against
// folder (relative names) with '\' or '/' as separators, and read with normals from the
// corners and without welding.
// Errors pass through unchanged and no tool is returned: "Unknown error." and the arc range
// errors of the inline contours, the STL reader's errors for a missing or malformed file, the
// file-name conversion error, and the solid, part and tool checks (holder and arbor profile
// validation of the tool constructor among them).
misc::hbAutoPointer<cadcam::hbTool> BuildGenericTool(const hbGenericToolDefInstruction& instruction,
                                                     const misc::hbString& folder);

} // namespace CalvexUtil
