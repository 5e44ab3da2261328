/*
 * Checks that the approximation exception derives its message from its numeric code, and that
 * copying or raising it through its base class loses neither its own class nor the earlier error
 * it carries.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "approximation/hbtoolapproximationException.h"

namespace {

TEST(ToolApproximationException, MessageComesFromTheCode) {
    struct Case {
        int32_t code;
        std::wstring message;
    };
    // Codes without a text, among them 2177 just past a known one and the negative of 2145, fall
    // back to the same message, yet GetCode still returns the number given.
    const std::vector<Case> cases = {
        {2145, L"Invalid Arbor Profile"},
        {2176, L"Couldn't handle hbGenericExtrudedTool object"},
        {0, L"Unknown error."},
        {2177, L"Unknown error."},
        {-2145, L"Unknown error."},
    };
    for (const Case& c : cases) {
        const hbtoolapproximationException e(c.code);
        EXPECT_EQ(e.GetCode(), c.code);
        EXPECT_EQ(e.GetMessage().GetText(), c.message) << c.code;
        EXPECT_TRUE(e.GetHistory().empty());
    }
}

TEST(ToolApproximationException, CopiesKeepTheClassAndThePreviousError) {
    const misc::hbException reason(0, L"Accessing HB_NULL pointer");
    const hbtoolapproximationException e(2176, &reason);
    ASSERT_EQ(e.GetHistory().size(), 1u);
    EXPECT_EQ(e.GetHistory()[0].message.GetText(), L"Accessing HB_NULL pointer");

    // The pointer first holds an exception with code 2145, so reading 2176 afterwards proves that
    // CloneShared replaced it.
    misc::hbAutoPointer<hbtoolapproximationException> shared(new hbtoolapproximationException(2145));
    e.CloneShared(shared);
    ASSERT_TRUE(shared);
    EXPECT_NE(shared.get(), &e);
    EXPECT_EQ(shared->GetCode(), 2176);
    EXPECT_EQ(shared->GetMessage().GetText(), L"Couldn't handle hbGenericExtrudedTool object");
    EXPECT_EQ(shared->GetHistory().size(), 1u);

    const misc::hbAutoPointer<misc::hbException> clone = e.Clone();
    EXPECT_NE(dynamic_cast<const hbtoolapproximationException*>(clone.get()), nullptr);

    try {
        // Called through the base reference, so the handler below matches only if Raise throws the
        // object's own class and not a misc::hbException sliced from it.
        static_cast<const misc::hbException&>(e).Raise();
    } catch (const hbtoolapproximationException& raised) {
        EXPECT_EQ(raised.GetCode(), 2176);
        EXPECT_EQ(raised.GetHistory().size(), 1u);
        return;
    }
    ADD_FAILURE() << "Raise threw another class";
}

} // namespace
