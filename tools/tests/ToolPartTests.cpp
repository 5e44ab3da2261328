/*
 * Checks the parts a tool is built from: holder, arbor, cutting and non-cutting part. Each part
 * owns a solid of its own and takes its unit system, planar box and height from it. The tests
 * follow that solid through copying, assignment, moving and unit changes, comparing addresses to
 * prove that no two parts share one. The last tests cover the helpers that build cylindrical
 * arbors and holders from a diameter, a length and a unit code.
 */
#include <gtest/gtest.h>

#include "tools/parts/hbArborDefinition.h"
#include "tools/parts/hbCuttingPartDefinition.h"
#include "tools/parts/hbCylindricalToolParts.h"
#include "tools/parts/hbHolderDefinition.h"
#include "tools/parts/hbNonCuttingPartDefinition.h"
#include "tools/solids/hbWireSolidDefinition.h"
#include "tools/tests/TestTools.h"
#include "tools/tests/ToolTestSupport.h"

using namespace cadcam;
using tooltest::CodeOf;
using tooltest::RevolvedSolid;

namespace {

// Records the position of the visit that a part reaches.
struct OperationRecorder : hbToolPartDefinitionVisitor<double> {
    void Visit(const hbHolderDefinition<double>&) override { operation = 1; }
    void Visit(const hbArborDefinition<double>&) override { operation = 2; }
    void Visit(const hbNonCuttingPartDefinition<double>&) override { operation = 3; }
    void Visit(const hbCuttingPartDefinition<double>&) override { operation = 4; }
    // No test expects 5. A role that failed to reach its own overload and fell back to the base
    // class would give this value instead of 1 to 4.
    void Visit(const hbToolPartDefinition<double>&) override { operation = 5; }
    // Zero remains if Accept never calls back, so a missing visit also differs from each expected
    // number.
    int operation = 0;
};

int OperationOf(const hbToolPartDefinition<double>& part) {
    OperationRecorder recorder;
    part.Accept(recorder);
    return recorder.operation;
}

} // namespace

TEST(ToolPart, EachRoleReachesItsVisit) {
    const auto solid = RevolvedSolid({{5, 0}, {5, 10}});
    EXPECT_EQ(OperationOf(hbHolderDefinition<double>(solid)), 1);
    EXPECT_EQ(OperationOf(hbArborDefinition<double>(solid)), 2);
    EXPECT_EQ(OperationOf(hbNonCuttingPartDefinition<double>(solid)), 3);
    EXPECT_EQ(OperationOf(hbCuttingPartDefinition<double>(solid)), 4);
}

TEST(ToolPart, CopiesOwnDistinctSolids) {
    const auto solid = RevolvedSolid({{5, 0}, {5, 10}});
    hbHolderDefinition<double> holder(solid);
    hbHolderDefinition<double> first(holder);
    hbHolderDefinition<double> second(first);
    // The cast brings both sides to the same base pointer type, so the addresses of the two
    // objects can be compared.
    EXPECT_NE(holder.GetSolidDefinition().get(), static_cast<const hbSolidDefinition<double>*>(&solid));
    EXPECT_NE(first.GetSolidDefinition().get(), holder.GetSolidDefinition().get());
    EXPECT_NE(second.GetSolidDefinition().get(), first.GetSolidDefinition().get());

    // The middle link of the copy chain is converted, so both its source and its own copy are
    // checked for side effects. Its height goes from 10 to 10 / 25.4, about 0.394, while theirs
    // stay at 10.
    first.ChangeUnits(measures::inch, false);
    EXPECT_EQ(first.GetUnitSystem(), measures::inch);
    EXPECT_EQ(first.GetSolidDefinition()->GetUnitSystem(), measures::inch);
    EXPECT_NEAR(first.GetHeight(), 10 / 25.4, 1e-12);
    for (const auto* other : {&holder, &second}) {
        EXPECT_EQ(other->GetUnitSystem(), measures::metric);
        EXPECT_EQ(other->GetSolidDefinition()->GetUnitSystem(), measures::metric);
        EXPECT_DOUBLE_EQ(other->GetHeight(), 10);
    }
}

TEST(ToolPart, AssignmentClonesAndSelfAssignmentKeeps) {
    hbArborDefinition<double> arbor(RevolvedSolid({{5, 0}, {5, 10}}));
    const hbSolidDefinition<double>* before = arbor.GetSolidDefinition().get();
    // The alias turns the next line into a self-assignment. It must leave the solid alone: the
    // address stays the same, so the solid is neither freed nor cloned anew.
    auto& self = arbor;
    arbor = self;
    EXPECT_EQ(arbor.GetSolidDefinition().get(), before);

    // Assigning from another part replaces everything: the arbor takes the inch system and the
    // height 4, but holds its own clone of the solid.
    hbArborDefinition<double> other(RevolvedSolid({{3, 0}, {3, 4}}, measures::inch));
    arbor = other;
    EXPECT_EQ(arbor.GetUnitSystem(), measures::inch);
    EXPECT_NE(arbor.GetSolidDefinition().get(), other.GetSolidDefinition().get());
    EXPECT_DOUBLE_EQ(arbor.GetHeight(), 4);
}

TEST(ToolPart, UnitsConstructorHoldsAnEmptyRevolvedSolid) {
    hbArborDefinition<double> arbor(measures::inch);
    EXPECT_EQ(arbor.GetUnitSystem(), measures::inch);
    // A part built from a unit system alone still has a solid, a revolved one with an empty
    // profile. Callers can thus read its units without a null check. The unit value 3 is refused
    // with code 2141.
    const auto& solid = dynamic_cast<const hbRevolvedSolidDefinition<double>&>(*arbor.GetSolidDefinition());
    EXPECT_EQ(solid.GetUnitSystem(), measures::inch);
    EXPECT_TRUE(solid.GetProfile().IsEmpty());
    EXPECT_EQ(CodeOf([] { hbHolderDefinition<double> holder(3); }), 2141);
}

TEST(ToolPart, ScaleRelabelsWithFactorOneAndConvertsOtherwise) {
    hbCuttingPartDefinition<double> relabelled(RevolvedSolid({{5, 0}, {5, 10}}));
    // With true, the unit label changes and the numbers stay, so the height is still 10. With
    // false, as below, the numbers are converted too, and going back to metric restores 10 up to
    // rounding.
    relabelled.ChangeUnits(measures::inch, true);
    EXPECT_EQ(relabelled.GetSolidDefinition()->GetUnitSystem(), measures::inch);
    EXPECT_DOUBLE_EQ(relabelled.GetHeight(), 10);

    hbCuttingPartDefinition<double> converted(RevolvedSolid({{5, 0}, {5, 10}}));
    converted.ChangeUnits(measures::inch, false);
    EXPECT_NEAR(converted.GetHeight(), 10 / 25.4, 1e-12);
    converted.ChangeUnits(measures::metric, false);
    EXPECT_NEAR(converted.GetHeight(), 10, 1e-12);
}

TEST(ToolPart, PlanarBoxAndHeightComeFromTheSolid) {
    // The wire of size 4 spreads to -2 and 2 in x, and its length of -10 runs downwards from 0.
    // The height keeps that sign and is not made absolute.
    hbNonCuttingPartDefinition<double> part(hbWireSolidDefinition<double>(4, -10, 1, false));
    hb2dBoundingBox<double> box;
    EXPECT_EQ(&part.GetPlanarBoundingBox(box), &box);
    EXPECT_EQ(box.min, (hbTPoint2d<double>(-2, -10)));
    EXPECT_EQ(box.max, (hbTPoint2d<double>(2, 0)));
    EXPECT_EQ(part.GetHeight(), -10);
}

TEST(ToolPart, MovedFromPartReportsTheEmptyPointer) {
    hbHolderDefinition<double> holder(RevolvedSolid({{5, 0}, {5, 10}}));
    hbHolderDefinition<double> taken(std::move(holder));
    EXPECT_DOUBLE_EQ(taken.GetHeight(), 10);
    // Moving takes the solid away and leaves a null pointer behind. Measuring, copying or
    // converting the emptied part throws the null pointer error, so it must not be used like a
    // part with an empty solid.
    EXPECT_EQ(tooltest::ErrorOf([&] { holder.GetHeight(); }).second, tooltest::nullPointer);
    EXPECT_EQ(tooltest::ErrorOf([&] { hbHolderDefinition<double> copy(holder); }).second, tooltest::nullPointer);
    EXPECT_EQ(tooltest::ErrorOf([&] { holder.ChangeUnits(measures::inch, false); }).second, tooltest::nullPointer);
}

TEST(CylindricalToolParts, ZeroLengthArborHasAnEmptyProfile) {
    const hbArborDefinition<double> arbor = CreateCylindricalArbor(0, 0, 1);
    EXPECT_EQ(arbor.GetHeight(), 0);
    hb2dBoundingBox<double> box;
    // With no profile, the box is returned uninitialised, so its corners must not be read. A
    // length as small as 1e-6 is also treated as zero and gives height 0.
    EXPECT_FALSE(arbor.GetPlanarBoundingBox(box).IsInitialized());
    EXPECT_TRUE(CreateCylindricalArbor(10, 1e-6, 1).GetHeight() == 0);
}

TEST(CylindricalToolParts, HolderProfileAndBoxes) {
    const hbHolderDefinition<double> holder = CreateCylindricalHolder(20, 50, 2);
    EXPECT_EQ(holder.GetUnitSystem(), measures::inch);
    const auto& solid = dynamic_cast<const hbRevolvedSolidDefinition<double>&>(*holder.GetSolidDefinition());
    // A diameter of 20 becomes one vertical line at x = 10, from y = 0 to y = 50. Revolving it
    // spans -10 to 10 in x and y. Unit code 2 only labels these numbers as inches; they are not
    // converted.
    ASSERT_EQ(solid.GetProfile().GetMemberCount(), 1u);
    EXPECT_EQ(solid.GetProfile().GetStartPoint(), (hbTPoint2d<double>(10, 0)));
    EXPECT_EQ(solid.GetProfile().GetEndPoint(), (hbTPoint2d<double>(10, 50)));
    EXPECT_EQ(solid.GetHeight(), 50);
    EXPECT_EQ(solid.GetMaxRadius(), 10);
    EXPECT_EQ(solid.GetLowestPoint(), 0);
    const hb3dBoundingBox<double> box = solid.GetBoundingBox3d();
    EXPECT_EQ(box.min, (hbTPoint3d<double>(-10, -10, 0)));
    EXPECT_EQ(box.max, (hbTPoint3d<double>(10, 10, 50)));
}
