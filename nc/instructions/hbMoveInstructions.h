#pragma once
// The move instructions: the move of every plain move statement and the arc sweep (ARCCUT).
//
// Positions and lengths are in millimetres, angles in degrees. Every optional value has a
// given flag, set by its setter, so that a handler changes only what the statement gave; the
// arc move's sweep angle, height change and radius change have none (0 when not given).
#include <array>
#include <cstdint>

#include "geometry/hbTPoint2d.h"
#include "geometry/hbTPoint3d.h"
#include "nc/instructions/hbNCInstruction.h"

namespace CalvexUtil {

class hbMoveDefInstruction : public hbNCInstruction {
public:
    hbNCInstructionGroup GetGroup() const override { return hbNCInstructionGroup::Moves; }
};

// The statement that created a move. Stored as 32 bits; a value above 9 is representable and
// rejected by the move handler.
enum class hbNCMoveType : int32_t {
    ClockwiseCircularCut = 0,         // ARCCL
    CounterClockwiseCircularCut = 1,  // ARCCC
    LinearCut = 2,                    // CUT
    ToolMove = 3,                     // MOVE
    RapidMove = 4,                    // RAPID
    TurnMove = 5,                     // TURN
    ThreadMove = 6,                   // THREAD
    WireCut = 7,                      // WCUT
    WireMove = 8,                     // WMOVE
    MoveCollisionMesh = 9,            // MOVECOLLISIONMESH
};

// Positions of the given flags of a move, one per optional value.
enum hbMoveGiven : std::size_t {
    hbMoveGivenToolTipPosX, hbMoveGivenToolTipPosY, hbMoveGivenToolTipPosZ,
    hbMoveGivenToolOrientationX, hbMoveGivenToolOrientationY, hbMoveGivenToolOrientationZ,
    hbMoveGivenArcCenterX, hbMoveGivenArcCenterY, hbMoveGivenArcCenterZ,
    hbMoveGivenArcNormalX, hbMoveGivenArcNormalY, hbMoveGivenArcNormalZ,
    hbMoveGivenWireUpperPosX, hbMoveGivenWireUpperPosY,
    hbMoveGivenRollAngle, hbMoveGivenThreadPitch, hbMoveGivenThreadOffset, hbMoveGivenSpindle,
    hbMoveGivenCount
};

// ARCCL, ARCCC, CUT, MOVE, RAPID, TURN, THREAD, WCUT, WMOVE, MOVECOLLISIONMESH: tool tip
// (X, Y, Z), orientation (TX, TY, TZ), circle centre (CX, CY, CZ) and normal (NX, NY, NZ),
// upper wire guide (U, V), roll about the tool axis (ROLL), thread pitch and offset, and the
// spindle value (A). rapid is set by the keyword RAPID inside the statement.
class hbMoveInstruction final : public hbMoveDefInstruction {
    HB_NC_INSTRUCTION_KIND(Move)
public:
    using GivenFlags = std::array<bool, hbMoveGivenCount>;

    explicit hbMoveInstruction(hbNCMoveType type) : moveType(type) {}

    hbNCMoveType GetMoveType() const { return moveType; }
    const GivenFlags& GetGivenFlags() const { return givenFlags; }

    cadcam::hbTPoint3d<float> GetToolTipPos() const { return {toolTipPosX, toolTipPosY, toolTipPosZ}; }
    cadcam::hbTPoint3d<float> GetToolOrientation() const {
        return {toolOrientationX, toolOrientationY, toolOrientationZ};
    }
    cadcam::hbTPoint3d<float> GetArcCenter() const { return {arcCenterX, arcCenterY, arcCenterZ}; }
    cadcam::hbTPoint3d<float> GetArcNormal() const { return {arcNormalX, arcNormalY, arcNormalZ}; }
    cadcam::hbTPoint2d<float> GetWireUpperPos() const { return {wireUpperPosX, wireUpperPosY}; }

private:
    hbNCMoveType moveType;
    HB_NC_GIVEN_VALUE(float, ToolTipPosX, toolTipPosX, 0.0f, givenFlags[hbMoveGivenToolTipPosX])
    HB_NC_GIVEN_VALUE(float, ToolTipPosY, toolTipPosY, 0.0f, givenFlags[hbMoveGivenToolTipPosY])
    HB_NC_GIVEN_VALUE(float, ToolTipPosZ, toolTipPosZ, 0.0f, givenFlags[hbMoveGivenToolTipPosZ])
    HB_NC_GIVEN_VALUE(float, ToolOrientationX, toolOrientationX, 0.0f, givenFlags[hbMoveGivenToolOrientationX])
    HB_NC_GIVEN_VALUE(float, ToolOrientationY, toolOrientationY, 0.0f, givenFlags[hbMoveGivenToolOrientationY])
    HB_NC_GIVEN_VALUE(float, ToolOrientationZ, toolOrientationZ, 0.0f, givenFlags[hbMoveGivenToolOrientationZ])
    HB_NC_GIVEN_VALUE(float, ArcCenterX, arcCenterX, 0.0f, givenFlags[hbMoveGivenArcCenterX])
    HB_NC_GIVEN_VALUE(float, ArcCenterY, arcCenterY, 0.0f, givenFlags[hbMoveGivenArcCenterY])
    HB_NC_GIVEN_VALUE(float, ArcCenterZ, arcCenterZ, 0.0f, givenFlags[hbMoveGivenArcCenterZ])
    HB_NC_GIVEN_VALUE(float, ArcNormalX, arcNormalX, 0.0f, givenFlags[hbMoveGivenArcNormalX])
    HB_NC_GIVEN_VALUE(float, ArcNormalY, arcNormalY, 0.0f, givenFlags[hbMoveGivenArcNormalY])
    HB_NC_GIVEN_VALUE(float, ArcNormalZ, arcNormalZ, 0.0f, givenFlags[hbMoveGivenArcNormalZ])
    HB_NC_GIVEN_VALUE(float, WireUpperPosX, wireUpperPosX, 0.0f, givenFlags[hbMoveGivenWireUpperPosX])
    HB_NC_GIVEN_VALUE(float, WireUpperPosY, wireUpperPosY, 0.0f, givenFlags[hbMoveGivenWireUpperPosY])
    HB_NC_GIVEN_VALUE(float, RollAngle, rollAngle, 0.0f, givenFlags[hbMoveGivenRollAngle])
    HB_NC_GIVEN_VALUE(float, ThreadPitch, threadPitch, 0.0f, givenFlags[hbMoveGivenThreadPitch])
    HB_NC_GIVEN_VALUE(float, ThreadOffset, threadOffset, 0.0f, givenFlags[hbMoveGivenThreadOffset])
    HB_NC_VALUE(bool, Rapid, rapid, false)
    HB_NC_GIVEN_VALUE(float, Spindle, spindle, 0.0f, givenFlags[hbMoveGivenSpindle])
    GivenFlags givenFlags{};
};

// Positions of the given flags of an arc move.
enum hbArcMoveGiven : std::size_t {
    hbArcMoveGivenArcCenterX, hbArcMoveGivenArcCenterY, hbArcMoveGivenArcCenterZ,
    hbArcMoveGivenArcNormalX, hbArcMoveGivenArcNormalY, hbArcMoveGivenArcNormalZ,
    hbArcMoveGivenCount
};

// ARCCUT: a sweep of sweepAngle degrees about the centre (CX, CY, CZ) and normal (NX, NY, NZ),
// changing height and radius on the way; counter-clockwise about the normal unless CW was given.
class hbArcMoveInstruction final : public hbMoveDefInstruction {
    HB_NC_INSTRUCTION_KIND(ArcMove)
public:
    using GivenFlags = std::array<bool, hbArcMoveGivenCount>;

    const GivenFlags& GetGivenFlags() const { return givenFlags; }
    cadcam::hbTPoint3d<float> GetArcCenter() const { return {arcCenterX, arcCenterY, arcCenterZ}; }
    cadcam::hbTPoint3d<float> GetArcNormal() const { return {arcNormalX, arcNormalY, arcNormalZ}; }

private:
    HB_NC_GIVEN_VALUE(float, ArcCenterX, arcCenterX, 0.0f, givenFlags[hbArcMoveGivenArcCenterX])
    HB_NC_GIVEN_VALUE(float, ArcCenterY, arcCenterY, 0.0f, givenFlags[hbArcMoveGivenArcCenterY])
    HB_NC_GIVEN_VALUE(float, ArcCenterZ, arcCenterZ, 0.0f, givenFlags[hbArcMoveGivenArcCenterZ])
    HB_NC_GIVEN_VALUE(float, ArcNormalX, arcNormalX, 0.0f, givenFlags[hbArcMoveGivenArcNormalX])
    HB_NC_GIVEN_VALUE(float, ArcNormalY, arcNormalY, 0.0f, givenFlags[hbArcMoveGivenArcNormalY])
    HB_NC_GIVEN_VALUE(float, ArcNormalZ, arcNormalZ, 0.0f, givenFlags[hbArcMoveGivenArcNormalZ])
    HB_NC_VALUE(float, SweepAngle, sweepAngle, 0.0f)
    HB_NC_VALUE(float, HeightChange, heightChange, 0.0f)
    HB_NC_VALUE(float, RadiusChange, radiusChange, 0.0f)
    HB_NC_VALUE(bool, Rapid, rapid, false)
    HB_NC_VALUE(bool, Clockwise, clockwise, false)
    GivenFlags givenFlags{};
};

} // namespace CalvexUtil
