#pragma once
// The stock instructions: cube, cylinder, profile and file stock.
//
// The cube and cylinder stocks start with every value NaN (hbNCNotGiven) and are valid only
// once the statement has given all of them; a file stock is valid once it names a file; a
// profile stock is always valid, also with no elements. Coordinates and lengths are in the
// units of the process definition (millimetres), angles of profile arcs in degrees.
#include "geometry/hbTPoint3d.h"
#include "nc/instructions/hbNCInstruction.h"
#include "nc/instructions/hbNCProfileElement.h"
#include "nc/instructions/hbNCTurningSettings.h"

namespace CalvexUtil {

class hbStockDefInstruction : public hbNCInstruction {
public:
    hbNCInstructionGroup GetGroup() const override { return hbNCInstructionGroup::Stock; }
    virtual hbNCStockType GetStockType() const = 0;
    // True when the statement gave everything the stock needs.
    virtual bool IsValid() const = 0;
};

// STOCK, STOCKCUBE: a box from two corners, given in any order.
class hbCubeStockDefInstruction final : public hbStockDefInstruction {
    HB_NC_INSTRUCTION_KIND(CubeStock)
    HB_NC_VALUE(float, BottomLeftX, bottomLeftX, hbNCNotGiven)
    HB_NC_VALUE(float, BottomLeftY, bottomLeftY, hbNCNotGiven)
    HB_NC_VALUE(float, BottomLeftZ, bottomLeftZ, hbNCNotGiven)
    HB_NC_VALUE(float, UpperRightX, upperRightX, hbNCNotGiven)
    HB_NC_VALUE(float, UpperRightY, upperRightY, hbNCNotGiven)
    HB_NC_VALUE(float, UpperRightZ, upperRightZ, hbNCNotGiven)
public:
    hbNCStockType GetStockType() const override { return hbNCStockType::Cube; }
    bool IsValid() const override;
    cadcam::hbTPoint3d<float> GetBottomLeft() const { return {bottomLeftX, bottomLeftY, bottomLeftZ}; }
    cadcam::hbTPoint3d<float> GetUpperRight() const { return {upperRightX, upperRightY, upperRightZ}; }
};

// STOCKCYLINDER: position is the centre of the base circle, axis the direction of the cylinder.
class hbCylinderStockDefInstruction final : public hbStockDefInstruction {
    HB_NC_INSTRUCTION_KIND(CylinderStock)
    HB_NC_VALUE(float, Height, height, hbNCNotGiven)
    HB_NC_VALUE(float, Radius, radius, hbNCNotGiven)
    HB_NC_VALUE(float, PositionX, positionX, hbNCNotGiven)
    HB_NC_VALUE(float, PositionY, positionY, hbNCNotGiven)
    HB_NC_VALUE(float, PositionZ, positionZ, hbNCNotGiven)
    HB_NC_VALUE(float, AxisX, axisX, hbNCNotGiven)
    HB_NC_VALUE(float, AxisY, axisY, hbNCNotGiven)
    HB_NC_VALUE(float, AxisZ, axisZ, hbNCNotGiven)
public:
    hbNCStockType GetStockType() const override { return hbNCStockType::Cylinder; }
    bool IsValid() const override;
    cadcam::hbTPoint3d<float> GetPosition() const { return {positionX, positionY, positionZ}; }
    cadcam::hbTPoint3d<float> GetAxis() const { return {axisX, axisY, axisZ}; }
};

// STOCKPROFILE: a planar profile of lines and arcs revolved about a machine axis.
class hbProfileStockDefInstruction final : public hbStockDefInstruction {
    HB_NC_INSTRUCTION_KIND(ProfileStock)
    HB_NC_OBJECT(hbNCProfileContour, Contour, contour)
    HB_NC_VALUE(hbNCTurningRotaryAxis, Axis, axis, hbNCTurningRotaryAxis::X)
public:
    hbNCStockType GetStockType() const override { return hbNCStockType::Profile; }
    bool IsValid() const override { return true; }
    // Appends a new element and returns it; see CalvexUtil::AddElement.
    hbNCProfileElement& AddElement(hbNCProfileElementType type) { return CalvexUtil::AddElement(contour, type); }
    // The contour for changing its elements in place.
    hbNCProfileContour& EditContour() { return contour; }
};

// STOCKFILE: a stock read from a mesh file.
class hbFileStockDefInstruction final : public hbStockDefInstruction, public hbFilenameData {
    HB_NC_INSTRUCTION_KIND(FileStock)
public:
    hbNCStockType GetStockType() const override { return hbNCStockType::File; }
    bool IsValid() const override { return !GetFileName().empty(); }
};

} // namespace CalvexUtil
