#pragma once
// The lathe tool instructions (LATHETOOL CYLINDER, DIAMOND, DRILL, TRAPEZ, GENERIC).
//
// The parametric kinds carry an extrusion vector (the insert's thickness direction and length)
// and their insert dimensions: lengths in millimetres, angles in degrees. The generic kind
// carries its cutting, holder and arbor parts as contours or mesh files; its extrusion vector
// stays 0 because no statement sets it.
#include "geometry/hbTPoint3d.h"
#include "nc/instructions/hbNCToolPart.h"
#include "nc/instructions/hbToolDefInstructions.h"

namespace CalvexUtil {

class hbLatheToolDefInstruction : public hbToolDefInstruction {
    HB_NC_VALUE(float, ExtrusionVectorX, extrusionVectorX, 0.0f)
    HB_NC_VALUE(float, ExtrusionVectorY, extrusionVectorY, 0.0f)
    HB_NC_VALUE(float, ExtrusionVectorZ, extrusionVectorZ, 0.0f)
public:
    hbNCToolType GetToolType() const override { return hbNCToolType::Lathe; }
    virtual hbNCLatheToolType GetLatheToolType() const = 0;
    cadcam::hbTPoint3d<float> GetExtrusionVector() const { return {extrusionVectorX, extrusionVectorY, extrusionVectorZ}; }
};

class hbCylinderLatheToolDefInstruction final : public hbLatheToolDefInstruction {
    HB_NC_INSTRUCTION_KIND(CylinderLatheTool)
    HB_NC_VALUE(float, Diameter, diameter, 0.0f)
public:
    hbNCLatheToolType GetLatheToolType() const override { return hbNCLatheToolType::Cylinder; }
};

// internalCircumscribedDiameter is the insert's inscribed-circle diameter.
class hbDiamondLatheToolDefInstruction final : public hbLatheToolDefInstruction {
    HB_NC_INSTRUCTION_KIND(DiamondLatheTool)
    HB_NC_VALUE(double, NoseRadius, noseRadius, 0.0)
    HB_NC_VALUE(double, InternalCircumscribedDiameter, internalCircumscribedDiameter, 0.0)
    HB_NC_VALUE(double, NoseAngle, noseAngle, 0.0)
    HB_NC_VALUE(double, MountAngle, mountAngle, 0.0)
public:
    hbNCLatheToolType GetLatheToolType() const override { return hbNCLatheToolType::Diamond; }
};

class hbDrillLatheToolDefInstruction final : public hbLatheToolDefInstruction {
    HB_NC_INSTRUCTION_KIND(DrillLatheTool)
    HB_NC_VALUE(double, Radius, radius, 0.0)
    HB_NC_VALUE(double, Length, length, 0.0)
    HB_NC_VALUE(double, Angle, angle, 0.0)
public:
    hbNCLatheToolType GetLatheToolType() const override { return hbNCLatheToolType::Drill; }
};

class hbTrapezLatheToolDefInstruction final : public hbLatheToolDefInstruction {
    HB_NC_INSTRUCTION_KIND(TrapezLatheTool)
    HB_NC_VALUE(double, HorizontalLength, horizontalLength, 0.0)
    HB_NC_VALUE(double, VerticalHeight, verticalHeight, 0.0)
    HB_NC_VALUE(double, SideAngle1, sideAngle1, 0.0)
    HB_NC_VALUE(double, SideAngle2, sideAngle2, 0.0)
    HB_NC_VALUE(double, CornerRadius, cornerRadius, 0.0)
    HB_NC_VALUE(double, MountAngle, mountAngle, 0.0)
    HB_NC_VALUE(double, OffsetX, offsetX, 0.0)
    HB_NC_VALUE(double, OffsetY, offsetY, 0.0)
public:
    hbNCLatheToolType GetLatheToolType() const override { return hbNCLatheToolType::Trapez; }
};

// LATHETOOL GENERIC. Each part setter replaces the part of its kind and returns the stored
// part's contour, to which the statement's elements are then added.
class hbGenericLatheToolDefInstruction final : public hbLatheToolDefInstruction {
    HB_NC_INSTRUCTION_KIND(GenericLatheTool)
    hbNCToolPart cuttingPart;
    hbNCToolPart holderPart;
    hbNCToolPart arborPart;
public:
    hbNCLatheToolType GetLatheToolType() const override { return hbNCLatheToolType::Generic; }
    const hbNCToolPart& GetCuttingPart() const { return cuttingPart; }
    const hbNCToolPart& GetHolderPart() const { return holderPart; }
    const hbNCToolPart& GetArborPart() const { return arborPart; }
    // The part of a kind (cutting, holder or arbor); any other kind raises misc::hbException.
    const hbNCToolPart& GetPart(hbNCToolPartKind kind) const;
    hbNCToolPart& EditPart(hbNCToolPartKind kind);
    hbNCProfileContour& SetCuttingPart(const hbNCToolPart& part);
    hbNCProfileContour& SetHolderPart(const hbNCToolPart& part);
    hbNCProfileContour& SetArborPart(const hbNCToolPart& part);
};

} // namespace CalvexUtil
