/*
 * Checks which deviation settings reach the engine: the points of the colour scales, the target
 * offset and the gouge and excess thresholds. The fixture's recording engine logs each call as
 * text, so a test sets document fields, runs ApplyDeviationParameters or InitSimulation and
 * compares the logged lines in order. ClearCalls before a run keeps the calls of the set-up out of
 * the comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/tests/EngineSetUpFixture.h"

namespace {

using setuptest::EngineSetUp;

// The values added to scale 1 (every other AddColor line: scale 13 gets the same right after).
std::vector<std::string> ScalePoints(const CalvexTesting::RecordingEngine& engine) {
    std::vector<std::string> points;
    const std::vector<std::string> adds = engine.GetCalls({"ColorScale.AddColor"});
    // The lines are read in pairs, so the log must hold an even number of them.
    for (std::size_t i = 0; i < adds.size(); i += 2) {
        EXPECT_EQ(adds[i], adds[i + 1]);
        // The text "ColorScale.AddColor(" is 20 characters long, so the cut runs from the first
        // argument up to its comma.
        points.push_back(adds[i].substr(20, adds[i].find(',') - 20));
    }
    return points;
}

struct ScaleCase {
    float minRange;
    float maxRange;
    std::vector<std::string> points;
};

TEST_F(EngineSetUp, DeviationScalesTakeTheRangesWithoutAPointAtZero) {
    // Each side of zero is divided into fifths of its own end: -1 to 0.5 steps by 0.2 below zero
    // and by 0.1 above it. The lower end gets no point, the upper end does. A positive minimum
    // does not move the start, so 0.5 to 1 begins at 0.2.
    const ScaleCase cases[] = {
        {-0.1f, 0.1f, {"-0.08", "-0.06", "-0.04", "-0.02", "0.02", "0.04", "0.06", "0.08", "0.099999994"}},
        {0.0f, 0.1f, {"0.02", "0.04", "0.06", "0.08", "0.099999994"}},
        {0.5f, 1.0f, {"0.2", "0.4", "0.6", "0.8", "1"}},
        {-1.0f, 0.5f, {"-0.8", "-0.6", "-0.4", "-0.2", "0.1", "0.2", "0.3", "0.4", "0.5"}},
    };
    for (const ScaleCase& c : cases) {
        engine.ClearCalls();
        document.deviationMinRange = c.minRange;
        document.deviationMaxRange = c.maxRange;
        document.ApplyDeviationParameters();
        EXPECT_EQ(ScalePoints(engine), c.points) << c.minRange;
        // Both scales are fetched before the first is cleared, and each is cleared once per run,
        // so no points of the previous range stay behind.
        EXPECT_EQ(engine.GetCalls({"GetColorScale", "ColorScale.Clear"}),
                  (std::vector<std::string>{"GetColorScale(1)", "GetColorScale(13)", "ColorScale.Clear()",
                                            "ColorScale.Clear()"}));
    }
}

TEST_F(EngineSetUp, ThresholdsGoPerTargetIdWithTheCurrentIdRestored) {
    document.targetOffset = 0.25f;
    document.ApplyDeviationParameters();
    EXPECT_EQ(engine.GetCalls({"SetTargetOffset", "SetGougeThreshold", "SetExcessThreshold"}),
              (std::vector<std::string>{"SetTargetOffset(0.25)", "SetGougeThreshold(-0.1, -1)",
                                        "SetExcessThreshold(0.1, -1)"}));
    for (int id = 0; id < 3; ++id)
        document.targetParameters.Insert(id, -0.1f * static_cast<float>(id + 1), 0.5f, 1, 0, 0, 1);
    // Id 1 is neither the first nor the last entry, so a loop that left its own last id behind
    // would show up as 2.
    document.targetParameters.SetCurrentId(1);
    engine.ClearCalls();
    document.ApplyDeviationParameters();
    EXPECT_EQ(engine.GetCalls({"SetGougeThreshold", "SetExcessThreshold"}),
              (std::vector<std::string>{"SetGougeThreshold(-0.1, 0)", "SetExcessThreshold(0.5, 0)",
                                        "SetGougeThreshold(-0.2, 1)", "SetExcessThreshold(0.5, 1)",
                                        "SetGougeThreshold(-0.3, 2)", "SetExcessThreshold(0.5, 2)"}));
    EXPECT_EQ(document.targetParameters.GetCurrentId(), 1);
}

TEST_F(EngineSetUp, AnErrorOfTheDeviationParametersIsReportedNotThrown) {
    // The offset is sent before the thresholds, so an error there ends the run with no threshold
    // sent.
    engine.ThrowOn("SetTargetOffset", 1, [] { throw misc::hbException(0, misc::hbString(L"offset refused")); });
    prompt.Expect(L"offset refused", hbPromptAnswer::Cancel);
    document.ApplyDeviationParameters();
    EXPECT_EQ(engine.Count("SetGougeThreshold"), 0);
}

// The engine's last thresholds are those of the job just loaded, not the previous job's.
TEST_F(EngineSetUp, TheEngineEndsWithTheThresholdsOfTheNewJob) {
    MakeBoxJob();
    AddTarget(-0.5f, 0.6f);
    AddTarget(-0.7f, 0.8f);
    document.InitSimulation();
    job.Reset();
    MakeBoxJob();
    // The new job has one target where the old one had two, so a leftover entry would end the log
    // with id 1.
    AddTarget(-0.01f, 0.02f);
    engine.ClearCalls();
    document.InitSimulation();
    const std::vector<std::string> thresholds = engine.GetCalls({"SetGougeThreshold", "SetExcessThreshold"});
    // Guards the index size() - 2 below. Only the final pair is compared, so earlier threshold
    // calls during the initialisation are allowed.
    ASSERT_GE(thresholds.size(), 2u);
    EXPECT_EQ(thresholds[thresholds.size() - 2], "SetGougeThreshold(-0.01, 0)");
    EXPECT_EQ(thresholds.back(), "SetExcessThreshold(0.02, 0)");

    // A job without targets ends with the document's own thresholds under id -1.
    job.Reset();
    engine.ClearCalls();
    document.InitSimulation();
    const std::vector<std::string> global = engine.GetCalls({"SetGougeThreshold", "SetExcessThreshold"});
    ASSERT_GE(global.size(), 2u);
    EXPECT_EQ(global[global.size() - 2], "SetGougeThreshold(-0.1, -1)");
    EXPECT_EQ(global.back(), "SetExcessThreshold(0.1, -1)");
}

} // namespace
