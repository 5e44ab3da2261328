// Default values of every instruction kind, and the validity of stock and wire-plane instructions.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "nc/tests/InstructionTestKinds.h"

using namespace CalvexUtil;

namespace {

// NaN compares unequal even to itself, so std::isnan is needed here. The float list also makes the
// compiler reject a getter that returns double, because that would be a narrowing conversion
// inside braces. An empty list counts as true.
bool AllNaN(std::initializer_list<float> values) {
    for (float v : values) {
        if (!std::isnan(v)) {
            return false;
        }
    }
    return true;
}

// The list holds doubles so that float and double getters can share a call, since widening a float
// is exact. The sign test is needed because -0.0 == 0.0 is true, and a default of -0.0 must fail.
// NaN fails too, because it is unequal to zero.
bool AllZero(std::initializer_list<double> values) {
    for (double v : values) {
        if (v != 0.0 || std::signbit(v)) {
            return false;
        }
    }
    return true;
}

// All three conditions matter: a part without a file name still fails if it is marked as a file or
// already has contour elements.
bool IsEmptyInlinePart(const hbNCToolPart& part) {
    return part.contour.empty() && part.fileName.empty() && part.isFile == 0;
}

// One row of the defaults table. The kind is the number handed to MakeDefaultHeld, and the check
// makes its own expectations instead of returning a result, so the name is what ties a failure to
// its row.
struct DefaultsCase {
    const char* name;
    int32_t kind;
    std::function<void(const hbNCCurrentInstruction&)> check;
};

// boost::get on a reference throws when the variant holds another type, so each row that goes
// through here also proves that its kind number produces the class it names. The result refers
// into held and must not outlive it.
template <class T>
const T& As(const hbNCCurrentInstruction& held) {
    return boost::get<T>(held);
}

// The rows follow the kind numbers from 0 to 27, one row for each. A new kind needs a row with its
// own number, because the test compares the number of rows with the number of kinds and would stop
// on a difference. The lambdas capture nothing, so building the table creates no instruction.
const DefaultsCase defaultsCases[] = {
    {"CubeStock: six corner values not given", 0,
     [](const hbNCCurrentInstruction& h) {
         const auto& i = As<hbCubeStockDefInstruction>(h);
         // Corners start as NaN and not as zero, so a missing coordinate stays distinguishable
         // from a given 0. The validity cases further down build on this: a default cube is
         // expected to be invalid.
         EXPECT_TRUE(AllNaN({i.GetBottomLeftX(), i.GetBottomLeftY(), i.GetBottomLeftZ(), i.GetUpperRightX(),
                             i.GetUpperRightY(), i.GetUpperRightZ()}));
     }},
    {"CylinderStock: eight values not given", 1,
     [](const hbNCCurrentInstruction& h) {
         const auto& i = As<hbCylinderStockDefInstruction>(h);
         // Height and radius follow the same not-given convention as position and axis, so a
         // cylinder has no usable default size.
         EXPECT_TRUE(AllNaN({i.GetHeight(), i.GetRadius(), i.GetPositionX(), i.GetPositionY(), i.GetPositionZ(),
                             i.GetAxisX(), i.GetAxisY(), i.GetAxisZ()}));
     }},
    {"ProfileStock: no elements, axis X", 2,
     [](const hbNCCurrentInstruction& h) {
         const auto& i = As<hbProfileStockDefInstruction>(h);
         // An empty contour is a legal state for this stock: the validity table expects a profile
         // with no element to be valid, unlike a file stock with no name.
         EXPECT_TRUE(i.GetContour().empty());
         EXPECT_EQ(i.GetAxis(), hbNCTurningRotaryAxis::X);
     }},
    {"FileStock: no file", 3, [](const hbNCCurrentInstruction& h) { EXPECT_TRUE(As<hbFileStockDefInstruction>(h).GetFileName().empty()); }},
    {"BasicTool: zeros, nothing optional given", 4,
     [](const hbNCCurrentInstruction& h) {
         const auto& i = As<hbBasicToolDefInstruction>(h);
         // Tool dimensions start at zero, where the cube and cylinder stocks start at NaN. A zero
         // cannot show whether a value was set, which is why the shoulder height and top diameter
         // need the separate flags checked next.
         EXPECT_TRUE(AllZero({i.GetDiameter(), i.GetHeight(), i.GetCornerRadius(), i.GetShoulderHeight(), i.GetDiameterTop()}));
         EXPECT_FALSE(i.GetShoulderHeightGiven());
         EXPECT_FALSE(i.GetDiameterTopGiven());
     }},
    {"CylinderLatheTool: zeros", 5,
     [](const hbNCCurrentInstruction& h) {
         const auto& i = As<hbCylinderLatheToolDefInstruction>(h);
         EXPECT_TRUE(AllZero({i.GetDiameter(), i.GetExtrusionVectorX(), i.GetExtrusionVectorY(), i.GetExtrusionVectorZ()}));
     }},
    {"DiamondLatheTool: zeros", 6,
     [](const hbNCCurrentInstruction& h) {
         const auto& i = As<hbDiamondLatheToolDefInstruction>(h);
         EXPECT_TRUE(AllZero({i.GetNoseRadius(), i.GetInternalCircumscribedDiameter(), i.GetNoseAngle(), i.GetMountAngle(),
                              i.GetExtrusionVectorX(), i.GetExtrusionVectorY(), i.GetExtrusionVectorZ()}));
     }},
    {"DrillLatheTool: zeros", 7,
     [](const hbNCCurrentInstruction& h) {
         const auto& i = As<hbDrillLatheToolDefInstruction>(h);
         EXPECT_TRUE(AllZero({i.GetRadius(), i.GetLength(), i.GetAngle(), i.GetExtrusionVectorX(),
                              i.GetExtrusionVectorY(), i.GetExtrusionVectorZ()}));
     }},
    {"TrapezLatheTool: zeros", 8,
     [](const hbNCCurrentInstruction& h) {
         const auto& i = As<hbTrapezLatheToolDefInstruction>(h);
         EXPECT_TRUE(AllZero({i.GetHorizontalLength(), i.GetVerticalHeight(), i.GetSideAngle1(), i.GetSideAngle2(),
                              i.GetCornerRadius(), i.GetMountAngle(), i.GetOffsetX(), i.GetOffsetY(),
                              i.GetExtrusionVectorX(), i.GetExtrusionVectorY(), i.GetExtrusionVectorZ()}));
     }},
    {"GenericLatheTool: three empty inline parts", 9,
     [](const hbNCCurrentInstruction& h) {
         const auto& i = As<hbGenericLatheToolDefInstruction>(h);
         EXPECT_TRUE(IsEmptyInlinePart(i.GetCuttingPart()));
         EXPECT_TRUE(IsEmptyInlinePart(i.GetHolderPart()));
         EXPECT_TRUE(IsEmptyInlinePart(i.GetArborPart()));
         EXPECT_EQ(i.GetExtrusionVector(), cadcam::hbTPoint3d<float>(0, 0, 0));
     }},
    {"GenericTool: no part listed, not adding", 10,
     [](const hbNCCurrentInstruction& h) {
         const auto& i = As<hbGenericToolDefInstruction>(h);
         EXPECT_EQ(i.GetPartCount(), 0u);
         // The loop asks for each part kind although the count is 0, so GetPart has to return an
         // empty part for a kind that was never listed. The message gives the kind number, since
         // the row name is the same for each pass.
         for (uint32_t k = 0; k < hbNCToolPartKindCount; ++k) {
             EXPECT_TRUE(IsEmptyInlinePart(i.GetPart(static_cast<hbNCToolPartKind>(k)))) << "part kind " << k;
         }
         EXPECT_FALSE(i.GetAddingMode());
     }},
    {"WireTool: zeros", 11,
     [](const hbNCCurrentInstruction& h) {
         const auto& i = As<hbWireToolDefInstruction>(h);
         EXPECT_TRUE(AllZero({i.GetDiameter(), i.GetLength()}));
         EXPECT_FALSE(i.GetIsWire());
     }},
    {"TurningRotaryAxis: X", 12,
     [](const hbNCCurrentInstruction& h) { EXPECT_EQ(As<hbTurningRotaryAxisInstruction>(h).GetAxis(), hbNCTurningRotaryAxis::X); }},
    {"FileTarget: thresholds -0.1 and 0.1 not given, colour (1, 0.5, 0.5, 1)", 13,
     [](const hbNCCurrentInstruction& h) {
         const auto& i = As<hbFileTargetDefInstruction>(h);
         EXPECT_TRUE(i.GetFileName().empty());
         // The f suffix matters in these exact comparisons: 0.1f is about 0.1000000015, so
         // comparing the stored float with the double 0.1 would fail.
         EXPECT_EQ(i.GetGougeThreshold(), -0.1f);
         EXPECT_EQ(i.GetExcessThreshold(), 0.1f);
         // The thresholds hold usable numbers while their flags are still false. Code that needs
         // to know whether the definition set a threshold must ask the flag, not compare the value
         // with the default.
         EXPECT_FALSE(i.GetGougeThresholdGiven());
         EXPECT_FALSE(i.GetExcessThresholdGiven());
         EXPECT_EQ(i.GetRed(), 1.0f);
         EXPECT_EQ(i.GetGreen(), 0.5f);
         EXPECT_EQ(i.GetBlue(), 0.5f);
         EXPECT_EQ(i.GetAlpha(), 1.0f);
     }},
    {"FileCombineStock: no file", 14, [](const hbNCCurrentInstruction& h) { EXPECT_TRUE(As<hbFileCombineStockInstruction>(h).GetFileName().empty()); }},
    {"FileSubstractStock: no file", 15, [](const hbNCCurrentInstruction& h) { EXPECT_TRUE(As<hbFileSubstractStockInstruction>(h).GetFileName().empty()); }},
    {"FileCollision: no file", 16, [](const hbNCCurrentInstruction& h) { EXPECT_TRUE(As<hbFileCollisionDefInstruction>(h).GetFileName().empty()); }},
    {"EngagementOutputFile: no file", 17, [](const hbNCCurrentInstruction& h) { EXPECT_TRUE(As<hbEngagementOutputFileDefInstruction>(h).GetFileName().empty()); }},
    {"EngagementPrecision: 0", 18, [](const hbNCCurrentInstruction& h) { EXPECT_TRUE(AllZero({As<hbEngagementPrecisionDefInstruction>(h).GetPrecision()})); }},
    {"Move: zeros, no flag, its move type", 19,
     [](const hbNCCurrentInstruction& h) {
         const auto& i = As<hbMoveInstruction>(h);
         // This pins the type of the move that MakeDefaultHeld supplies. The test after the table
         // covers moves constructed with other types.
         EXPECT_EQ(i.GetMoveType(), hbNCMoveType::LinearCut);
         // These 18 values are the ones that carry given flags 0 to 17 in the move flag tests, so
         // a value added there belongs in this list as well.
         EXPECT_TRUE(AllZero({i.GetToolTipPosX(), i.GetToolTipPosY(), i.GetToolTipPosZ(), i.GetToolOrientationX(),
                              i.GetToolOrientationY(), i.GetToolOrientationZ(), i.GetArcCenterX(), i.GetArcCenterY(),
                              i.GetArcCenterZ(), i.GetArcNormalX(), i.GetArcNormalY(), i.GetArcNormalZ(),
                              i.GetWireUpperPosX(), i.GetWireUpperPosY(), i.GetRollAngle(), i.GetThreadPitch(),
                              i.GetThreadOffset(), i.GetSpindle()}));
         EXPECT_FALSE(i.GetRapid());
         // GivenFlags{} is value-initialised, so each flag in it is false and one comparison
         // covers the whole array.
         EXPECT_EQ(i.GetGivenFlags(), hbMoveInstruction::GivenFlags{});
     }},
    {"ArcMove: zeros, no flag, counter-clockwise", 20,
     [](const hbNCCurrentInstruction& h) {
         const auto& i = As<hbArcMoveInstruction>(h);
         // The first six values have given flags; sweep angle, height change and radius change
         // have none, so for those three a zero default looks the same as a zero that was set.
         EXPECT_TRUE(AllZero({i.GetArcCenterX(), i.GetArcCenterY(), i.GetArcCenterZ(), i.GetArcNormalX(),
                              i.GetArcNormalY(), i.GetArcNormalZ(), i.GetSweepAngle(), i.GetHeightChange(),
                              i.GetRadiusChange()}));
         EXPECT_FALSE(i.GetRapid());
         EXPECT_FALSE(i.GetClockwise());
         EXPECT_EQ(i.GetGivenFlags(), hbArcMoveInstruction::GivenFlags{});
     }},
    {"TurningSpindleMode: auto", 21,
     [](const hbNCCurrentInstruction& h) { EXPECT_EQ(As<hbTurningSpindleModeInstruction>(h).GetMode(), hbNCTurningSpindleMode::Auto); }},
    {"MaxMoveLength: 0", 22, [](const hbNCCurrentInstruction& h) { EXPECT_TRUE(AllZero({As<hbMaxMoveLengthInstruction>(h).GetMaxMoveLength()})); }},
    {"AddCollisionMesh: no file", 23, [](const hbNCCurrentInstruction& h) { EXPECT_TRUE(As<hbAddCollisionMeshInstruction>(h).GetFileName().empty()); }},
    {"CollisionMeshSafety: 0", 24, [](const hbNCCurrentInstruction& h) { EXPECT_TRUE(AllZero({As<hbCollisionMeshSafetyInstruction>(h).GetSafety()})); }},
    {"WirePlanes: zeros", 25,
     [](const hbNCCurrentInstruction& h) {
         const auto& i = As<hbWirePlanesInstruction>(h);
         // Zeros here, not NaN, are what make default wire planes valid in the validity table,
         // even though the normal then has no length.
         EXPECT_TRUE(AllZero({i.GetNormalX(), i.GetNormalY(), i.GetNormalZ(), i.GetPosition1(), i.GetPosition2()}));
     }},
    {"EccentricToolSpindleMode: off, zero axis", 26,
     [](const hbNCCurrentInstruction& h) {
         const auto& i = As<hbEccentricToolSpindleModeInstruction>(h);
         EXPECT_FALSE(i.GetOn());
         EXPECT_TRUE(AllZero({i.GetAxisPositionX(), i.GetAxisPositionY(), i.GetAxisPositionZ(), i.GetAxisDirectionX(),
                              i.GetAxisDirectionY(), i.GetAxisDirectionZ()}));
     }},
    {"AdditiveBox: zeros", 27,
     [](const hbNCCurrentInstruction& h) {
         const auto& i = As<hbAdditiveBoxInstruction>(h);
         EXPECT_TRUE(AllZero({i.GetBottomLeftX(), i.GetBottomLeftY(), i.GetBottomLeftZ(), i.GetUpperRightX(),
                              i.GetUpperRightY(), i.GetUpperRightZ()}));
     }},
};

} // namespace

TEST(InstructionDefaults, EveryKindStartsWithItsDefaults) {
    // A fatal assertion, so a table of the wrong length ends the test before the loop. With 29
    // kinds and 28 rows, the new kind would otherwise go unchecked without any failure.
    ASSERT_EQ(std::size(defaultsCases), static_cast<std::size_t>(hbNCInstructionKindCount));
    for (const DefaultsCase& c : defaultsCases) {
        // The expectations fail inside the lambdas, and several rows use the same helpers, so the
        // trace adds the row name to each failure message. It ends with the loop pass.
        SCOPED_TRACE(c.name);
        // If the held instruction is a temporary, it lives until this statement ends, which keeps
        // the references taken by As valid during the check.
        c.check(nctest::MakeDefaultHeld(c.kind));
    }
}

TEST(InstructionDefaults, MoveKeepsTheMoveTypeItWasCreatedWith) {
    // A sample of raw type numbers is cast to the enum and back. The copy is compared as well,
    // because a copy that fell back to a fixed type would pass the first check and still lose the
    // move type.
    for (int32_t type : {0, 5, 9}) {
        const hbMoveInstruction move(static_cast<hbNCMoveType>(type));
        EXPECT_EQ(static_cast<int32_t>(move.GetMoveType()), type);
        EXPECT_EQ(hbMoveInstruction(move).GetMoveType(), move.GetMoveType()) << "copied";
    }
}

namespace {

// The instruction is built inside isValid, so construction and validation happen when the test
// runs and not while the static table is being initialised.
struct ValidityCase {
    const char* name;
    std::function<bool()> isValid;
    bool expected;
};

// The corners are stored as passed, without sorting, so an inverted box reaches IsValid unchanged.
// Passing the not-given value for a coordinate stands for leaving that coordinate out.
hbCubeStockDefInstruction Cube(float x0, float y0, float z0, float x1, float y1, float z1) {
    hbCubeStockDefInstruction cube;
    cube.SetBottomLeftX(x0);
    cube.SetBottomLeftY(y0);
    cube.SetBottomLeftZ(z0);
    cube.SetUpperRightX(x1);
    cube.SetUpperRightY(y1);
    cube.SetUpperRightZ(z1);
    return cube;
}

// A cylinder with the values 1 to 8 in field order, except the one at position missing (none
// for -1), which is left not given.
hbCylinderStockDefInstruction CylinderWithout(int missing) {
    hbCylinderStockDefInstruction cylinder;
    // Positions count from 0 and values from 1. With missing = 3, height, radius, x and z become
    // 1, 2, 3 and 5, and position y is not given. With -1 no position matches, so the values are 1
    // to 8. They differ from one another so that a mix-up between two fields shows in the grouped
    // getters.
    auto value = [missing](int position) { return position == missing ? hbNCNotGiven : static_cast<float>(position + 1); };
    cylinder.SetHeight(value(0));
    cylinder.SetRadius(value(1));
    cylinder.SetPositionX(value(2));
    cylinder.SetPositionY(value(3));
    cylinder.SetPositionZ(value(4));
    cylinder.SetAxisX(value(5));
    cylinder.SetAxisY(value(6));
    cylinder.SetAxisZ(value(7));
    return cylinder;
}

// Wire planes with normal (0, 0, 1) and positions -5 and 5, the value at position nanAt NaN.
hbWirePlanesInstruction WirePlanesWithNaNAt(int nanAt) {
    const float values[] = {0, 0, 1, -5, 5};
    // With nanAt = 4 the normal stays (0, 0, 1), position 1 stays -5 and position 2 becomes NaN.
    // The lambda captures by reference, which is fine because it is used only before this function
    // returns.
    auto value = [&](int position) { return position == nanAt ? hbNCNotGiven : values[position]; };
    hbWirePlanesInstruction planes;
    planes.SetNormalX(value(0));
    planes.SetNormalY(value(1));
    planes.SetNormalZ(value(2));
    planes.SetPosition1(value(3));
    planes.SetPosition2(value(4));
    return planes;
}

// Being at namespace scope, this can be used in the table's lambdas without a capture. Inside this
// namespace it hides the C library function nan; after the closing brace the plain name could be
// ambiguous, so keep its uses in here.
const float nan = hbNCNotGiven;

// For a cube, valid means that the six numbers are given, not that they make sense: the box from
// (10, 10, 10) to (0, 0, 0) and the box with no volume are both expected to pass. The
// missing-value rows pick some fields from each group, not each field in turn.
const ValidityCase validityCases[] = {
    {"cube with all six values", [] { return Cube(0, 0, 0, 10, 20, 30).IsValid(); }, true},
    {"cube with an inverted box", [] { return Cube(10, 10, 10, 0, 0, 0).IsValid(); }, true},
    {"cube with an empty box", [] { return Cube(1, 1, 1, 1, 1, 1).IsValid(); }, true},
    {"cube without bottom-left x", [] { return Cube(nan, 0, 0, 1, 1, 1).IsValid(); }, false},
    {"cube without bottom-left z", [] { return Cube(0, 0, nan, 1, 1, 1).IsValid(); }, false},
    {"cube without upper-right y", [] { return Cube(0, 0, 0, 1, nan, 1).IsValid(); }, false},
    {"cube without upper-right z", [] { return Cube(0, 0, 0, 1, 1, nan).IsValid(); }, false},
    {"default cube", [] { return hbCubeStockDefInstruction().IsValid(); }, false},
    {"cylinder with all eight values", [] { return CylinderWithout(-1).IsValid(); }, true},
    {"cylinder without height", [] { return CylinderWithout(0).IsValid(); }, false},
    {"cylinder without radius", [] { return CylinderWithout(1).IsValid(); }, false},
    {"cylinder without position y", [] { return CylinderWithout(3).IsValid(); }, false},
    {"cylinder without axis z", [] { return CylinderWithout(7).IsValid(); }, false},
    {"profile with no element", [] { return hbProfileStockDefInstruction().IsValid(); }, true},
    {"file stock without a name", [] { return hbFileStockDefInstruction().IsValid(); }, false},
    {"file stock with a one-letter name",
     [] {
         hbFileStockDefInstruction file;
         // One letter is the shortest name that is not empty. It has no extension either, so
         // validity must not depend on the file type.
         file.SetFileName(U"a");
         return file.IsValid();
     },
     true},
    {"file stock validated through its base",
     [] {
         hbFileStockDefInstruction file;
         file.SetFileName(U"stock.stl");
         // A call through the base reference reaches the file stock's own check only if IsValid is
         // virtual. The row above calls it on the concrete type and would not notice the
         // difference.
         const hbStockDefInstruction& stock = file;
         return stock.IsValid();
     },
     true},
    {"default wire planes", [] { return hbWirePlanesInstruction().IsValid(); }, true},
    {"wire planes with NaN normal x", [] { return WirePlanesWithNaNAt(0).IsValid(); }, false},
    {"wire planes with NaN position 2", [] { return WirePlanesWithNaNAt(4).IsValid(); }, false},
};

} // namespace

TEST(InstructionValidity, StocksAndWirePlanes) {
    for (const ValidityCase& c : validityCases) {
        // A failed expectation does not stop the loop, so one run reports each wrong row. The name
        // is added here directly because there is a single expectation in each pass.
        EXPECT_EQ(c.isValid(), c.expected) << c.name;
    }
}

// Each value is set on its own and read back as a point. Neighbouring fields get different values,
// so a grouped getter that swaps or repeats a component fails.
TEST(InstructionValues, SettersStoreAndGroupedGettersCombine) {
    hbCubeStockDefInstruction cube = Cube(1, 2, 3, 4, 5, 6);
    EXPECT_EQ(cube.GetBottomLeft(), cadcam::hbTPoint3d<float>(1, 2, 3));
    EXPECT_EQ(cube.GetUpperRight(), cadcam::hbTPoint3d<float>(4, 5, 6));

    // Height and radius take 1 and 2, so position starts at 3 and axis at 6, which gives (3, 4, 5)
    // and (6, 7, 8).
    hbCylinderStockDefInstruction cylinder = CylinderWithout(-1);
    EXPECT_EQ(cylinder.GetPosition(), cadcam::hbTPoint3d<float>(3, 4, 5));
    EXPECT_EQ(cylinder.GetAxis(), cadcam::hbTPoint3d<float>(6, 7, 8));

    hbMoveInstruction move(hbNCMoveType::WireCut);
    move.SetWireUpperPosX(5);
    move.SetWireUpperPosY(6);
    // Only z is set, so the expected (0, 0, -1) also shows that x and y keep their zero defaults
    // and that the wire setters above did not touch the tool tip.
    move.SetToolTipPosZ(-1);
    EXPECT_EQ(move.GetWireUpperPos(), cadcam::hbTPoint2d<float>(5, 6));
    EXPECT_EQ(move.GetToolTipPos(), cadcam::hbTPoint3d<float>(0, 0, -1));

    hbEccentricToolSpindleModeInstruction eccentric;
    eccentric.SetOn(true);
    // One component is set in each group, x of the position and z of the direction, so a mix-up
    // between the two groups would show.
    eccentric.SetAxisPositionX(1);
    eccentric.SetAxisDirectionZ(-1);
    EXPECT_TRUE(eccentric.GetOn());
    EXPECT_EQ(eccentric.GetAxisPosition(), cadcam::hbTPoint3d<float>(1, 0, 0));
    EXPECT_EQ(eccentric.GetAxisDirection(), cadcam::hbTPoint3d<float>(0, 0, -1));

    hbTrapezLatheToolDefInstruction trapez;
    trapez.SetSideAngle2(0.1);  // doubles keep their precision
    trapez.SetExtrusionVectorZ(4);
    // Had the angle passed through a float, it would come back as about 0.1000000015 and this
    // exact comparison would fail. The extrusion vector is compared as floats, where 4 is exact.
    EXPECT_EQ(trapez.GetSideAngle2(), 0.1);
    EXPECT_EQ(trapez.GetExtrusionVector(), cadcam::hbTPoint3d<float>(0, 0, 4));
}
