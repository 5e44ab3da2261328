/*
 * Runs a type-checking visitor over sample tools and compares the error pair that ErrorOf returns,
 * where a code of -1 means that nothing was thrown.
 */
#include <gtest/gtest.h>

#include <string>

#include "tools/classify/hbCasting2TypedRevolvedChecker.h"
#include "tools/tests/AllToolKinds.h"
#include "tools/tests/TestTools.h"
#include "tools/tests/ToolTestSupport.h"

using namespace cadcam;
using tooltest::ErrorOf;

namespace {

const std::wstring illegalKind = L"cadcam::hbToolCaster::hbCasting2TypedRevolvedChecker::Default: "
                                 L"hbCasting2TypedRevolvedChecker: illegal casting";

} // namespace

TEST(Casting2TypedRevolvedChecker, PassesExactlyTheTypedRevolvedKinds) {
    int passed = 0;
    for (const tooltest::ToolKind& kind : tooltest::AllToolKinds()) {
        SCOPED_TRACE(kind.name);
        // Family 0 alone is not enough: a tool of that family whose typed value is not 1 must
        // still be refused.
        const bool typedRevolved = kind.family == 0 && kind.typed == 1;
        hbToolCaster::hbCasting2TypedRevolvedChecker checker;
        const auto error = ErrorOf([&] { kind.tool->Accept(checker); });
        if (typedRevolved) {
            EXPECT_EQ(error.first, -1);
            ++passed;
        } else {
            EXPECT_EQ(error, std::make_pair(0, illegalKind));
        }
    }
    // The fixed count keeps the loop from passing on an empty or shortened list, and it must
    // change when a typed revolved kind is added.
    EXPECT_EQ(passed, 22);
}

TEST(Casting2TypedRevolvedChecker, RefusesAbstractClasses) {
    const tooltest::TestRevolvedTool tool(CreateCylindricalHolder(40, 60, 1), CreateCylindricalArbor(20, 40, 1), 1);
    hbToolCaster::hbCasting2TypedRevolvedChecker checker;
    // This tool fails with a message of its own under Visit, not with the illegalKind text.
    EXPECT_EQ(ErrorOf([&] { tool.Accept(checker); }),
              std::make_pair(0, std::wstring(L"cadcam::hbToolCaster::hbCasting2TypedRevolvedChecker::Visit: Illegal "
                                             L"casting of hbTool& to hbTypedRevolvedTool& type object")));
}
