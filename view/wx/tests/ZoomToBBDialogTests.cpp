// The Zoom to Bounding Box dialog on a display (Xvfb): texts, typing, OK and Zoom Out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/button.h>

#include "app/hbHosts.h"
#include "engine/api/testing/hbRecordingEngine.h"
#include "foundation/hbException.h"
#include "view/wx/CZoomToBB.h"
#include "view/wx/tests/WxTestSupport.h"

namespace {

using Point = hbZoomToBoxCoordinates::Point;

class RecordingViews : public hbViewHost {
public:
    void RedrawAll() override { ++redraws; }
    int redraws = 0;
};

class ZoomToBBDialog : public CalvexTest::WxTest {
protected:
    // GTEST_SKIP in the base only leaves the base's SetUp, so the skip is checked again here
    // before a window is created without wx.
    void SetUp() override {
        CalvexTest::WxTest::SetUp();
        if (IsSkipped())
            return;
        // The dialog gets this function to run its work in. An hbException ends up as text in
        // errors, where a test can read it, instead of leaving the event handler.
        dialog = new CZoomToBB(nullptr, [this](const std::function<void()>& work) {
            try {
                work();
            } catch (const misc::hbException& exception) {
                errors.push_back(exception.GetFullMessage().GetText());
            }
        });
        dialog->engine = &engine;
        dialog->views = &views;
    }
    // Runs after a skipped SetUp too, when dialog is still null.
    void TearDown() override {
        if (dialog)
            dialog->Destroy();
    }

    std::wstring Shown(int index) { return dialog->GetEdit(index).GetValue().ToStdWstring(); }
    // The event is handled before Click returns, so a test can check its effects on the next line.
    void Click(int id) {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(dialog->FindWindow(id));
        dialog->ProcessWindowEvent(click);
    }

    CZoomToBB* dialog = nullptr;
    CalvexTesting::RecordingEngine engine;
    RecordingViews views;
    std::vector<std::wstring> errors;
};

TEST_F(ZoomToBBDialog, ShowsTheBoxWithThreeDecimals) {
    EXPECT_EQ(dialog->GetTitle(), "Zoom to Bounding Box");
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Shown(i), L"0.000") << i;
    dialog->SetBoundingBox(Point(0, 0, 0), Point(10, 20, 30));
    const wchar_t* expected[] = {L"0.000", L"0.000", L"0.000", L"10.000", L"20.000", L"30.000"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Shown(i), expected[i]) << i;
        // The edits have consecutive ids, from 1003 for index 0 to 1008 for index 5. Indexes 0 to
        // 2 are the lower corner, 3 to 5 the upper one.
        EXPECT_EQ(dialog->GetEdit(i).GetId(), 1003 + i);
    }
    EXPECT_NE(dialog->FindWindow(CZoomToBB::kZoomOutId), nullptr);
}

TEST_F(ZoomToBBDialog, ClearingAnEditPutsThePreviousValueBack) {
    dialog->SetBoundingBox(Point(1.5f, 2, 3), Point(4, 5, 6));
    // SetValue sends a text event as typing does, so the dialog reacts at once and 2.000 is back
    // before the next check.
    dialog->GetEdit(1).SetValue("");
    EXPECT_EQ(Shown(1), L"2.000");
    EXPECT_EQ(dialog->GetCoordinates().GetCoordinate(1), 2.0f);
    // The number at the start counts and the rest is ignored: "2.5x" stays on show while the
    // coordinate becomes 2.5.
    dialog->GetEdit(1).SetValue("2.5x");
    EXPECT_EQ(Shown(1), L"2.5x");
    EXPECT_EQ(dialog->GetLower().y, 2.5f);
}

TEST_F(ZoomToBBDialog, MinusStaysAndADigitMakesItNegative) {
    dialog->GetEdit(5).SetValue("-");
    EXPECT_EQ(Shown(5), L"-");
    // signbit tells -0 from 0, which a comparison with == cannot do.
    EXPECT_TRUE(std::signbit(dialog->GetUpper().z));
    dialog->GetEdit(5).AppendText("5");
    EXPECT_EQ(dialog->GetUpper().z, -5.0f);
}

TEST_F(ZoomToBBDialog, OkWaitsUntilEveryAxisDiffers) {
    dialog->SetBoundingBox(Point(10, 0, 0), Point(10, 20, 30));
    bool openAfterFirstOk = false;
    // Queued before ShowModal, which blocks, so that the steps run inside its modal loop. The
    // first OK finds x = 10 in both corners and leaves the dialog open; with 11 in edit 3, the
    // upper x, the second one closes it.
    dialog->CallAfter([&] {
        Click(wxID_OK);
        openAfterFirstOk = dialog->IsModal();
        dialog->GetEdit(3).SetValue("11");
        Click(wxID_OK);
    });
    EXPECT_EQ(dialog->ShowModal(), wxID_OK);
    EXPECT_TRUE(openAfterFirstOk);
    EXPECT_EQ(dialog->GetUpper(), Point(11, 20, 30));
}

TEST_F(ZoomToBBDialog, ZoomOutKeepsTheDialogAndItsValues) {
    dialog->SetBoundingBox(Point(1, 2, 3), Point(4, 5, 6));
    bool openAfterZoomOut = false;
    dialog->CallAfter([&] {
        Click(CZoomToBB::kZoomOutId);
        openAfterZoomOut = dialog->IsModal();
        // Zoom Out leaves the modal loop running, so the test has to end it or ShowModal would not
        // return.
        dialog->EndModal(wxID_CANCEL);
    });
    EXPECT_EQ(dialog->ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(openAfterZoomOut);
    EXPECT_EQ(engine.GetCalls(), std::vector<std::string>{"ZoomToFit()"});
    EXPECT_EQ(views.redraws, 1);
    EXPECT_EQ(dialog->GetLower(), Point(1, 2, 3));
    EXPECT_EQ(Shown(4), L"5.000");
}

TEST_F(ZoomToBBDialog, ZoomOutWithoutEngineIsReported) {
    dialog->engine = nullptr;
    Click(CZoomToBB::kZoomOutId);
    // Fatal on purpose, since errors[0] below must not be read from an empty list.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(L"no engine"), std::wstring::npos);
}

} // namespace
