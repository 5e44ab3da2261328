/*
 * Checks the six coordinates behind the zoom box entry: 0 to 2 are the lower corner's x, y, z and
 * 3 to 5 the upper corner's. Each has a float and a text, and the tests follow how one drives the
 * other: SetBoundingBox writes the texts from the numbers, OnCoordinateUpdate reads a number from
 * typed text or puts the old text back. CanAccept then judges the numbers, and ZoomOut works on
 * the engine and the views without a box.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/hbHosts.h"
#include "engine/api/testing/hbRecordingEngine.h"
#include "foundation/hbException.h"
#include "view/hbZoomToBoxCoordinates.h"

namespace {

using Point = hbZoomToBoxCoordinates::Point;

std::wstring Text(const hbZoomToBoxCoordinates& box, int i) { return box.GetText(i).GetText(); }

TEST(ZoomToBoxCoordinates, StartsAtZeroWithThreeDecimals) {
    const hbZoomToBoxCoordinates box;
    for (int i = 0; i < hbZoomToBoxCoordinates::kCount; ++i) {
        EXPECT_EQ(box.GetCoordinate(i), 0.0f);
        EXPECT_EQ(Text(box, i), L"0.000");
    }
}

TEST(ZoomToBoxCoordinates, SetBoundingBoxFormatsEveryCoordinate) {
    hbZoomToBoxCoordinates box;
    box.SetBoundingBox(Point(0, 0, 0), Point(10, 20, 30));
    const wchar_t* expected[] = {L"0.000", L"0.000", L"0.000", L"10.000", L"20.000", L"30.000"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Text(box, i), expected[i]) << i;
    // The texts round to three decimals while the corners keep the floats they were given. 0.0005f
    // lies just above one half of the last place and shows as 0.001; -0.0004 rounds to zero but
    // keeps its sign.
    box.SetBoundingBox(Point(-1.23456f, 2.5f, 1e6f), Point(0.0005f, -0.0004f, 7));
    const wchar_t* rounded[] = {L"-1.235", L"2.500", L"1000000.000", L"0.001", L"-0.000", L"7.000"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Text(box, i), rounded[i]) << i;
    EXPECT_EQ(box.GetLower(), Point(-1.23456f, 2.5f, 1e6f));
    EXPECT_EQ(box.GetUpper(), Point(0.0005f, -0.0004f, 7));
}

struct TypingCase {
    const char* name;
    std::wstring text;
    float coordinate;      // after the update
    std::wstring shown;    // the text afterwards
    // What OnCoordinateUpdate returns: true when the text held no number and was replaced by the
    // old coordinate's text.
    bool putBack;
};

class ZoomToBoxTyping : public ::testing::TestWithParam<TypingCase> {};

TEST_P(ZoomToBoxTyping, CoordinateFollowsTheText) {
    const TypingCase& c = GetParam();
    hbZoomToBoxCoordinates box;
    box.SetBoundingBox(Point(1.5f, 2, 3), Point(4, 5, 6));
    EXPECT_EQ(box.OnCoordinateUpdate(0, misc::hbString(c.text)), c.putBack);
    EXPECT_EQ(box.GetCoordinate(0), c.coordinate);
    // -0.0f equals 0.0f in a comparison, so the sign of the lone minus needs its own check.
    EXPECT_EQ(std::signbit(box.GetCoordinate(0)), std::signbit(c.coordinate));
    EXPECT_EQ(Text(box, 0), c.shown);
    // The other coordinates are untouched.
    EXPECT_EQ(box.GetCoordinate(1), 2.0f);
    EXPECT_EQ(Text(box, 3), L"4.000");
}

// A number at the start is enough: "2.5x" gives 2.5 and stays as typed. Without one the coordinate
// stays 1.5 and the text returns to "1.500". A lone minus is accepted, since putting it back would
// stop the user from typing "-5" key by key.
INSTANTIATE_TEST_SUITE_P(
    ZoomToBoxCoordinates, ZoomToBoxTyping,
    ::testing::Values(TypingCase{"Number", L"12.25", 12.25f, L"12.25", false},
                      TypingCase{"MinusAloneIsNegativeZero", L"-", -0.0f, L"-", false},
                      TypingCase{"MinusFive", L"-5", -5.0f, L"-5", false},
                      TypingCase{"TrailingCharactersIgnored", L"2.5x", 2.5f, L"2.5x", false},
                      TypingCase{"LeadingBlanks", L"  7", 7.0f, L"  7", false},
                      TypingCase{"EmptyIsPutBack", L"", 1.5f, L"1.500", true},
                      TypingCase{"LetterIsPutBack", L"x2", 1.5f, L"1.500", true},
                      TypingCase{"DotAloneIsPutBack", L".", 1.5f, L"1.500", true},
                      TypingCase{"MinusDotIsPutBack", L"-.", 1.5f, L"1.500", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ZoomToBoxCoordinates, TypingAMinusThenADigit) {
    hbZoomToBoxCoordinates box;
    box.SetBoundingBox(Point(1, 2, 3), Point(4, 5, 6));
    // Index 4 is the upper corner's y. Each update carries the edit's whole text, so "-5" replaces
    // the "-" before it.
    box.OnCoordinateUpdate(4, misc::hbString(L"-"));
    box.OnCoordinateUpdate(4, misc::hbString(L"-5"));
    EXPECT_EQ(box.GetCoordinate(4), -5.0f);
}

// Valid indices are 0 to 5; the values next to both ends throw for an update, and 6 throws for
// reading a text.
TEST(ZoomToBoxCoordinates, IndexOutsideTheSixIsAnError) {
    hbZoomToBoxCoordinates box;
    EXPECT_THROW(box.OnCoordinateUpdate(6, misc::hbString(L"1")), misc::hbException);
    EXPECT_THROW(box.OnCoordinateUpdate(-1, misc::hbString(L"1")), misc::hbException);
    EXPECT_THROW(box.GetText(6), misc::hbException);
}

// One equal axis makes the box flat and is enough to refuse it; each of the three axes has its
// case.
TEST(ZoomToBoxCoordinates, AcceptedOnlyWhenEveryAxisDiffers) {
    struct Case {
        Point lower, upper;
        bool accepted;
    };
    for (const Case& c : {Case{{0, 0, 0}, {1, 1, 1}, true}, Case{{10, 0, 0}, {10, 1, 1}, false},
                          Case{{0, 5, 0}, {1, 5, 1}, false}, Case{{0, 0, -2}, {1, 1, -2}, false},
                          // Ordering the corners is the opener's task.
                          Case{{3, 3, 3}, {1, 1, 1}, true}}) {
        hbZoomToBoxCoordinates box;
        box.SetBoundingBox(c.lower, c.upper);
        EXPECT_EQ(box.CanAccept(), c.accepted) << c.lower.x << " " << c.upper.x;
    }
    hbZoomToBoxCoordinates box;
    box.SetBoundingBox(Point(10, 0, 0), Point(10, 1, 1));
    // Coordinate 3 is the upper x. It equals the lower x of 10 until 11 is typed, so acceptance
    // follows the edits and not just SetBoundingBox.
    box.OnCoordinateUpdate(3, misc::hbString(L"11"));
    EXPECT_TRUE(box.CanAccept());
}

class RecordingViews : public hbViewHost {
public:
    void RedrawAll() override { ++redraws; }
    int redraws = 0;
};

TEST(ZoomToBoxCoordinates, ZoomOutFitsThenRedrawsEveryView) {
    CalvexTesting::RecordingEngine engine;
    RecordingViews views;
    // Looks at the redraw count when ZoomToFit is reported: 0 then and 1 at the end puts the
    // redraw after the fit.
    engine.SetObserver([&](const std::string& name) {
        if (name == "ZoomToFit") {
            EXPECT_EQ(views.redraws, 0);
        }
    });
    hbZoomToBoxCoordinates::ZoomOut(engine, views);
    EXPECT_EQ(engine.GetCalls(), std::vector<std::string>{"ZoomToFit()"});
    EXPECT_EQ(views.redraws, 1);
}

} // namespace
