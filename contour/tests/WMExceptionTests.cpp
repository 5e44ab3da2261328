/*
 * Tests hbWMException: the message is chosen by the code alone, and the class and the wrapped
 * error must survive both Clone and Raise, even when these are reached through the base class
 * misc::hbException.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contour/hbWMException.h"

namespace {

TEST(WMException, MessageComesFromTheCode) {
    struct Case {
        int32_t code;
        std::wstring message;
    };
    // Codes without a text of their own, such as 7054 just past the last known one, share the
    // general message, but GetCode still returns the number given.
    const std::vector<Case> cases = {
        {0, L"Unknown exception."},
        {1, L"Index out of range in WMAdapter"},
        {2, L"Negative Polynom degree"},
        {7051, L"Division by zero in polynom"},
        {7052, L"Different dimmensions of input data in Approx"},
        {7053, L"Contour triangulation error"},
        {7054, L"Unknown exception."},
        {-1, L"Unknown exception."},
    };
    for (const Case& c : cases) {
        const hbWMException e(c.code);
        EXPECT_EQ(e.GetCode(), c.code);
        EXPECT_EQ(e.GetMessage().GetText(), c.message) << c.code;
        EXPECT_TRUE(e.GetHistory().empty());
    }
}

TEST(WMException, KeepsItsClassAndItsPreviousError) {
    const misc::hbException reason(0, L"Contours must not have intersection.");
    const hbWMException e(7053, &reason);
    ASSERT_EQ(e.GetHistory().size(), 1u);
    EXPECT_EQ(e.GetHistory()[0].code, 0);
    EXPECT_EQ(e.GetHistory()[0].message.GetText(), L"Contours must not have intersection.");

    const misc::hbAutoPointer<misc::hbException> copy = e.Clone();
    // Clone returns a base class pointer, so only the cast shows that the object behind it is
    // still an hbWMException.
    ASSERT_NE(dynamic_cast<const hbWMException*>(copy.get()), nullptr);
    EXPECT_EQ(copy->GetMessage().GetText(), L"Contour triangulation error");
    EXPECT_EQ(copy->GetHistory().size(), 1u);
    try {
        // Called through the base class on purpose: throwing a copy of the base type would lose
        // the derived class, and the handler below would not match.
        static_cast<const misc::hbException&>(e).Raise();
    } catch (const hbWMException& raised) {
        EXPECT_EQ(raised.GetCode(), 7053);
        EXPECT_EQ(raised.GetHistory().size(), 1u);
        return;
    }
    ADD_FAILURE() << "Raise threw another class";
}

} // namespace
