#pragma once
// cadcam::MeshToolPart: the double mesh of one tool part (holder, arbor, cutting or non-cutting
// part), made by the tool-part mesh creator from the part's solid definition. The generic,
// extruded and sawing tool mesh creators use it for every part they do not build themselves.
//
// The part's solid is pulled profileTolerance inside its outline and polygonized with the
// chord tolerance (both lengths in the solid's units); a mesh solid is copied as it is. The
// mesh comes in the units the part creator gives it (the solid's).
// Errors: a part without a solid raises "Accessing HB_NULL pointer"; the tool-part mesh
// creator's errors (2030 and 3414 for the turning solids, 2177, offsetting and revolving)
// pass through.
#include "mesh/hbTMesh.h"
#include "tools/parts/hbToolPartDefinition.h"
#include "toolmesh/hbToolMeshBase.h"

namespace cadcam {

struct hbToolPartMesh {
    hbTMesh<double> mesh;
    // The tool-part mesh creator's IsGenerated: false for a mesh solid.
    bool generated;
};

hbToolPartMesh MeshToolPart(const hbToolPartDefinition<double>& part, double profileTolerance, double tolerance,
                            const hbToolMeshExtraDataPointer& extraData);

} // namespace cadcam
