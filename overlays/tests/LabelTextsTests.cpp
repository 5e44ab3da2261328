// The label texts as whole strings: the handler's templates, their check, and the program
// handler's fixed-caption description of a selected point.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/api/testing/hbRecordingEngine.h"
#include "overlays/ZpsLabelHandler.h"
#include "overlays/hbkDrawLabelsHandler.h"
#include "overlays/tests/OverlayTestSupport.h"

namespace {

using CalvexTesting::RecordingEngine;
using CalvexUtil::hbkDrawLabelsHandler;
using overlaytest::ErrorOf;

// The coordinates are exact in binary, so their two printed decimals cannot vary. The text field
// gets a marker that none of the expected strings contains, so a label that picked it up would
// fail the whole-string comparison. A tool number of -1 stands for no tool, while 0 is a tool like
// the others.
hbkDeviationRecord GougeRecord(float deviation, int32_t toolNumber) {
    hbkDeviationRecord record;
    record.deviation = deviation;
    record.position[0] = 1.5f;
    record.position[1] = -2.25f;
    record.position[2] = 10.0f;
    record.moveNumber = 17;
    record.text = L"never shown";
    record.toolNumber = toolNumber;
    record.targetId = 3;
    return record;
}

// The empty braces leave the flags false while the numbers are filled in. A number that shows up
// without its flag, such as part 2 or tool 5, is therefore caught by the string comparison.
CalvexUtil::hbkPointLabel PointLabel() {
    CalvexUtil::hbkPointLabel label{};
    label.position = hbkPoint3f(1, 2, 3);
    label.normal = hbkPoint3f(0, 0, 1);
    label.moveNumber = 6;
    label.partNumber = 2;
    label.toolNumber = 5;
    label.targetId = 4;
    return label;
}

class LabelTexts : public ::testing::Test {
protected:
    // The engine's answers to the next text: target offset and, for point labels, draw mode.
    void Engine(float offset, int32_t drawMode = 0) {
        // Both answers are scripted before the text is requested. The draw mode matters for point
        // texts, where 7 replaces the deviation lines by the part number.
        engine.Answer("GetDrawMode", drawMode);
        engine.Answer("GetTargetOffset", offset);
    }

    // The engine is declared before the handler because members are built in declaration order and
    // destroyed in reverse. The handler takes the engine's address, so it must be built after it
    // and go first.
    RecordingEngine engine;
    ZpsLabelHandler handler{&engine};
};

// ---- Gouge, excess and distance labels ----

TEST_F(LabelTexts, GougeWithAnOffsetShowsOffsetPlusDeviationAsAbsoluteAndTheDeviationAsRelative) {
    // A gouge record stores its deviation relative to the offset surface, so the absolute value is
    // 0.5 + (-0.2) = 0.3. Point labels store the absolute value and go the other way, so the two
    // conventions must not be mixed. The leading separator closes a title line that has no text
    // here.
    Engine(0.5f);
    EXPECT_EQ(handler.GetGougeLabelText(GougeRecord(-0.2f, 4)).GetText(),
              L";Position       : 1.50/-2.25/10.00 [mm];Deviation abs. : 0.3000 [mm];"
              L"Deviation rel. : -0.2000 [mm];Target ID      : 3 #;Tool number    : 4 #;Move number    : 17 #;");
}

// With a zero offset, absolute and relative would be the same number, so a single deviation line
// replaces the pair. Tool -1 drops the move line as well, even though the record holds move number
// 17.
TEST_F(LabelTexts, GougeWithoutOffsetOrToolShowsThePlainDeviationAndNoToolLines) {
    Engine(0.0f);
    EXPECT_EQ(handler.GetGougeLabelText(GougeRecord(-0.2f, -1)).GetText(),
              L";Position       : 1.50/-2.25/10.00 [mm];Deviation      : -0.2000 [mm];Target ID      : 3 #;");
}

TEST_F(LabelTexts, GougeAndExcessLabelsEachHaveTheirTitle) {
    // Both titles are set at once, so a label that took the other kind's title would be noticed.
    // The remaining entries keep their defaults.
    hbkLabelTexts texts;
    texts.texts[hbkLabelTexts::GougeTitle] = L"Gouge";
    texts.texts[hbkLabelTexts::ExcessTitle] = L"Excess";
    handler.SetLabelTexts(texts);
    Engine(0.0f);
    // Tool 0 must still print its tool and move lines. A test for a positive number would lose
    // them.
    EXPECT_EQ(handler.GetExcessLabelText(GougeRecord(0.125f, 0)).GetText(),
              L"Excess;Position       : 1.50/-2.25/10.00 [mm];Deviation      : 0.1250 [mm];Target ID      : 3 #;"
              L"Tool number    : 0 #;Move number    : 17 #;");
    Engine(0.0f);
    EXPECT_EQ(handler.GetGougeLabelText(GougeRecord(-0.125f, -1)).GetText(),
              L"Gouge;Position       : 1.50/-2.25/10.00 [mm];Deviation      : -0.1250 [mm];Target ID      : 3 #;");
}

TEST_F(LabelTexts, DistanceShowsItsLength) {
    CalvexUtil::hbkDistanceLabel label{};
    label.distance = 5.0f;
    EXPECT_EQ(handler.GetDistanceLabelText(label).GetText(), L"Distance : 5.0000 [mm];");
    // The separator also ends the last line of a label text, not just the lines between.
    EXPECT_EQ(handler.GetLineSeparator().GetText(), L";");
}

// ---- Point labels ----

// A point label with the flags and values of the case, and the engine's answers for its text.
struct PointTextCase {
    // The name becomes part of the test's name, so it has to be unique within its table and made
    // of letters and digits. Part, tool and move numbers are not listed because they come from
    // PointLabel().
    const char* name;
    float offset;
    int32_t drawMode;
    float deviation;
    bool hasDeviation;
    bool hasPartNumber;
    bool hasTool;
    bool toolCollision;
    int32_t targetId;
    const wchar_t* text;
};

// Two suites use this fixture through aliases. Each alias gives its suite a name of its own, which
// ties each table to its own TEST_P, so the label table is not run against the selected point
// text.
class PointTexts : public LabelTexts, public ::testing::WithParamInterface<PointTextCase> {
protected:
    // Building the label also scripts the engine, so this has to run before the text is requested.
    // The tests call it as the argument of the text method, which guarantees that order.
    CalvexUtil::hbkPointLabel PrepareCase() {
        const PointTextCase& c = GetParam();
        CalvexUtil::hbkPointLabel label = PointLabel();
        label.deviation = c.deviation;
        label.hasDeviation = c.hasDeviation;
        label.hasPartNumber = c.hasPartNumber;
        label.hasTool = c.hasTool;
        label.toolCollision = c.toolCollision;
        label.targetId = c.targetId;
        Engine(c.offset, c.drawMode);
        return label;
    }
};

using PointLabelText = PointTexts;

TEST_P(PointLabelText, IsTheWholeExpectedString) {
    EXPECT_EQ(handler.GetPointLabelText(PrepareCase()).GetText(), GetParam().text);
}

// With offset 0.5 and deviation 0.3 the absolute value is 0.3 as stored and the relative one is
// 0.3 - 0.5 = -0.2. A collision needs a tool to be shown, and target -1 means none while 0 is
// printed. In draw mode 7 the deviation stays hidden even when there is no part number to take its
// place.
INSTANTIATE_TEST_SUITE_P(
    Table, PointLabelText,
    ::testing::Values(
        PointTextCase{"OffsetGivesTheDeviationAsAbsoluteAndDeviationMinusOffsetAsRelative", 0.5f, 0, 0.3f, true, false, false,
                      false, -1,
                      L"Position       : 1.00/2.00/3.00 [mm];Deviation abs. : 0.3000 [mm];Deviation rel. : -0.2000 [mm];"},
        PointTextCase{"NoOffsetGivesThePlainDeviation", 0.0f, 0, 0.3f, true, false, false, false, -1,
                      L"Position       : 1.00/2.00/3.00 [mm];Deviation      : 0.3000 [mm];"},
        PointTextCase{"PartsColouredShowsThePartNumberInsteadOfTheDeviation", 0.5f, 7, 0.3f, true, true, false, false, -1,
                      L"Position       : 1.00/2.00/3.00 [mm];Part number    : 2 #;"},
        PointTextCase{"PartsColouredWithoutPartNumberShowsNeither", 0.0f, 7, 0.3f, true, false, false, false, -1,
                      L"Position       : 1.00/2.00/3.00 [mm];"},
        PointTextCase{"CollisionWithAToolComesFirstAndTheToolLast", 0.0f, 0, 0.3f, false, false, true, true, 4,
                      L"Tool collision;Position       : 1.00/2.00/3.00 [mm];Target ID      : 4 #;Tool number    : 5 #;"},
        PointTextCase{"CollisionWithoutAToolIsNotShown", 0.0f, 0, 0.3f, false, false, false, true, 4,
                      L"Position       : 1.00/2.00/3.00 [mm];Target ID      : 4 #;"},
        PointTextCase{"TargetZeroIsATarget", 0.0f, 0, 0.3f, false, false, true, false, 0,
                      L"Position       : 1.00/2.00/3.00 [mm];Target ID      : 0 #;Tool number    : 5 #;"}),
    [](const ::testing::TestParamInfo<PointTextCase>& info) { return info.param.name; });

// The labels are filled as in the other tests, so the missing engine is the reason for the empty
// texts. The zero call counts show that the detached engine is not asked for offset or draw mode.
TEST_F(LabelTexts, WithoutAnEngineEveryTextIsEmpty) {
    handler.Detach();
    EXPECT_TRUE(handler.GetGougeLabelText(GougeRecord(-0.2f, 4)).IsEmpty());
    EXPECT_TRUE(handler.GetExcessLabelText(GougeRecord(0.2f, 4)).IsEmpty());
    EXPECT_TRUE(handler.GetPointLabelText(PointLabel()).IsEmpty());
    EXPECT_TRUE(handler.GetDistanceLabelText(CalvexUtil::hbkDistanceLabel{}).IsEmpty());
    EXPECT_TRUE(handler.GetSelectedPointText(PointLabel()).IsEmpty());
    EXPECT_EQ(engine.Count("GetTargetOffset") + engine.Count("GetDrawMode"), 0);
}

// ---- Template checks ----

const std::wstring kTooFewOrMany = L"hbkDrawLabelsHandler::VerifyForBoostFormat failed!\nNumber of arguments not suficient!\nText :\"";
// This message depends on the count alone: 4 with a three-value text and -1 with a plain text both
// lead here. The other message is for counts that can be tried but do not fit the text.
const std::wstring kUntestable = L"hbkDrawLabelsHandler::VerifyForBoostFormat failed!\nCan't test this number of arguments!\nText :\"";

// The message is a std::wstring because the table builds it by concatenation. A pointer into such
// a temporary would dangle by the time the test runs.
struct VerifyCase {
    const char* name;
    const wchar_t* text;
    int n;
    std::wstring message;  // empty: accepted
};

class VerifyForBoostFormat : public ::testing::TestWithParam<VerifyCase> {};

TEST_P(VerifyForBoostFormat, AcceptsOrRaisesTheExactMessage) {
    const VerifyCase& c = GetParam();
    // Starting from false, the flag proves that the call really returned true and did not merely
    // raise nothing.
    bool accepted = false;
    const overlaytest::Error error = ErrorOf([&] { accepted = hbkDrawLabelsHandler::VerifyForBoostFormat(c.text, c.n); });
    if (c.message.empty()) {
        EXPECT_TRUE(accepted);
        EXPECT_EQ(error, overlaytest::noError);
    } else {
        // Code 0 differs from the -1 of noError, so a call that raises nothing fails here too. The
        // outer parentheses keep the macro from splitting its argument at the comma inside the
        // braces.
        EXPECT_EQ(error, (overlaytest::Error{0, c.message}));
    }
}

// The %|15t| directive pads to column 15 and consumes no value, so this text takes three values,
// not four. "Position" has 8 characters and gets 7 blanks before the colon.
const wchar_t* const kPosition = L"Position%|15t|: %0.2f/%0.2f/%0.2f [mm]";

// The same three-value text is tried with 3, 2 and 4, which covers acceptance and both messages. A
// directive that cannot be parsed is reported with the argument count message as well.
INSTANTIATE_TEST_SUITE_P(
    Table, VerifyForBoostFormat,
    ::testing::Values(
        VerifyCase{"NoValues", L"Tool collision", 0, L""},
        VerifyCase{"EmptyTextNoValues", L"", 0, L""},
        VerifyCase{"TooManyValues", L"Tool collision", 1,
                   kTooFewOrMany + L"Tool collision\".\nNumber of arguments expected: 1"},
        VerifyCase{"OneValue", L"Target ID%|15t|: %d #", 1, L""},
        VerifyCase{"OneTooFew", L"Target ID%|15t|: %d #", 0,
                   kTooFewOrMany + L"Target ID%|15t|: %d #\".\nNumber of arguments expected: 0"},
        VerifyCase{"TwoValues", L"%0.1f to %0.1f", 2, L""},
        VerifyCase{"ThreeValues", kPosition, 3, L""},
        VerifyCase{"ThreeForTwo", kPosition, 2,
                   kTooFewOrMany + kPosition + L"\".\nNumber of arguments expected: 2"},
        VerifyCase{"BadDirective", L"%|15", 0, kTooFewOrMany + L"%|15\".\nNumber of arguments expected: 0"},
        VerifyCase{"FourCannotBeTested", kPosition, 4, kUntestable + kPosition + L"\".\nNumber of arguments expected: 4"},
        VerifyCase{"NegativeCannotBeTested", L"Tool collision", -1,
                   kUntestable + L"Tool collision\".\nNumber of arguments expected: -1"}),
    [](const ::testing::TestParamInfo<VerifyCase>& info) { return info.param.name; });

// The valid new title is put next to a bad distance text on purpose. If texts were stored one by
// one while being checked, the title would already have changed when the error is raised.
TEST_F(LabelTexts, SettingTextsTakesAllOrNothing) {
    hbkLabelTexts texts;
    texts.texts[hbkLabelTexts::GougeTitle] = L"Changed";
    texts.texts[hbkLabelTexts::Distance] = L"Distance";  // no place for its value
    EXPECT_EQ(ErrorOf([&] { handler.SetLabelTexts(texts); }),
              (overlaytest::Error{0, kTooFewOrMany + L"Distance\".\nNumber of arguments expected: 1"}));
    EXPECT_EQ(handler.GetLabelTexts().texts, hbkLabelTexts{}.texts);

    // The same object still holds the new title, so repairing the one bad entry lets both changes
    // through.
    texts.texts[hbkLabelTexts::Distance] = L"d = %0.1f";
    handler.SetLabelTexts(texts);
    EXPECT_EQ(handler.GetLabelTexts().texts[hbkLabelTexts::GougeTitle].GetText(), L"Changed");
    CalvexUtil::hbkDistanceLabel label{};
    label.distance = 2.25f;
    // 2.25 is exact in binary, so one decimal is a tie, and the expected text rounds it to the
    // even digit. The separator is added by the handler and is not part of the template.
    EXPECT_EQ(handler.GetDistanceLabelText(label).GetText(), L"d = 2.2;");
}

// Each test gets a fresh fixture, so texts set elsewhere cannot leak in. The operation number
// template is checked here because no expected label text contains it.
TEST_F(LabelTexts, TheHandlerStartsWithTheDefaultTexts) {
    const hbkLabelTexts defaults;
    EXPECT_EQ(handler.GetLabelTexts().texts, defaults.texts);
    EXPECT_EQ(defaults.texts[hbkLabelTexts::Position].GetText(), kPosition);
    EXPECT_EQ(defaults.texts[hbkLabelTexts::OperationNumber].GetText(), L"Operation number%|15t|: %d #");
}

// ---- The program handler's description of a selected point ----

using SelectedPointText = PointTexts;

// In this description the separator stands before each line instead of after it, so the text
// begins with one and ends without.
TEST_P(SelectedPointText, IsTheWholeExpectedString) {
    EXPECT_EQ(handler.GetSelectedPointText(PrepareCase()).GetText(), GetParam().text);
}

// The relative deviation is 0.1 - 0.25 = -0.15, as for point labels. The move number needs a tool
// and is printed with six decimals, so move 6 reads 6.000000.
INSTANTIATE_TEST_SUITE_P(
    Table, SelectedPointText,
    ::testing::Values(
        PointTextCase{"CollisionKnownToolAndTargetWithoutDeviation", 0.0f, 0, 0.0f, false, false, true, true, 4,
                          L";Tool collision;Position       : 1.00/2.00/3.00 [mm];Target ID      : 4 #"
                          L";Tool number    : 5 #;Move number    : 6.000000 #"},
        PointTextCase{"WithoutToolNoCollisionToolOrMoveLine", 0.0f, 0, 0.0f, false, false, false, true, 4,
                          L";Position       : 1.00/2.00/3.00 [mm];Target ID      : 4 #"},
        PointTextCase{"OffsetGivesAbsoluteAndRelativeDeviation", 0.25f, 0, 0.1f, true, false, false, false, -1,
                          L";Position       : 1.00/2.00/3.00 [mm];Deviation abs. : 0.1000 [mm];Deviation rel. : -0.1500 [mm]"},
        PointTextCase{"NoOffsetGivesThePlainDeviation", 0.0f, 0, -0.05f, true, false, false, false, -1,
                          L";Position       : 1.00/2.00/3.00 [mm];Deviation      : -0.0500 [mm]"},
        PointTextCase{"PartsColouredShowsThePartNumber", 0.25f, 7, 0.1f, true, true, false, false, -1,
                          L";Position       : 1.00/2.00/3.00 [mm];Part number    : 2 #"},
        PointTextCase{"PartsColouredWithoutPartNumberShowsNeither", 0.25f, 7, 0.1f, true, false, false, false, -1,
                          L";Position       : 1.00/2.00/3.00 [mm]"}),
    [](const ::testing::TestParamInfo<PointTextCase>& info) { return info.param.name; });

} // namespace
