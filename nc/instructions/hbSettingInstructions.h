#pragma once
// The setting instructions: turning axis and spindle mode, engagement precision, move length
// and collision-mesh limits, wire planes, the eccentric tool spindle and the additive box.
// Lengths and positions are in millimetres.
#include "geometry/hbTPoint3d.h"
#include "nc/instructions/hbNCInstruction.h"
#include "nc/instructions/hbNCTurningSettings.h"

namespace CalvexUtil {

// SETTURNINGROTARYAXIS
class hbTurningRotaryAxisInstruction final : public hbNCInstruction {
    HB_NC_INSTRUCTION_KIND(TurningRotaryAxis)
    HB_NC_INSTRUCTION_GROUP(TurningAndWire)
    HB_NC_VALUE(hbNCTurningRotaryAxis, Axis, axis, hbNCTurningRotaryAxis::X)
};

// ENGAGEMENTPRECISION
class hbEngagementPrecisionDefInstruction final : public hbNCInstruction {
    HB_NC_INSTRUCTION_KIND(EngagementPrecision)
    HB_NC_INSTRUCTION_GROUP(EngagementOutput)
    HB_NC_VALUE(float, Precision, precision, 0.0f)
};

// SETTURNINGSPINDLEMODE
class hbTurningSpindleModeInstruction final : public hbNCInstruction {
    HB_NC_INSTRUCTION_KIND(TurningSpindleMode)
    HB_NC_INSTRUCTION_GROUP(TurningAndWire)
    HB_NC_VALUE(hbNCTurningSpindleMode, Mode, mode, hbNCTurningSpindleMode::Auto)
};

// MAXMOVELENGTH
class hbMaxMoveLengthInstruction final : public hbNCInstruction {
    HB_NC_INSTRUCTION_KIND(MaxMoveLength)
    HB_NC_INSTRUCTION_GROUP(Limits)
    HB_NC_VALUE(float, MaxMoveLength, maxMoveLength, 0.0f)
};

// COLLISIONMESHSAFETY
class hbCollisionMeshSafetyInstruction final : public hbNCInstruction {
    HB_NC_INSTRUCTION_KIND(CollisionMeshSafety)
    HB_NC_INSTRUCTION_GROUP(Limits)
    HB_NC_VALUE(float, Safety, safety, 0.0f)
};

// WIREPLANES: the normal of the two wire guide planes and their positions along it.
class hbWirePlanesInstruction final : public hbNCInstruction {
    HB_NC_INSTRUCTION_KIND(WirePlanes)
    HB_NC_INSTRUCTION_GROUP(TurningAndWire)
    HB_NC_VALUE(float, NormalX, normalX, 0.0f)
    HB_NC_VALUE(float, NormalY, normalY, 0.0f)
    HB_NC_VALUE(float, NormalZ, normalZ, 0.0f)
    HB_NC_VALUE(float, Position1, position1, 0.0f)
    HB_NC_VALUE(float, Position2, position2, 0.0f)
public:
    // True when none of the five values is NaN (a statement gives numbers, so in practice
    // always true: the values start at 0, not NaN).
    virtual bool IsValid() const;
    cadcam::hbTPoint3d<float> GetNormal() const { return {normalX, normalY, normalZ}; }
};

// ECCENTRICTOOLSPINDLE: ON or OFF, with a point and the direction of the spindle axis.
class hbEccentricToolSpindleModeInstruction final : public hbNCInstruction {
    HB_NC_INSTRUCTION_KIND(EccentricToolSpindleMode)
    HB_NC_INSTRUCTION_GROUP(TurningAndWire)
    HB_NC_VALUE(bool, On, on, false)
    HB_NC_VALUE(float, AxisPositionX, axisPositionX, 0.0f)
    HB_NC_VALUE(float, AxisPositionY, axisPositionY, 0.0f)
    HB_NC_VALUE(float, AxisPositionZ, axisPositionZ, 0.0f)
    HB_NC_VALUE(float, AxisDirectionX, axisDirectionX, 0.0f)
    HB_NC_VALUE(float, AxisDirectionY, axisDirectionY, 0.0f)
    HB_NC_VALUE(float, AxisDirectionZ, axisDirectionZ, 0.0f)
public:
    cadcam::hbTPoint3d<float> GetAxisPosition() const { return {axisPositionX, axisPositionY, axisPositionZ}; }
    cadcam::hbTPoint3d<float> GetAxisDirection() const { return {axisDirectionX, axisDirectionY, axisDirectionZ}; }
};

// ADDITIVEBOX: the region where material may be added, by two corners as written (not sorted).
class hbAdditiveBoxInstruction final : public hbNCInstruction {
    HB_NC_INSTRUCTION_KIND(AdditiveBox)
    HB_NC_INSTRUCTION_GROUP(Limits)
    HB_NC_VALUE(float, BottomLeftX, bottomLeftX, 0.0f)
    HB_NC_VALUE(float, BottomLeftY, bottomLeftY, 0.0f)
    HB_NC_VALUE(float, BottomLeftZ, bottomLeftZ, 0.0f)
    HB_NC_VALUE(float, UpperRightX, upperRightX, 0.0f)
    HB_NC_VALUE(float, UpperRightY, upperRightY, 0.0f)
    HB_NC_VALUE(float, UpperRightZ, upperRightZ, 0.0f)
public:
    cadcam::hbTPoint3d<float> GetBottomLeft() const { return {bottomLeftX, bottomLeftY, bottomLeftZ}; }
    cadcam::hbTPoint3d<float> GetUpperRight() const { return {upperRightX, upperRightY, upperRightZ}; }
};

} // namespace CalvexUtil
