// The store actions of the translator: each writes the number converted last (or a fixed
// value, for the words without a number) into one field of the current instruction, on the
// instruction kinds that have that field.
#include "nc/translator/hbNCBinaryTranslator.h"
#include "nc/translator/hbNCTranslatorError.h"

namespace CalvexUtil {

// A numeric field of the same name on every listed instruction class.
#define HB_NC_STORE(Action, Field, ...)                                                    \
    void hbNCBinaryTranslator::Action() {                                                  \
        StoreInto<__VA_ARGS__>(#Action, [this](auto& i) { i.Set##Field(ValueFor(i.Get##Field())); }); \
    }

// A fixed value (a flag or an enumerator) into a field of the listed classes.
#define HB_NC_STORE_FIXED(Action, Field, value, ...) \
    void hbNCBinaryTranslator::Action() { StoreInto<__VA_ARGS__>(#Action, [](auto& i) { i.Set##Field(value); }); }

// Cube stock.
HB_NC_STORE(SetBottomLeftX, BottomLeftX, hbCubeStockDefInstruction)
HB_NC_STORE(SetBottomLeftY, BottomLeftY, hbCubeStockDefInstruction)
HB_NC_STORE(SetBottomLeftZ, BottomLeftZ, hbCubeStockDefInstruction)
HB_NC_STORE(SetUpperRightX, UpperRightX, hbCubeStockDefInstruction)
HB_NC_STORE(SetUpperRightY, UpperRightY, hbCubeStockDefInstruction)
HB_NC_STORE(SetUpperRightZ, UpperRightZ, hbCubeStockDefInstruction)

// Cylinder stock (height also of the basic tool).
HB_NC_STORE(SetHeight, Height, hbCylinderStockDefInstruction, hbBasicToolDefInstruction)
HB_NC_STORE(SetPositionX, PositionX, hbCylinderStockDefInstruction)
HB_NC_STORE(SetPositionY, PositionY, hbCylinderStockDefInstruction)
HB_NC_STORE(SetPositionZ, PositionZ, hbCylinderStockDefInstruction)
HB_NC_STORE(SetAxisX, AxisX, hbCylinderStockDefInstruction)
HB_NC_STORE(SetAxisY, AxisY, hbCylinderStockDefInstruction)
HB_NC_STORE(SetAxisZ, AxisZ, hbCylinderStockDefInstruction)

// The axis of a profile stock or of the turning rotary axis.
HB_NC_STORE_FIXED(SetTurningRotaryAxisX, Axis, hbNCTurningRotaryAxis::X, hbProfileStockDefInstruction,
                  hbTurningRotaryAxisInstruction)
HB_NC_STORE_FIXED(SetTurningRotaryAxisY, Axis, hbNCTurningRotaryAxis::Y, hbProfileStockDefInstruction,
                  hbTurningRotaryAxisInstruction)
HB_NC_STORE_FIXED(SetTurningRotaryAxisZ, Axis, hbNCTurningRotaryAxis::Z, hbProfileStockDefInstruction,
                  hbTurningRotaryAxisInstruction)

// Tools.
HB_NC_STORE(SetDiameter, Diameter, hbBasicToolDefInstruction, hbWireToolDefInstruction,
            hbCylinderLatheToolDefInstruction)
HB_NC_STORE(SetCornerRadius, CornerRadius, hbBasicToolDefInstruction, hbTrapezLatheToolDefInstruction)
HB_NC_STORE(SetShoulderHeight, ShoulderHeight, hbBasicToolDefInstruction)
HB_NC_STORE(SetDiameterTop, DiameterTop, hbBasicToolDefInstruction)
HB_NC_STORE(SetExtrusionVectorX, ExtrusionVectorX, hbCylinderLatheToolDefInstruction, hbDiamondLatheToolDefInstruction,
            hbDrillLatheToolDefInstruction, hbTrapezLatheToolDefInstruction)
HB_NC_STORE(SetExtrusionVectorY, ExtrusionVectorY, hbCylinderLatheToolDefInstruction, hbDiamondLatheToolDefInstruction,
            hbDrillLatheToolDefInstruction, hbTrapezLatheToolDefInstruction)
HB_NC_STORE(SetExtrusionVectorZ, ExtrusionVectorZ, hbCylinderLatheToolDefInstruction, hbDiamondLatheToolDefInstruction,
            hbDrillLatheToolDefInstruction, hbTrapezLatheToolDefInstruction)
HB_NC_STORE(SetNoseRadius, NoseRadius, hbDiamondLatheToolDefInstruction)
HB_NC_STORE(SetInternalCircumscribedDiameter, InternalCircumscribedDiameter, hbDiamondLatheToolDefInstruction)
HB_NC_STORE(SetNoseAngle, NoseAngle, hbDiamondLatheToolDefInstruction)
HB_NC_STORE(SetMountAngle, MountAngle, hbDiamondLatheToolDefInstruction, hbTrapezLatheToolDefInstruction)
HB_NC_STORE(SetLength, Length, hbDrillLatheToolDefInstruction, hbWireToolDefInstruction)
HB_NC_STORE(SetAngle, Angle, hbDrillLatheToolDefInstruction)
HB_NC_STORE(SetHorizontalLength, HorizontalLength, hbTrapezLatheToolDefInstruction)
HB_NC_STORE(SetVerticalHeight, VerticalHeight, hbTrapezLatheToolDefInstruction)
HB_NC_STORE(SetSideAngle1, SideAngle1, hbTrapezLatheToolDefInstruction)
HB_NC_STORE(SetSideAngle2, SideAngle2, hbTrapezLatheToolDefInstruction)
HB_NC_STORE(SetOffsetX, OffsetX, hbTrapezLatheToolDefInstruction)
HB_NC_STORE(SetOffsetY, OffsetY, hbTrapezLatheToolDefInstruction)
HB_NC_STORE_FIXED(SetToolAddingMode, AddingMode, true, hbGenericToolDefInstruction)

// Targets.
HB_NC_STORE(SetGougeThreshold, GougeThreshold, hbFileTargetDefInstruction)
HB_NC_STORE(SetExcessThreshold, ExcessThreshold, hbFileTargetDefInstruction)
HB_NC_STORE(SetRedColorComponent, Red, hbFileTargetDefInstruction)
HB_NC_STORE(SetGreenColorComponent, Green, hbFileTargetDefInstruction)
HB_NC_STORE(SetBlueColorComponent, Blue, hbFileTargetDefInstruction)
HB_NC_STORE(SetAlphaColorComponent, Alpha, hbFileTargetDefInstruction)

// Moves.
HB_NC_STORE(SetToolTipPosX, ToolTipPosX, hbMoveInstruction)
HB_NC_STORE(SetToolTipPosY, ToolTipPosY, hbMoveInstruction)
HB_NC_STORE(SetToolTipPosZ, ToolTipPosZ, hbMoveInstruction)
HB_NC_STORE(SetToolOrientationX, ToolOrientationX, hbMoveInstruction)
HB_NC_STORE(SetToolOrientationY, ToolOrientationY, hbMoveInstruction)
HB_NC_STORE(SetToolOrientationZ, ToolOrientationZ, hbMoveInstruction)
HB_NC_STORE(SetWireUpperPosX, WireUpperPosX, hbMoveInstruction)
HB_NC_STORE(SetWireUpperPosY, WireUpperPosY, hbMoveInstruction)
HB_NC_STORE(SetRollAngle, RollAngle, hbMoveInstruction)
HB_NC_STORE(SetThreadPitch, ThreadPitch, hbMoveInstruction)
HB_NC_STORE(SetThreadOffset, ThreadOffset, hbMoveInstruction)
HB_NC_STORE(SetSpindle, Spindle, hbMoveInstruction)
HB_NC_STORE(SetArcCenterX, ArcCenterX, hbMoveInstruction, hbArcMoveInstruction)
HB_NC_STORE(SetArcCenterY, ArcCenterY, hbMoveInstruction, hbArcMoveInstruction)
HB_NC_STORE(SetArcCenterZ, ArcCenterZ, hbMoveInstruction, hbArcMoveInstruction)
HB_NC_STORE(SetArcNormalX, ArcNormalX, hbMoveInstruction, hbArcMoveInstruction)
HB_NC_STORE(SetArcNormalY, ArcNormalY, hbMoveInstruction, hbArcMoveInstruction)
HB_NC_STORE(SetArcNormalZ, ArcNormalZ, hbMoveInstruction, hbArcMoveInstruction)
HB_NC_STORE_FIXED(SetMoveToRapid, Rapid, true, hbMoveInstruction, hbArcMoveInstruction)
HB_NC_STORE(SetHeightChange, HeightChange, hbArcMoveInstruction)
HB_NC_STORE(SetRadiusChange, RadiusChange, hbArcMoveInstruction)
HB_NC_STORE_FIXED(SetClockwise, Clockwise, true, hbArcMoveInstruction)

// Settings.
HB_NC_STORE(SetEngagementPrecision, Precision, hbEngagementPrecisionDefInstruction)
HB_NC_STORE_FIXED(SetTurningSpindleModeToMilling, Mode, hbNCTurningSpindleMode::Milling, hbTurningSpindleModeInstruction)
HB_NC_STORE_FIXED(SetTurningSpindleModeToTurning, Mode, hbNCTurningSpindleMode::Turning, hbTurningSpindleModeInstruction)
HB_NC_STORE_FIXED(SetTurningSpindleModeToAuto, Mode, hbNCTurningSpindleMode::Auto, hbTurningSpindleModeInstruction)
HB_NC_STORE(SetMaxMoveLength, MaxMoveLength, hbMaxMoveLengthInstruction)
HB_NC_STORE(SetCollisionMeshSafety, Safety, hbCollisionMeshSafetyInstruction)
HB_NC_STORE(SetWirePlanesNormalX, NormalX, hbWirePlanesInstruction)
HB_NC_STORE(SetWirePlanesNormalY, NormalY, hbWirePlanesInstruction)
HB_NC_STORE(SetWirePlanesNormalZ, NormalZ, hbWirePlanesInstruction)
HB_NC_STORE(SetWirePlanesPosition1, Position1, hbWirePlanesInstruction)
HB_NC_STORE(SetWirePlanesPosition2, Position2, hbWirePlanesInstruction)
HB_NC_STORE_FIXED(SetEccentricToolSpindleModeToOn, On, true, hbEccentricToolSpindleModeInstruction)
HB_NC_STORE_FIXED(SetEccentricToolSpindleModeToOff, On, false, hbEccentricToolSpindleModeInstruction)
HB_NC_STORE(SetEccentricToolSpindleAxisPositionX, AxisPositionX, hbEccentricToolSpindleModeInstruction)
HB_NC_STORE(SetEccentricToolSpindleAxisPositionY, AxisPositionY, hbEccentricToolSpindleModeInstruction)
HB_NC_STORE(SetEccentricToolSpindleAxisPositionZ, AxisPositionZ, hbEccentricToolSpindleModeInstruction)
HB_NC_STORE(SetEccentricToolSpindleAxisDirectionX, AxisDirectionX, hbEccentricToolSpindleModeInstruction)
HB_NC_STORE(SetEccentricToolSpindleAxisDirectionY, AxisDirectionY, hbEccentricToolSpindleModeInstruction)
HB_NC_STORE(SetEccentricToolSpindleAxisDirectionZ, AxisDirectionZ, hbEccentricToolSpindleModeInstruction)
HB_NC_STORE(SetAdditiveBottomLeftX, BottomLeftX, hbAdditiveBoxInstruction)
HB_NC_STORE(SetAdditiveBottomLeftY, BottomLeftY, hbAdditiveBoxInstruction)
HB_NC_STORE(SetAdditiveBottomLeftZ, BottomLeftZ, hbAdditiveBoxInstruction)
HB_NC_STORE(SetAdditiveUpperRightX, UpperRightX, hbAdditiveBoxInstruction)
HB_NC_STORE(SetAdditiveUpperRightY, UpperRightY, hbAdditiveBoxInstruction)
HB_NC_STORE(SetAdditiveUpperRightZ, UpperRightZ, hbAdditiveBoxInstruction)

#undef HB_NC_STORE
#undef HB_NC_STORE_FIXED

// The actions whose field is an instruction's own on some kinds and the last profile element's
// on the kinds with contours.

void hbNCBinaryTranslator::SetRadius() {
    // A cylinder stock and a drill lathe tool have a radius of their own, so they are sorted out
    // first. Unlike the macro-made stores above, a kind missing from this list is not rejected at
    // once, since the radius may belong to an arc of a contour.
    if (HoldsOneOf<hbCylinderStockDefInstruction, hbDrillLatheToolDefInstruction>()) {
        // The getter's result serves only to pick the ValueFor overload by the field's type, float
        // or double; the old value is not used. ValueFor runs before the setter, so a number out
        // of range raises while the field still has its former value.
        StoreInto<hbCylinderStockDefInstruction, hbDrillLatheToolDefInstruction>(
            "SetRadius", [this](auto& i) { i.SetRadius(ValueFor(i.GetRadius())); });
        // Without this return the two kinds would go on to CurrentElement, which rejects them
        // because they have no contour.
        return;
    }
    // An arc shares its fields with a line: centre 10, 5, radius 3, start angle 90 and sweep 180
    // end up as x1 = 10, y1 = 5, x2 = 3, y2 = 90 and sweepAngle = 180. CurrentElement also does
    // the kind check here, so a radius on a cube stock raises an error that names SetRadius.
    CurrentElement("SetRadius").x2 = LastNumber();
}

void hbNCBinaryTranslator::SetSweepAngle() {
    // The pointer form of boost::get yields null on another kind instead of throwing, so one call
    // both tests the kind and gives access to it. Only the arc move has its own sweep angle;
    // hbMoveInstruction shares the arc centre and normal stores with it but not this one, and a
    // sweep angle there ends in the kind error of CurrentElement.
    if (auto* arcMove = boost::get<hbArcMoveInstruction>(&m_current)) {
        // The same overload choice as in SetRadius: the getter tells ValueFor whether a float or a
        // double is wanted.
        arcMove->SetSweepAngle(ValueFor(arcMove->GetSweepAngle()));
        return;
    }
    // The sweep has a field to itself, so it may come before or after the radius and start angle,
    // as long as the element has been added. The number is stored as read, with no change of unit
    // or range: 450 stays 450.
    CurrentElement("SetSweepAngle").sweepAngle = LastNumber();
}

void hbNCBinaryTranslator::SetFilename() {
    // In a generic tool the file name belongs to a part and not to the instruction, so one tool
    // can carry several names. Both tool classes are absent from the list at the end, and without
    // this branch their names would be rejected.
    if (HoldsOneOf<hbGenericLatheToolDefInstruction, hbGenericToolDefInstruction>()) {
        // Resolve is called only as a test that the current contour belongs to this very tool. The
        // part field alone cannot tell: it starts out as Cutting, and after a holder part in tool
        // 4 it may still say Holder when tool 5 begins. Without the test the name would go into a
        // part that this statement never opened.
        if (!Resolve(m_currentContour))
            throw hbNCTranslatorError("SetFilename: the tool statement has no current part");
        // The part is looked up by its kind at the time of the call, so a name goes to the part
        // set last: arbor from file, name A, holder from file, name B leaves A in the arbor and B
        // in the holder. GetFileName must have run before, since m_fileName holds whatever it
        // decoded last.
        StoreInto<hbGenericLatheToolDefInstruction, hbGenericToolDefInstruction>(
            "SetFilename", [this](auto& i) { i.EditPart(m_currentContour.part).fileName = m_fileName; });
        return;
    }
    // These classes have one file name for the whole instruction. StoreInto tries them in turn,
    // stops at the one that is held and raises the kind error when none is, for example on a move.
    // A new instruction class with a file name has to be added to this list and needs a
    // SetFileName that accepts the decoded string.
    StoreInto<hbFileStockDefInstruction, hbFileTargetDefInstruction, hbFileCombineStockInstruction,
              hbFileSubstractStockInstruction, hbFileCollisionDefInstruction, hbEngagementOutputFileDefInstruction,
              hbAddCollisionMeshInstruction>("SetFilename", [this](auto& i) { i.SetFileName(m_fileName); });
}

} // namespace CalvexUtil
