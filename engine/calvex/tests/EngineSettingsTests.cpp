// Plain settings: what is stored comes back from the getter, values outside their range are
// refused with error 20002 and leave the stored value as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "CalvexLibrary.h"

namespace calvex_test {
namespace {

// Setter and check are kept apart so that the loop can run the same check twice, before and after
// a reset.
struct RoundTrip {
    const char* name;
    std::function<void(hbMotraxCalvex&)> set;
    std::function<void(hbMotraxCalvex&)> expectStored;
};

TEST_F(CalvexEngineTest, EverySettingReadsBackWhatWasSet) {
    // The cases share one engine and run in this order, so a later setting is stored on top of the
    // earlier ones.
    const std::vector<RoundTrip> cases = {
        {"precision", [](auto& e) { e.SetPrecision(0.125f); }, [](auto& e) { EXPECT_EQ(e.GetPrecision(), 0.125f); }},
        {"data model as sent", [](auto& e) { e.SetDataModel(3); }, [](auto& e) { EXPECT_EQ(e.GetDataModel(), 3); }},
        {"draw mode", [](auto& e) { e.SetDrawMode(13); }, [](auto& e) { EXPECT_EQ(e.GetDrawMode(), 13); }},
        {"workpiece colour exactly",
         [](auto& e) { e.SetWorkpieceColor(0.1f, 0.7f, 1.0f / 3.0f, 0.25f); },
         [](auto& e) {
             float r, g, b, a;
             e.GetWorkpieceColor(r, g, b, a);
             // The comparison is exact. A colour kept as 8-bit channels would fail here, as 0.1
             // and 1/3 have no exact 8-bit step.
             EXPECT_EQ(r, 0.1f);
             EXPECT_EQ(g, 0.7f);
             EXPECT_EQ(b, 1.0f / 3.0f);
             EXPECT_EQ(a, 0.25f);
         }},
        {"six tolerances, each its own",
         [](auto& e) {
             // Six different values, so a setter or getter wired to a neighbour's tolerance shows
             // up.
             e.SetToleranceA(0.1f), e.SetToleranceB(0.2f), e.SetToleranceC(0.3f);
             e.SetToleranceD(0.4f), e.SetToleranceE(0.5f), e.SetToleranceF(0.6f);
         },
         [](auto& e) {
             EXPECT_EQ(e.GetToleranceA(), 0.1f);
             EXPECT_EQ(e.GetToleranceB(), 0.2f);
             EXPECT_EQ(e.GetToleranceC(), 0.3f);
             EXPECT_EQ(e.GetToleranceD(), 0.4f);
             EXPECT_EQ(e.GetToleranceE(), 0.5f);
             EXPECT_EQ(e.GetToleranceF(), 0.6f);
         }},
        {"turning spindle mode", [](auto& e) { e.SetTurningSpindleMode(2); },
         [](auto& e) { EXPECT_EQ(e.GetTurningSpindleMode(), 2); }},
        {"selection mode", [](auto& e) { e.SetSelectionMode(6); }, [](auto& e) { EXPECT_EQ(e.GetSelectionMode(), 6); }},
        {"mesh qualities", [](auto& e) { e.SetMeshQuality(4, 3), e.SetMeshExportQuality(5); },
         [](auto& e) {
             EXPECT_EQ(e.GetMeshQuality(), 4);
             EXPECT_EQ(e.GetMeshExportQuality(), 5);
         }},
        {"memory load", [](auto& e) { e.SetMemoryLoad(0.75f); }, [](auto& e) { EXPECT_EQ(e.GetMemoryLoad(), 0.75f); }},
        {"target offset", [](auto& e) { e.SetTargetOffset(-0.02f); },
         [](auto& e) { EXPECT_EQ(e.GetTargetOffset(), -0.02f); }},
        {"section record",
         [](auto& e) { e.SetSectionRecord(0.2f, 0.4f, 0.6f, 0.8f, false, true); },
         [](auto& e) {
             float r, g, b, a;
             // Both flags start as the opposite of what is expected, so a getter that leaves them
             // alone fails.
             bool fill = true, halfspaces = false;
             e.GetSectionRecord(r, g, b, a, fill, halfspaces);
             EXPECT_EQ(r, 0.2f);
             EXPECT_EQ(g, 0.4f);
             EXPECT_EQ(b, 0.6f);
             EXPECT_EQ(a, 0.8f);
             EXPECT_FALSE(fill);
             EXPECT_TRUE(halfspaces);
         }},
        {"edge display record byte for byte",
         [](auto& e) {
             EdgeDisplayRecord edges;
             // The flags combine to 0x150: 16 inside the renderer attribute mask and 0x140 outside
             // it. Both parts have to survive, which is why the check below looks at the masked
             // value and at the whole.
             edges.attribute = 7, edges.showEdges = 0, edges.showColorEdges = 1, edges.flags = 0x140 | 16;
             e.SetShowColorEdges(edges);
         },
         [](auto& e) {
             // Filled with values that were never set, so each field checked must have been
             // written by the getter.
             EdgeDisplayRecord edges{-1, 9, 9, 9, -1};
             e.GetEdgeParameters(edges);
             EXPECT_EQ(edges.attribute, 7);
             EXPECT_EQ(edges.showEdges, 0);
             EXPECT_EQ(edges.showColorEdges, 1);
             EXPECT_EQ(edges.flags & EdgeDisplayRecord::kRendererAttributeMask, 16);
             EXPECT_EQ(edges.flags, 0x140 | 16);
         }},
        {"automatic refinement switch",
         [](auto& e) { e.StartAutoRefine(1000, {}); },
         [](auto& e) { EXPECT_TRUE(e.IsAutoRefineRunning()); }},
    };
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(engine);
        c.expectStored(engine);
        // The second check also covers the refinement switch, which must still be on after the
        // reset.
        engine.ResetSimulation();  // settings outlive a reset
        c.expectStored(engine);
    }
}

TEST_F(CalvexEngineTest, ThresholdsArePerTargetWithTheGlobalValueForTheRest) {
    // Index -1 stores the global value; an index from 0 up stores a value for that target alone.
    engine.SetGougeThreshold(-0.05f, -1);
    engine.SetExcessThreshold(0.3f, -1);
    engine.SetGougeThreshold(-0.01f, 2);
    engine.SetExcessThreshold(0.1f, 0);
    EXPECT_EQ(engine.GetGougeThreshold(2), -0.01f);
    // Target 0 has no gouge threshold of its own and falls back to the global -0.05.
    EXPECT_EQ(engine.GetGougeThreshold(0), -0.05f);
    EXPECT_EQ(engine.GetGougeThreshold(-1), -0.05f);
    EXPECT_EQ(engine.GetExcessThreshold(0), 0.1f);
    // Target 2 has its own gouge threshold but no excess threshold, so it gets the global 0.3: the
    // two kinds fall back independently.
    EXPECT_EQ(engine.GetExcessThreshold(2), 0.3f);
}

TEST_F(CalvexEngineTest, SectionPlanesKeepTheirOwnValuesWithAUnitNormal) {
    hbkPoint3f normal;
    float shift = 0;
    // Starts as true so that the default of false must really be written.
    bool enabled = true;
    engine.GetPrimarySectionPlane(normal, shift, enabled);
    EXPECT_EQ(normal, hbkPoint3f(0, 1, 0));  // defaults
    EXPECT_FALSE(enabled);

    engine.SetPrimarySectionPlane({0, 0, 2}, 5.5f, true);
    // The normal has length 5 and comes back as (0.6, 0, 0.8), while the shift stays at -1 and is
    // not divided by 5. The same holds for {0, 0, 2} with its shift of 5.5.
    engine.SetSecondarySectionPlane({3, 0, 4}, -1.0f, false);
    engine.GetPrimarySectionPlane(normal, shift, enabled);
    EXPECT_EQ(normal, hbkPoint3f(0, 0, 1));
    EXPECT_EQ(shift, 5.5f);
    EXPECT_TRUE(enabled);
    engine.GetSecondarySectionPlane(normal, shift, enabled);
    // The components come from a division, so they are compared with a tolerance of a few float
    // steps, unlike the shift, which is stored untouched.
    EXPECT_FLOAT_EQ(normal.x, 0.6f);
    EXPECT_FLOAT_EQ(normal.z, 0.8f);
    EXPECT_EQ(shift, -1.0f);
    EXPECT_FALSE(enabled);
}

TEST_F(CalvexEngineTest, ToolBehaviourRecordComesBackWithTheBytesTheProgramDoesNotOwn) {
    ToolBehaviourRecord record;  // as the program prepares it: zeros, tolerance mode 1
    // Reading the engine's record first means that the fields not changed below go back with the
    // engine's own defaults.
    engine.GetAddMaterial(record, 0);
    EXPECT_EQ(record.Part(hbkToolPart::Flute).removesMaterial, 1);  // the engine's defaults
    EXPECT_EQ(record.Part(hbkToolPart::Holder).collisionCheck, 1);

    record.Part(hbkToolPart::Shaft).addsMaterial = 1;
    // This byte and the one in carried are not the program's to interpret. They get recognisable
    // values so that a loss on the way in or out is seen.
    record.Part(hbkToolPart::Arbor).engineOwned[1] = 0x5A;
    record.eccentricSpindleOn = 1;
    record.eccentricAxisDirection[2] = -1.0f;
    record.toleranceAppliesTo = 2;
    record.carried[3] = 0xC3;
    engine.AddMaterial(record, 0);

    ToolBehaviourRecord read;
    engine.GetAddMaterial(read, 0);
    // Comparing the raw bytes covers the whole record, including fields that have no check of
    // their own. A field added to the record is covered as well.
    EXPECT_EQ(std::memcmp(&read, &record, sizeof record), 0);
}

TEST_F(CalvexEngineTest, OutOfRangeValuesAreRefusedAndTheStoredValueStays) {
    // Valid values go in first. The checks at the end of the test compare against them, so a
    // setter that stores before it validates is caught.
    engine.SetDataModel(2);
    engine.SetDrawMode(4);
    engine.SetPrecision(0.5f);
    engine.SetSelectionMode(1);
    // NaN compares false with everything, so a range test written as value <= 0 lets it through.
    // It needs a check of its own, for a precision as well as for a normal or a colour scale
    // value.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Where a range has two ends, the values sit just outside them, as with 0 and 4 for the data
    // model, which accepts 3. For the thresholds and target visibility the refused indices start
    // at -2, because -1 is the global value.
    const std::vector<std::pair<const char*, std::function<void()>>> refused = {
        {"hbMotraxCalvex::SetDataModel", [&] { engine.SetDataModel(0); }},
        {"hbMotraxCalvex::SetDataModel", [&] { engine.SetDataModel(4); }},
        {"hbMotraxCalvex::SetDrawMode", [&] { engine.SetDrawMode(-1); }},
        {"hbMotraxCalvex::SetDrawMode", [&] { engine.SetDrawMode(15); }},
        {"hbMotraxCalvex::SetPrecision", [&] { engine.SetPrecision(0.0f); }},
        {"hbMotraxCalvex::SetPrecision", [&] { engine.SetPrecision(nan); }},
        {"hbMotraxCalvex::SetSelectionMode", [&] { engine.SetSelectionMode(7); }},
        {"hbMotraxCalvex::SetTurningSpindleMode", [&] { engine.SetTurningSpindleMode(3); }},
        {"hbMotraxCalvex::SetTurningRotaryAxis", [&] { engine.SetTurningRotaryAxis(-1); }},
        {"hbMotraxCalvex::SetMeshQuality", [&] { engine.SetMeshQuality(0, -1); }},
        {"hbMotraxCalvex::SetMeshExportQuality", [&] { engine.SetMeshExportQuality(6); }},
        {"hbMotraxCalvex::SetGougeThreshold", [&] { engine.SetGougeThreshold(0.1f, -2); }},
        {"hbMotraxCalvex::SetTargetVisible", [&] { engine.SetTargetVisible(true, -5); }},
        {"hbMotraxCalvex::SetPrimarySectionPlane", [&] { engine.SetPrimarySectionPlane({0, 0, 0}, 1, true); }},
        {"hbMotraxCalvex::SetSecondarySectionPlane", [&] { engine.SetSecondarySectionPlane({nan, 0, 1}, 1, true); }},
        {"hbMotraxCalvex::GetColorScale", [&] { engine.GetColorScale(2); }},
        {"hbMotraxCalvex::ColorScale::AddColor", [&] { engine.GetColorScale(1).AddColor(nan, 1, 0, 0); }},
        {"hbMotraxCalvex::AddMaterial",
         [&] {
             ToolBehaviourRecord record;
             // Only this field differs from a fresh record, so the refusal must come from it; the
             // value 2 is accepted in the record test above.
             record.toleranceAppliesTo = 0;
             engine.AddMaterial(record, 0);
         }},
        {"hbMotraxCalvex::StartAutoRefine", [&] { engine.StartAutoRefine(0, {}); }},
        {"hbMotraxCalvex::SetContourStock", [&] { engine.SetContourStock({}, 3, {}, {}); }},
    };
    for (const auto& [operation, action] : refused) {
        SCOPED_TRACE(operation);
        const Error error = ErrorOf(action);
        EXPECT_EQ(error.code, 20002);
        // The message must contain the full operation name followed by a colon and a space. The
        // narrow name is converted first, because the engine's message is a wide string.
        EXPECT_NE(error.message.find(misc::hbString(std::string(operation) + ": ").GetText()), std::wstring::npos)
            << misc::hbString(error.message).ToNarrow();
    }
    EXPECT_EQ(engine.GetDataModel(), 2);
    EXPECT_EQ(engine.GetDrawMode(), 4);
    EXPECT_EQ(engine.GetPrecision(), 0.5f);
    EXPECT_EQ(engine.GetSelectionMode(), 1);
    // The refused start with an interval of 0 must not leave the switch on.
    EXPECT_FALSE(engine.IsAutoRefineRunning());
}

TEST_F(CalvexEngineTest, ColourScalesOneAndThirteenAreTwoLastingObjects) {
    // Callers may hold on to these references, so the addresses are compared rather than the
    // contents: a repeated call returns the same object, and neither Clear nor a reset replaces
    // it.
    hbMotraxCalvex::ColorScale& first = engine.GetColorScale(1);
    hbMotraxCalvex::ColorScale& thirteen = engine.GetColorScale(13);
    EXPECT_NE(&first, &thirteen);
    EXPECT_EQ(&engine.GetColorScale(1), &first);
    first.Clear();
    first.AddColor(-0.4f, 0.4f, 0, 0);
    thirteen.Clear();
    engine.ResetSimulation();
    EXPECT_EQ(&engine.GetColorScale(13), &thirteen);
}

} // namespace
} // namespace calvex_test
