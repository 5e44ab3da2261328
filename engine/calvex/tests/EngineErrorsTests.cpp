// The engine's numbered errors and their texts in the message library.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "CalvexLibrary.h"
#include "EngineTools.h"
#include "engine/calvex/hbkCalvexMessages.h"
#include "foundation/messages/hbResourceDll.h"

namespace calvex_test {
namespace {

// Every lookup in the message library goes through this section; a number is looked up together
// with it, so both must match what the library holds.
const misc::hbString kSection(L"exceptions");

class CalvexErrorsTest : public CalvexEngineTest {
protected:
    // gtest builds a new fixture for each test, so the library is opened anew every time and no
    // test depends on another having loaded it.
    misc::hbResourceDll messages{RuntimeFile("libhbCalvexExceptions_res.so")};
};

// Walks the engine's compiled message table and compares each entry with the library's text for
// the same number, so a text edited in only one of the two places fails here. The load is asserted
// first, because without the library each lookup would only add noise.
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
    // The name serves twice, as the trace and as the end of the expected message, so it must be
    // spelt exactly like the engine's method. With "CanSetStock" the message has to be the text of
    // 20001 followed by ": hbMotraxCalvex::CanSetStock".
    const std::vector<std::pair<const char*, std::function<void()>>> operations = {
        {"CanSetStock", [&] { engine.CanSetStock(point, point); }},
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
    // Each action is paired with the number it must raise: 20003 for a null pointer, 20004 for a
    // handle that names no mesh. Handle 0 is unknown here because the only mesh offered before it
    // is null and refused.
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
        // The entries carry no names, so a failure is traced by its index in the list.
        SCOPED_TRACE(i);
        const Error error = ErrorOf(refused[i].second);
        EXPECT_EQ(error.code, refused[i].first);
        const misc::hbString text = messages.GetMessageText(static_cast<uint32_t>(error.code), kSection);
        // Searching backwards from position 0 can only match at the very start, so this tests that
        // the message begins with the library's text and leaves the detail after it free.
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
    // One past the last handle stands for a handle not given out; this relies on the first mesh
    // not having received that number.
    EXPECT_EQ(ErrorOf([&] { engine.MoveCollisionMesh(second + 1, end); }).code, 20004);
    engine.ResetSimulation();  // a reset empties the simulation and its collision meshes
    EXPECT_EQ(ErrorOf([&] { engine.MoveCollisionMesh(first, end); }).code, 20004);
}

TEST_F(CalvexErrorsTest, BadInputRaisesANumberedErrorWithAShortTextAndKeepsTheWorkpiece) {
    // The refusals of the engine's core (the tool's profile, the grid's size) as well as the
    // library's own: a number of the engine or its memory error, never 0; numbers printed
    // short (no 39 digits for 3e38); the workpiece and the tool as they were.
    engine.SetPrecision(0.5f);
    engine.SetBoxStock({0, 0, 0}, {10, 10, 10}, {}, {});
    const hbkToolPointer tool = FlatTool(2, 20);
    engine.SetMoveTool({{tool, 0}});
    const hbkToolPointer noRadius = FlatTool(0, 20);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Taken once before the refusals and later compared for exact equality: a refused call must
    // leave the workpiece untouched, not merely rebuild something close to it.
    const float volume = engine.GetCurrentVolume();
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"a tool of radius 0", [&] { engine.SetMoveTool({{noRadius, 1}}); }},
        {"a stock too wide for the grid", [&] { engine.SetBoxStock({0, 0, 0}, {3e38f, 10, 10}, {}, {}); }},
        {"a pitch too fine",
         [&] {
             // A 10 mm side at this pitch would need 10 / 1e-6 = 10,000,000 cells along each axis.
             // Both calls sit in one action, so the refusal may come from either.
             engine.SetPrecision(1e-6f);
             engine.SetBoxStock({0, 0, 0}, {10, 10, 10}, {}, {});
         }},
        {"a NaN pose", [&] { engine.SimulateLinearMove(At(5, 5, 20), {{nan, 5, 5}, {1, 0, 0, 0}}); }},
        {"an empty box", [&] { engine.SetBoxStock({0, 0, 0}, {0, 10, 10}, {}, {}); }},
    };
    for (const auto& [name, action] : cases) {
        SCOPED_TRACE(name);
        const Error error = ErrorOf(action);
        // Put back before the checks and the next case; otherwise the cases after the fine pitch
        // would run at 1e-6 and could be refused for the wrong reason.
        engine.SetPrecision(0.5f);
        EXPECT_TRUE(error.code == 9999 || (error.code >= 20001 && error.code <= 20999)) << error.code;
        // 9999 lies outside the engine's own range, so its text is not looked up; the engine's
        // numbers must give their text, then a colon and a detail.
        if (error.code != 9999) {
            const misc::hbString text = messages.GetMessageText(static_cast<uint32_t>(error.code), kSection);
            EXPECT_EQ(error.message.rfind(text.GetText() + L": ", 0), 0u);
        }
        // no number printed with more than 17 digits in a row
        std::size_t digits = 0, longest = 0;
        for (wchar_t c : error.message) {
            // Counts the current run of digits and resets at any other character: "12.345" gives
            // runs of 2 and 3, so longest ends at 3.
            digits = c >= L'0' && c <= L'9' ? digits + 1 : 0;
            longest = std::max(longest, digits);
        }
        EXPECT_LE(longest, 17u) << misc::hbString(error.message).ToNarrow();
        EXPECT_TRUE(engine.HasWorkpiece());
        EXPECT_EQ(engine.GetCurrentVolume(), volume);
    }
    // the tool kept: a plunge 4 mm deep of radius 2 takes some 50 mm^3 (16 pi)
    engine.SimulateLinearMove(At(5, 5, 20), At(5, 5, 6));
    // The margin of 5 is about a tenth of the expected volume, room for the coarse 0.5 pitch. Had
    // the refused tool of radius 0 replaced the kept one, next to nothing would be removed and
    // this would fail.
    EXPECT_NEAR(volume - engine.GetCurrentVolume(), 16 * M_PI, 5.0);
}

} // namespace
} // namespace calvex_test
