#pragma once
// hbNCProcessDefinition: the interpreted job, everything a process-definition file declares in
// one plain record: the stock, the tools, the move list, the targets, the collision meshes and
// the settings. The file interpreter derives from it and fills it statement by statement; the
// document reads the public members directly and hands them to the simulation engine.
//
// Units: all coordinates, lengths and angles are 32-bit floats in millimetres and degrees; meshes
// read from files are float meshes in millimetres.
//
// Ownership: the record owns its containers; meshes and tools are shared objects held through
// misc::hbAutoPointer, so a holder obtained from the record stays valid after Reset.
//
// Invariants:
// - stockKind names which stock members are valid: File uses stockMesh, Cube only the box,
//   Cylinder the cylinder members, Profile profileStockAxis and profileStockContour. The box
//   (stockBoxMin, stockBoxMax) is the stock's extent for every kind. A later stock statement
//   overwrites stockKind and the box; members of other kinds keep what an earlier one stored.
// - The additive box is separate from the stock, valid with every stock kind, its corners as
//   written (not sorted).
// - spindleModes and toolAddingModes are keyed by the index of the first move to which a value
//   applies (see hbNCMoveSettingMap).
// The record validates nothing else: values are stored as the handlers give them.
#include <cstdint>
#include <deque>
#include <vector>

#include "foundation/files/hbFileName.h"
#include "foundation/hbAutoPointer.h"
#include "geometry/hbTPoint3d.h"
#include "geometry/planar/hb2dContour.h"
#include "mesh/hbTMesh.h"
#include "nc/hbNCMoveRecord.h"
#include "nc/hbNCMoveSettingMap.h"
#include "nc/instructions/hbNCTurningSettings.h"
#include "tools/base/hbTool.h"

namespace CalvexUtil {

// Which stock the job declares (1 is not used).
enum class hbNCStockKind : int32_t { None = 0, File = 2, Cube = 3, Cylinder = 4, Profile = 5 };

using hbNCMeshPointer = misc::hbAutoPointer<cadcam::hbTMesh<float>>;
using hbNCToolPointer = misc::hbAutoPointer<cadcam::hbTool>;

// One TARGETFILE statement: the target part, its deviation thresholds (millimetres; gouge
// below, excess above the part) and its display colour.
struct hbNCTargetRecord {
    hbNCMeshPointer mesh;
    float gougeThreshold = 0;
    float excessThreshold = 0;
    float red = 0;
    float green = 0;
    float blue = 0;
    float alpha = 0;
};

class hbNCProcessDefinition {
public:
    // Everything empty, null, zero or false (the stock box too).
    hbNCProcessDefinition();

    // Empties every list and map and the profile contour, releases the meshes (a mesh or tool
    // is deleted with its last holder) and sets every other member to 0 or false, except the
    // eccentric spindle axis (position and direction), which keeps its values.
    void Reset();

    // The target operations, all by the same rule: with no targets the default (-1 for the
    // thresholds, 0 for the colour, a null mesh) whatever idx is; idx -1 is the first target;
    // 0 <= idx < number of targets that target; any other idx raises misc::hbException code 0,
    // "<operation> - Could not get target <what> with idx: " followed by idx.
    float GetTargetGougeTreshold(int32_t idx) const;
    float GetTargetExcessTreshold(int32_t idx) const;
    float GetTargetColorRed(int32_t idx) const;
    float GetTargetColorGreen(int32_t idx) const;
    float GetTargetColorBlue(int32_t idx) const;
    float GetTargetColorAlpha(int32_t idx) const;
    // A new holder of the target's mesh.
    hbNCMeshPointer GetTargetMesh(int32_t idx) const;

    // A new holder of the added collision mesh (null when none).
    hbNCMeshPointer GetAddedCollisionMesh() const { return addedCollisionMesh; }

    std::deque<hbNCMoveRecord> moves;              // the move list in file order
    std::vector<hbNCToolPointer> tools;            // in statement order; a move's toolIndex indexes it
    hbNCMeshPointer stockMesh;                     // STOCKFILE
    std::vector<hbNCMeshPointer> collisionMeshes;  // COLLISIONFILE, in order
    hbNCStockKind stockKind = hbNCStockKind::None;
    hbNCTurningRotaryAxis profileStockAxis = hbNCTurningRotaryAxis::X;
    cadcam::hb2dContour<float> profileStockContour;  // STOCKPROFILE: lines and arcs in order
    float cylinderHeight = 0;
    float cylinderRadius = 0;
    cadcam::hbTPoint3d<float> cylinderBase;
    cadcam::hbTPoint3d<float> cylinderAxis;
    cadcam::hbTPoint3d<float> stockBoxMin;
    cadcam::hbTPoint3d<float> stockBoxMax;
    hbNCTurningRotaryAxis turningRotaryAxis = hbNCTurningRotaryAxis::X;
    hbNCMoveSettingMap<hbNCTurningSpindleMode> spindleModes;  // SETTURNINGSPINDLEMODE
    hbNCMoveSettingMap<bool> toolAddingModes;                 // GENERICTOOL adding flags
    bool engagementOutput = false;
    misc::hbFileName engagementOutputFile;         // resolved against the file's folder
    float engagementPrecision = 0;
    bool maxMoveLengthGiven = false;
    float maxMoveLength = 0;
    std::vector<hbNCTargetRecord> targets;         // TARGETFILE, in order
    float collisionMeshSafety = 0;
    cadcam::hbTPoint3d<float> wirePlanesNormal;
    float wirePlanesPosition1 = 0;
    float wirePlanesPosition2 = 0;
    hbNCMeshPointer addedCollisionMesh;            // the last ADDCOLLISIONMESH
    bool eccentricSpindleOn = false;
    cadcam::hbTPoint3d<float> eccentricAxisPosition;   // kept by Reset
    cadcam::hbTPoint3d<float> eccentricAxisDirection;  // kept by Reset
    cadcam::hbTPoint3d<float> additiveBoxCorner1;      // ADDITIVEBOX bottom-left, as written
    cadcam::hbTPoint3d<float> additiveBoxCorner2;      // ADDITIVEBOX upper-right, as written
};

} // namespace CalvexUtil
