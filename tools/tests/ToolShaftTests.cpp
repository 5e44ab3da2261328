/*
 * Checks shafts, which are lists of cutting and non-cutting parts stacked from bottom to top.
 * Visitors walk such a list to validate it, clone it, place each part at its offset or measure the
 * whole. An offset is the sum of what the earlier parts add, so the order in the list decides the
 * geometry. Holders, arbors and parts without a role are refused by each of these visitors. Copies
 * made by cloning or by unit conversion must leave the source shaft as it was.
 */
#include <gtest/gtest.h>

#include "tools/parts/hbArborDefinition.h"
#include "tools/parts/hbHolderDefinition.h"
#include "tools/shaft/hbToolShaft.h"
#include "tools/solids/hbWireSolidDefinition.h"
#include "tools/tests/TestTools.h"
#include "tools/tests/ToolTestSupport.h"

using namespace cadcam;
using namespace cadcam::hbToolShaft;
using tooltest::CodeOf;
using tooltest::RevolvedSolid;

namespace {

// A cutting part of the radius whose profile runs from y = bottom to y = bottom + height.
PartPointer Cutting(double height, double radius = 5, double bottom = 0) {
    return PartPointer(
        new hbCuttingPartDefinition<double>(RevolvedSolid({{radius, bottom}, {radius, bottom + height}})));
}

PartPointer NonCutting(double height, double radius = 5) {
    return PartPointer(new hbNonCuttingPartDefinition<double>(RevolvedSolid({{radius, 0}, {radius, height}})));
}

// A part whose solid has an empty planar box.
PartPointer EmptyCutting() { return PartPointer(new hbCuttingPartDefinition<double>(hbRevolvedSolidDefinition<double>(1))); }

// Drops the part pointers and keeps the start offsets, so the tests can compare a whole stacking
// in one line.
std::vector<double> Offsets(const PositionedParts& parts) {
    std::vector<double> offsets;
    for (const auto& part : parts)
        offsets.push_back(part.second);
    return offsets;
}

} // namespace

TEST(ToolShaft, EmptyShaftMeasuresZero) {
    const Shaft shaft;
    const hbBasicToolShaftAnalyser analyser = AnalyseShaft(shaft);
    // With no parts there is nothing to search, and the lowest point is reported as 0. This
    // differs from a shaft whose parts all have empty boxes, tested next.
    EXPECT_EQ(analyser.GetLowestPoint(), 0);
    EXPECT_EQ(analyser.GetLength(), 0);
    EXPECT_EQ(analyser.GetCuttingLength(), 0);
    EXPECT_EQ(analyser.GetDiameter(), 0);
    EXPECT_TRUE(GetShaftParts(shaft).empty());
}

TEST(ToolShaft, PartsWithEmptyBoxesKeepTheStartValueAsLowestPoint) {
    const Shaft shaft{EmptyCutting(), EmptyCutting()};
    const hbBasicToolShaftAnalyser analyser = AnalyseShaft(shaft);
    // The search for the minimum starts at 1e308, and no box ever lowers it. Such a result is a
    // marker rather than a coordinate, although the length still comes out as 0.
    EXPECT_EQ(analyser.GetLowestPoint(), 1e308);
    EXPECT_EQ(analyser.GetLength(), 0);
    // The extra parentheses are needed because the preprocessor would otherwise split the macro's
    // arguments at the comma inside the braces.
    EXPECT_EQ(Offsets(GetShaftParts(shaft)), (std::vector<double>{0, 0}));
}

TEST(ToolShaft, CuttingPartBelowNonCuttingPart) {
    const Shaft shaft{Cutting(10), NonCutting(30)};
    EXPECT_EQ(Offsets(GetShaftParts(shaft)), (std::vector<double>{0, 10}));
    EXPECT_EQ(Offsets(GetCuttingParts(shaft)), (std::vector<double>{0}));
    // Filtering does not restack the parts: the non-cutting part keeps the offset 10 that the
    // cutting part below gives it. The listed part is also the shaft's own object, not a copy.
    EXPECT_EQ(Offsets(GetNonCuttingParts(shaft)), (std::vector<double>{10}));
    EXPECT_EQ(GetNonCuttingParts(shaft)[0].first.get(), shaft.back().get());
    const hbBasicToolShaftAnalyser analyser = AnalyseShaft(shaft);
    EXPECT_EQ(analyser.GetLowestPoint(), 0);
    // The length adds both parts, 10 + 30 = 40, while the cutting length counts just the first.
    // The diameter is twice the cutting radius of 5.
    EXPECT_EQ(analyser.GetLength(), 40);
    EXPECT_EQ(analyser.GetCuttingLength(), 10);
    EXPECT_EQ(analyser.GetDiameter(), 10);
}

TEST(ToolShaft, CuttingPartAboveNonCuttingPart) {
    const Shaft shaft{NonCutting(30, 8), Cutting(10, 3)};
    EXPECT_EQ(Offsets(GetShaftParts(shaft)), (std::vector<double>{0, 30}));
    const hbBasicToolShaftAnalyser analyser = AnalyseShaft(shaft);
    EXPECT_EQ(analyser.GetCuttingLength(), 10);
    EXPECT_EQ(analyser.GetLength(), 40);
    // The diameter comes from the cutting part, 2 * 3 = 6, even though the non-cutting part is
    // wider with a radius of 8. The cutting length is likewise 10, although that part starts at
    // 30.
    EXPECT_EQ(analyser.GetDiameter(), 6);
}

TEST(ToolShaft, ConsecutiveCuttingPartsAndLowestY) {
    const Shaft shaft{Cutting(10, 4), Cutting(5, 6)};
    const hbBasicToolShaftAnalyser analyser = AnalyseShaft(shaft);
    // Neighbouring cutting parts add up, 10 + 5 = 15, and the diameter follows the radius 6 rather
    // than 4.
    EXPECT_EQ(analyser.GetCuttingLength(), 15);
    EXPECT_EQ(analyser.GetDiameter(), 12);

    // A profile from y = -2: the next part starts 2 lower than its height alone says.
    const Shaft lowered{Cutting(10, 4, -2), NonCutting(5)};
    EXPECT_EQ(Offsets(GetShaftParts(lowered)), (std::vector<double>{0, 8}));
    const hbBasicToolShaftAnalyser measured = AnalyseShaft(lowered);
    EXPECT_EQ(measured.GetLowestPoint(), -2);
    // The lowered part reaches from -2 to 8 and the next from 8 to 13. The length is measured from
    // the lowest point, 13 - (-2) = 15, which equals the sum of the two heights.
    EXPECT_EQ(measured.GetLength(), 15);
}

TEST(ToolShaft, HolderArborAndPlainPartsAreRejectedEverywhere) {
    const PartPointer holder(new hbHolderDefinition<double>(RevolvedSolid({{5, 0}, {5, 10}})));
    const PartPointer arbor(new hbArborDefinition<double>(RevolvedSolid({{5, 0}, {5, 10}})));
    // The bad part comes first: later parts (one of them invalid) are never looked at.
    const PartPointer invalidLater(new hbCuttingPartDefinition<double>(hbWireSolidDefinition<double>(1, 1, 1, false)));
    // The later wire part would fail validation with its own code, 2173, so getting 2232 or 2231
    // proves that the walk stops at the first bad part. All four entry points must agree on the
    // code.
    for (const auto& [bad, code] : {std::pair{holder, 2232}, std::pair{arbor, 2231}}) {
        const Shaft shaft{bad, invalidLater};
        EXPECT_EQ(CodeOf([&] { MakeValidatedShaft(shaft); }), code);
        EXPECT_EQ(CodeOf([&] { CloneShaft(shaft); }), code);
        EXPECT_EQ(CodeOf([&] { GetShaftParts(shaft); }), code);
        EXPECT_EQ(CodeOf([&] { AnalyseShaft(shaft); }), code);
    }
    // A plain part definition (no role) is unknown to every shaft visitor.
    const auto& plain = static_cast<const hbToolPartDefinition<double>&>(*holder);
    hbToolShaftPartsValidator validator;
    hbToolShaftPartsCloner cloner;
    hbBasicToolShaftAnalyser analyser;
    hbToolShaftPartsExtractor extractor(Shaft{}, hbToolShaftPartsExtractor::cutting, true);
    EXPECT_EQ(CodeOf([&] { validator.Visit(plain); }), 2184);
    EXPECT_EQ(CodeOf([&] { cloner.Visit(plain); }), 2184);
    EXPECT_EQ(CodeOf([&] { analyser.Visit(plain); }), 2184);
    EXPECT_EQ(CodeOf([&] { extractor.Visit(plain); }), 2184);
    // A null entry is an error and is not skipped, even after a valid part.
    const Shaft withEmpty{Cutting(1), PartPointer()};
    EXPECT_EQ(tooltest::ErrorOf([&] { AnalyseShaft(withEmpty); }).second, tooltest::nullPointer);
}

TEST(ToolShaft, ValidatedShaftSharesClonedShaftCopies) {
    const Shaft shaft{Cutting(10), NonCutting(30)};
    const ShaftPointer validated = MakeValidatedShaft(shaft);
    // Validation returns another list that points to the same parts, so a later change to a part
    // would show in both. CloneShaft gives each list its own parts.
    EXPECT_EQ(validated->front().get(), shaft.front().get());
    const ShaftPointer cloned = CloneShaft(shaft);
    ASSERT_EQ(cloned->size(), 2u);
    EXPECT_NE(cloned->front().get(), shaft.front().get());
    // The pointer cast yields null for another type, so this shows that the clone keeps its
    // non-cutting role and is not turned into a cutting part.
    EXPECT_NE(dynamic_cast<const hbNonCuttingPartDefinition<double>*>(cloned->back().get()), nullptr);
    EXPECT_EQ(AnalyseShaft(*cloned).GetLength(), 40);

    // This profile first steps inwards from x = 5 to x = 3 at y = 0 before it rises. The refusal
    // carries two linked codes, and the test fixes both of them and their order.
    const Shaft invalid{Cutting(10), PartPointer(new hbNonCuttingPartDefinition<double>(
                                         RevolvedSolid({{5, 0}, {3, 0}, {3, 10}})))};
    EXPECT_EQ(tooltest::CodeChainOf([&] { MakeValidatedShaft(invalid); }), (std::vector<int32_t>{2243, 2319}));
}

TEST(ToolShaft, NonRevolvedCuttingPartsFail) {
    // The validator refuses the wire solid with a code of its own, while the analyser, which skips
    // validation here, fails later on converting the solid to a revolved one.
    const Shaft shaft{PartPointer(new hbCuttingPartDefinition<double>(hbWireSolidDefinition<double>(2, 5, 1, false)))};
    EXPECT_EQ(CodeOf([&] { MakeValidatedShaft(shaft); }), 2173);
    EXPECT_EQ(tooltest::ErrorOf([&] { AnalyseShaft(shaft); }).second,
              L"Illegal conversion of hbWireSolidDefinition& to hbRevolvedSolidDefinition& type object");
}

TEST(ToolShaft, ExtractorCopiesPartsWhenNotListingShared) {
    const Shaft shaft{NonCutting(30), Cutting(10), Cutting(5)};
    // The two flags are combined bit by bit to select both roles. The final false asks for copies
    // in one list per role, which leaves the shared list empty.
    const hbToolShaftPartsExtractor extractor(
        shaft, hbToolShaftPartsExtractor::cutting | hbToolShaftPartsExtractor::nonCutting, false);
    EXPECT_TRUE(extractor.GetPositionedParts().empty());
    ASSERT_EQ(extractor.GetCuttingPartCopies().size(), 2u);
    // The offsets still count the whole stack: 30 for the non-cutting part plus 10 for the first
    // cutting part puts the second one at 40.
    EXPECT_EQ(extractor.GetCuttingPartCopies()[1].second, 40);
    EXPECT_NE(extractor.GetCuttingPartCopies()[0].first.GetSolidDefinition().get(),
              shaft.back()->GetSolidDefinition().get());
    ASSERT_EQ(extractor.GetNonCuttingPartCopies().size(), 1u);
    EXPECT_EQ(extractor.GetNonCuttingPartCopies()[0].second, 0);
}

TEST(ToolShaft, UnitChangeMakesConvertedCopies) {
    const Shaft shaft{Cutting(10), NonCutting(30)};
    // The conversion works on new parts, so the source stays metric with length 40 while the
    // result measures 40 / 25.4, about 1.575.
    const ShaftPointer inch = ConvertShaftUnits(shaft, measures::inch, false);
    EXPECT_NEAR(AnalyseShaft(*inch).GetLength(), 40 / 25.4, 1e-12);
    EXPECT_EQ(inch->front()->GetUnitSystem(), measures::inch);
    EXPECT_EQ(shaft.front()->GetUnitSystem(), measures::metric);
    EXPECT_EQ(AnalyseShaft(shaft).GetLength(), 40);
    const ShaftPointer back = ConvertShaftUnits(*inch, measures::metric, false);
    EXPECT_NEAR(AnalyseShaft(*back).GetLength(), 40, 1e-12);
    // With true, only the unit label changes, so the length stays exactly 40 and needs no
    // tolerance.
    const ShaftPointer relabelled = ConvertShaftUnits(shaft, measures::inch, true);
    EXPECT_EQ(AnalyseShaft(*relabelled).GetLength(), 40);
}
