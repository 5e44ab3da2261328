#pragma once
// The instructions that name a mesh file (besides the file stock): targets, stock combine and
// subtract entries, collision meshes, the added collision mesh and the engagement output file.
// The name is kept in UTF-32 exactly as written; the handlers resolve it against the folder of
// the process-definition file (combine and subtract entries stay unresolved until played).
#include "nc/instructions/hbNCInstruction.h"

namespace CalvexUtil {

// TARGETFILE: a target part with its gouge and excess thresholds (millimetres; the given flags
// say whether the statement set them, else the parse's defaults apply) and its colour
// (components in [0, 1] by convention, stored as given).
class hbFileTargetDefInstruction final : public hbNCInstruction, public hbFilenameData {
    HB_NC_INSTRUCTION_KIND(FileTarget)
    HB_NC_INSTRUCTION_GROUP(Target)
    HB_NC_GIVEN_VALUE(float, GougeThreshold, gougeThreshold, -0.1f, gougeThresholdGiven)
    HB_NC_GIVEN_VALUE(float, ExcessThreshold, excessThreshold, 0.1f, excessThresholdGiven)
    HB_NC_VALUE(float, Red, red, 1.0f)
    HB_NC_VALUE(float, Green, green, 0.5f)
    HB_NC_VALUE(float, Blue, blue, 0.5f)
    HB_NC_VALUE(float, Alpha, alpha, 1.0f)
    bool gougeThresholdGiven = false;
    bool excessThresholdGiven = false;
};

// COMBINEFILE: the stock is united with a mesh file at this point of the move list.
class hbFileCombineStockInstruction final : public hbNCInstruction, public hbFilenameData {
    HB_NC_INSTRUCTION_KIND(FileCombineStock)
    HB_NC_INSTRUCTION_GROUP(StockFile)
};

// SUBTRACTFILE: a mesh file is subtracted from the stock at this point of the move list.
class hbFileSubstractStockInstruction final : public hbNCInstruction, public hbFilenameData {
    HB_NC_INSTRUCTION_KIND(FileSubstractStock)
    HB_NC_INSTRUCTION_GROUP(StockFile)
};

// COLLISIONFILE: a fixed collision mesh.
class hbFileCollisionDefInstruction final : public hbNCInstruction, public hbFilenameData {
    HB_NC_INSTRUCTION_KIND(FileCollision)
    HB_NC_INSTRUCTION_GROUP(CollisionMeshes)
};

// ENGAGEMENTOUTPUT: the file to which tool engagement is written.
class hbEngagementOutputFileDefInstruction final : public hbNCInstruction, public hbFilenameData {
    HB_NC_INSTRUCTION_KIND(EngagementOutputFile)
    HB_NC_INSTRUCTION_GROUP(EngagementOutput)
};

// ADDCOLLISIONMESH: the collision mesh that MOVECOLLISIONMESH moves.
class hbAddCollisionMeshInstruction final : public hbNCInstruction, public hbFilenameData {
    HB_NC_INSTRUCTION_KIND(AddCollisionMesh)
    HB_NC_INSTRUCTION_GROUP(CollisionMeshes)
};

} // namespace CalvexUtil
