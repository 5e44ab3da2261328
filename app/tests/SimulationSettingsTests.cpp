/*
 * Pins down how the simulation settings turn stock size, effective data model and accuracy level
 * into a precision, and how the target parameters keep thresholds, colour and visibility per
 * target id. In the settings, precision is recalculated by SetAccuracy alone; choosing a data
 * model or measuring a stock box leaves the old value standing. In the target parameters, a
 * current id selects the entry that the setters and getters without an id work on.
 */
#include <gtest/gtest.h>

#include "app/hbSimulationSettings.h"
#include "app/hbTargetParameters.h"
#include "foundation/hbException.h"

namespace {

// The default precision of 2 is not what SetAccuracy(2) would give for these defaults: for model 1
// and size 1000 that is 1, as the next test shows.
TEST(SimulationSettings, Defaults) {
    const SimulationSettings s;
    EXPECT_EQ(s.stockSize, 1000.0f);
    EXPECT_EQ(s.accuracy, 2);
    EXPECT_EQ(s.dataModelChoice, 0);
    EXPECT_EQ(s.precision, 2.0f);
    EXPECT_EQ(s.effectiveDataModel, 1);
}

TEST(SimulationSettings, AccuracyGivesThePrecisionOfTheDivisorTable) {
    struct Case {
        int model;
        int accuracy;
        float precision;
    };
    // Precision is the stock size divided by a number from the table. With the default size of
    // 1000, model 2 at accuracy 2 gives 2.5, so its divisor is 400.
    const Case cases[] = {
        {1, 1, 2.0f},  {1, 2, 1.0f},   {1, 3, 0.5f},  {2, 1, 10.0f}, {2, 2, 2.5f},
        {2, 3, 1.25f}, {3, 1, 4.0f},   {3, 2, 1.0f},  {3, 3, 0.5f},
        {1, 7, 1.0f},  {1, -1, 1.0f},  // outside 0..3: medium
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "model " << c.model << " accuracy " << c.accuracy);
        SimulationSettings s;
        s.effectiveDataModel = c.model;
        s.SetAccuracy(c.accuracy);
        EXPECT_EQ(s.precision, c.precision);
        // An accuracy outside the range is stored as 2, so 7 reads back as 2 and not as 7.
        EXPECT_EQ(s.accuracy, c.accuracy >= 0 && c.accuracy <= 3 ? c.accuracy : 2);
    }
}

TEST(SimulationSettings, AStockOfSizeHundredGivesThePrecisionOfEachModelAndAccuracy) {
    // low, medium, high for the effective data models 1, 2 and 3.
    const float expected[3][3] = {{0.2f, 0.1f, 0.05f}, {1.0f, 0.25f, 0.125f}, {0.4f, 0.1f, 0.05f}};
    for (int model = 1; model <= 3; ++model)
        for (int accuracy = 1; accuracy <= 3; ++accuracy) {
            SCOPED_TRACE(testing::Message() << "model " << model << " accuracy " << accuracy);
            SimulationSettings s;
            s.stockSize = 100;
            // SetDataModel overwrites effectiveDataModel, so the model under test has to be
            // assigned after it.
            s.SetDataModel(model == 3 ? 0 : model);
            s.effectiveDataModel = model;
            s.SetAccuracy(accuracy);
            EXPECT_FLOAT_EQ(s.precision, expected[model - 1][accuracy - 1]);
            // Size 0 keeps what was there.
            s.stockSize = 0;
            // 0.3 matches no value in the table, so finding it again proves that nothing was
            // recalculated.
            s.precision = 0.3f;
            s.SetAccuracy(accuracy);
            EXPECT_EQ(s.precision, 0.3f);
        }
}

TEST(SimulationSettings, CustomAccuracyOrNoStockKeepsThePrecision) {
    SimulationSettings s;
    s.precision = 0.3f;
    // Accuracy 0 means a precision set by hand: the level is stored and the value stays.
    s.SetAccuracy(0);
    EXPECT_EQ(s.accuracy, 0);
    EXPECT_EQ(s.precision, 0.3f);
    s.stockSize = 0.0f;
    s.SetAccuracy(3);
    EXPECT_EQ(s.accuracy, 3);
    EXPECT_EQ(s.precision, 0.3f);
}

TEST(SimulationSettings, AnEffectiveModelOutsideTheTableIsAnError) {
    SimulationSettings s;
    s.effectiveDataModel = 4;
    EXPECT_THROW(s.SetAccuracy(2), misc::hbException);
    // The throw comes before the precision is touched, so the default is still there.
    EXPECT_EQ(s.precision, 2.0f);
}

TEST(SimulationSettings, DataModelChoiceDerivesTheEffectiveModel) {
    struct Case {
        int choice;
        bool threeAxis;
        bool turningOrWire;
        int storedChoice;
        int effective;
    };
    // Choice 0 derives the model: 1 for a three-axis program without a turning or wire tool,
    // otherwise 2. Choices 1 and 2 win over the program's flags, and 5 and -1 are stored as 0 and
    // derived in the same way.
    const Case cases[] = {
        {0, true, false, 0, 1}, {0, false, false, 0, 2}, {0, true, true, 0, 2},
        {1, false, true, 1, 1}, {2, true, false, 2, 2},  {5, true, false, 0, 1}, {-1, false, false, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "choice " << c.choice);
        SimulationSettings s;
        s.isThreeAxisProgram = c.threeAxis;
        s.hasTurningOrWireTool = c.turningOrWire;
        s.precision = 0.7f;
        s.SetDataModel(c.choice);
        EXPECT_EQ(s.dataModelChoice, c.storedChoice);
        EXPECT_EQ(s.effectiveDataModel, c.effective);
        // A new model does not adapt the precision; that takes a call of SetAccuracy afterwards.
        EXPECT_EQ(s.precision, 0.7f);
    }
}

TEST(SimulationSettings, StockSizeIsTheLargestExtentOfTheBox) {
    SimulationSettings s;
    // The corners come in mixed order, so the extents count as absolute values: 40 in x, 60 in y
    // and 5 in z.
    s.SetStockSizeFromBox({10, -20, 5}, {-30, 40, 0});
    EXPECT_EQ(s.stockSize, 60.0f);
    EXPECT_EQ(s.precision, 2.0f);
}

TEST(TargetParameters, InsertKeepsAnExistingEntry) {
    TargetParameters t;
    EXPECT_TRUE(t.IsEmpty());
    t.Insert(1, -0.1f, 0.2f, 1, 0, 0, 1);
    t.Insert(0, -0.3f, 0.4f, 0, 1, 0, 1);
    // Id 1 exists already, so this call changes neither its thresholds nor its colour.
    t.Insert(1, -9.0f, 9.0f, 0, 0, 1, 0);
    EXPECT_EQ(t.Count(), 2);
    // Ids come back in ascending order, although 1 was inserted before 0.
    EXPECT_EQ(t.GetIds(), (std::vector<int>{0, 1}));
    ASSERT_EQ(t.GetIdTexts().size(), 2u);
    EXPECT_EQ(t.GetIdTexts()[1].GetText(), L"1");
    t.SetCurrentId(1);
    EXPECT_EQ(t.GetGougeThreshold(), -0.1f);
    EXPECT_EQ(t.GetExcessThreshold(), 0.2f);
    EXPECT_EQ(t.GetEntries().at(1).color, (std::array<float, 4>{1, 0, 0, 1}));
    EXPECT_FALSE(t.IsVisible());
}

TEST(TargetParameters, OnlyANewThresholdSetsTheChangedFlag) {
    TargetParameters t;
    t.Insert(0, -0.1f, 0.1f, 1, 1, 1, 1);
    // Writing the value that is already stored does not count as a change.
    t.SetGougeThreshold(-0.1f);
    t.SetExcessThreshold(0.1f);
    EXPECT_FALSE(t.IsChanged());
    t.SetExcessThreshold(0.2f);
    EXPECT_TRUE(t.IsChanged());
    EXPECT_EQ(t.GetExcessThreshold(), 0.2f);
    t.Clear();
    EXPECT_FALSE(t.IsChanged());
    EXPECT_TRUE(t.IsEmpty());
}

TEST(TargetParameters, Visibility) {
    TargetParameters t;
    t.SetAllVisible(true);
    EXPECT_TRUE(t.IsAnyVisible());  // also on an empty map
    t.SetAllVisible(false);
    t.Insert(0, 0, 0, 0, 0, 0, 1);
    t.Insert(1, 0, 0, 0, 0, 0, 1);
    t.SetCurrentId(1);
    t.SetVisible(true);
    EXPECT_TRUE(t.IsAnyVisible());
    EXPECT_TRUE(t.IsVisible(1));
    EXPECT_FALSE(t.IsVisible(0));
    t.SetVisible(false);
    EXPECT_FALSE(t.IsAnyVisible());
    t.SetAllVisible(true);
    // Hides the current id 1 alone.
    t.SetVisible(false);
    EXPECT_TRUE(t.IsAnyVisible());  // id 0 is still visible
}

TEST(TargetParameters, AnIdWithoutEntryIsAnError) {
    TargetParameters t;
    t.Insert(0, 0, 0, 0, 0, 0, 1);
    // Selecting an unknown id is accepted; the error comes with the first access to its entry.
    t.SetCurrentId(3);
    try {
        t.SetGougeThreshold(1.0f);
        FAIL() << "no error";
    } catch (const misc::hbException& error) {
        EXPECT_EQ(error.GetMessage().GetText(), L"TargetParameters: no entry for target id 3");
    }
    EXPECT_THROW(t.IsVisible(), misc::hbException);
    EXPECT_FALSE(t.IsChanged());
}

} // namespace
