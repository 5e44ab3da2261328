// The engine's numbered errors and their texts in the message library.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CalvexLibrary.h"
#include "engine/calvex/hbkCalvexMessages.h"
#include "foundation/messages/hbResourceDll.h"

namespace calvex_test {
namespace {

const misc::hbString kSection(L"exceptions");

class CalvexErrorsTest : public CalvexEngineTest {
protected:
    misc::hbResourceDll messages{RuntimeFile("libhbCalvexExceptions_res.so")};
};

TEST_F(CalvexErrorsTest, MessageLibraryHoldsTheTextOfEveryEngineError) {
    ASSERT_TRUE(messages.IsLoaded());
    for (const calvex::hbkCalvexMessage& message : calvex::kCalvexMessages) {
        SCOPED_TRACE(message.number);
        EXPECT_EQ(messages.GetMessageText(static_cast<uint32_t>(message.number), kSection).ToNarrow(), message.text);
    }
}

TEST_F(CalvexErrorsTest, OperationsNotBuiltYetRaiseNotAvailableNamingTheOperation) {
    const misc::hbString text = messages.GetMessageText(20001, kSection);
    ASSERT_FALSE(text.IsEmpty());
    hbkMeshPointer mesh(new cadcam::hbTMesh<float>(measures::metric));
    const hbkPoint3f point;
    hbkPoint3f outPoint;
    float value = 0;
    bool flag = false;
    hbkEngagementSlices slices;
    const std::vector<std::pair<const char*, std::function<void()>>> operations = {
        {"CanSetStock", [&] { engine.CanSetStock(point, point); }},
        {"GetCutInfo", [&] { engine.GetCutInfo(value, slices, slices); }},
        {"GetCutDepth", [&] { engine.GetCutDepth(); }},
        {"GetEngagementSliceWidth", [&] { engine.GetEngagementSliceWidth(); }},
        {"GetDeviationRange", [&] { engine.GetDeviationRange(13, value, value); }},
        {"GetGougeRecords", [&] { engine.GetGougeRecords(); }},
        {"GetExcessRecords", [&] { engine.GetExcessRecords(); }},
        {"GetPickedPointInfo",
         [&] {
             hbkPickedPointInfo info;
             engine.GetPickedPointInfo(point, info, 3e38f);
         }},
        {"GetPolyLineTree", [&] { engine.GetPolyLineTree({0, 0, 1}, {0.0f}); }},
        {"GetPolyLineTreeNode", [&] { engine.GetPolyLineTreeNode({0, 0, 1}, 0, {}, outPoint, value); }},
        {"ZoomToFit", [&] { engine.ZoomToFit(); }},
        {"PickPoint", [&] { engine.PickPoint(10, 20, outPoint); }},
        {"SaveStockMeshSTL", [&] { engine.SaveStockMeshSTL(L"", 0); }},
        {"GetRotationalProfile", [&] { engine.GetRotationalProfile(-3e38f); }},
        {"GetInterpolatedRotationalProfile", [&] { engine.GetInterpolatedRotationalProfile(0.01f); }},
        {"CompareWithStock", [&] { engine.CompareWithStock(flag, L"stock.wp", hbkTestSettings(), true); }},
        {"Refine", [&] { engine.Refine({}); }},
        {"StartRefine", [&] { engine.StartRefine({}, 500); }},
        {"StartRecording", [&] { engine.StartRecording(); }},
        {"OpenRecordPlayer", [&] { engine.OpenRecordPlayer(L"calls.csb"); }},
        {"PlayNextRecord", [&] { engine.PlayNextRecord(); }},
    };
    for (const auto& [operation, action] : operations) {
        SCOPED_TRACE(operation);
        const Error error = ErrorOf(action);
        EXPECT_EQ(error.code, 20001);
        const std::wstring name = misc::hbString(std::string(operation)).GetText();
        EXPECT_EQ(error.message, text.GetText() + L": hbMotraxCalvex::" + name);
    }
}

TEST_F(CalvexErrorsTest, MissingPointersAndUnknownHandlesAreRefused) {
    const std::vector<std::pair<int32_t, std::function<void()>>> refused = {
        {20003, [&] { engine.SetCollisionColoring(nullptr); }},
        {20003, [&] { engine.AddResettable(nullptr); }},
        {20003, [&] { engine.AddMoveFinishedHandler(nullptr); }},
        {20003, [&] { engine.GetTargetBoundingBox(nullptr, nullptr); }},
        {20003, [&] { engine.Draw(nullptr); }},
        {20003, [&] { engine.SetMeshStock(hbkMeshPointer(), 3e38f, {}, {}); }},
        {20003, [&] { engine.AddMovingCollisionMesh(hbkMeshPointer(), 1, hbkMovePose()); }},
        {20004, [&] { engine.MoveCollisionMesh(0, hbkMovePose()); }},
    };
    for (std::size_t i = 0; i < refused.size(); ++i) {
        SCOPED_TRACE(i);
        const Error error = ErrorOf(refused[i].second);
        EXPECT_EQ(error.code, refused[i].first);
        const misc::hbString text = messages.GetMessageText(static_cast<uint32_t>(error.code), kSection);
        EXPECT_EQ(error.message.rfind(text.GetText(), 0), 0u);
    }
}

TEST_F(CalvexErrorsTest, CollisionMeshesAreMovedByTheirHandles) {
    hbkMeshPointer mesh(new cadcam::hbTMesh<float>(measures::metric));
    const int32_t first = engine.AddMovingCollisionMesh(mesh, 0.5f, hbkMovePose::Identity());
    const int32_t second = engine.AddMovingCollisionMesh(mesh, 1.0f, hbkMovePose::Identity());
    EXPECT_NE(first, second);
    hbkMovePose end;
    end.position[2] = 10;
    engine.MoveCollisionMesh(second, end);
    EXPECT_EQ(ErrorOf([&] { engine.MoveCollisionMesh(second + 1, end); }).code, 20004);
    engine.ResetSimulation();  // a reset empties the simulation and its collision meshes
    EXPECT_EQ(ErrorOf([&] { engine.MoveCollisionMesh(first, end); }).code, 20004);
}

} // namespace
} // namespace calvex_test
