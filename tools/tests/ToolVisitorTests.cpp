/*
 * Sends one tool of each of five kinds through Accept and checks which visitor operation it
 * reaches. Operations that a test visitor does not override fall back to the base class: there a
 * concrete kind ends in Default, which raises 2020 unless overridden, while the three test tools
 * of the abstract classes can first be caught by Visit(const hbTool&). The branch visitor is
 * checked for one operation per branch. Recorders append to a list, so the order of the Accept
 * calls fixes the expected contents.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/base/hbGenericTool.h"
#include "tools/base/hbWireTool.h"
#include "tools/parts/hbCylindricalToolParts.h"
#include "tools/tests/TestTools.h"
#include "tools/tests/ToolTestSupport.h"
#include "tools/visitors/hbToolBranchVisitor.h"
#include "tools/visitors/hbToolVisitor.h"

using namespace cadcam;
using tooltest::CodeOf;

namespace {

// Each test builds its own set. The generic tool has four empty part lists, which is enough here
// because only the dispatch is examined.
struct Tools {
    hbWireTool wire{0.3f, 100.0f, 1, true};
    hbGenericTool generic{{}, {}, {}, {}, 1};
    tooltest::TestRevolvedTool revolved{CreateCylindricalHolder(20, 50, 1), CreateCylindricalArbor(10, 30, 1), 1};
    tooltest::TestExtrudedTool extruded{1};
    tooltest::TestSawingTool sawing{CreateCylindricalHolder(20, 50, 1), CreateCylindricalArbor(10, 30, 1), 2, 1};
};

// Handles the wire tool only.
struct WireOnly : hbToolVisitor {
    using hbToolVisitor::Visit;
    // Declaring one Visit hides the inherited overloads of that name, so the using-declaration is
    // needed to keep them callable on this type.
    void Visit(const hbWireTool&) override { ++wires; }
    int wires = 0;
};

// Records what reaches Default.
struct DefaultRecorder : hbToolVisitor {
    using hbToolVisitor::Visit;
    void Visit(const hbGenericTool&) override { seen.push_back("generic"); }
    // Returning normally replaces the exception of the base class, so a visit to an unhandled kind
    // ends without an error.
    void Default() override { seen.push_back("default"); }
    std::vector<std::string> seen;
};

struct BranchRecorder : hbToolBranchVisitor {
    using hbToolBranchVisitor::Visit;
    void Visit(const hbGenericTool&) override { seen.push_back("generic"); }
    void Visit(const hbSawingTool&) override { seen.push_back("sawing"); }
    void Visit(const hbWireTool&) override { seen.push_back("wire"); }
    void Visit(const hbExtrudedTool&) override { seen.push_back("extruded"); }
    void Visit(const hbRevolvedTool&) override { seen.push_back("revolved"); }
    std::vector<std::string> seen;
};

} // namespace

TEST(ToolVisitor, UnhandledKindRaises2020) {
    Tools tools;
    WireOnly visitor;
    tools.wire.Accept(visitor);
    EXPECT_EQ(visitor.wires, 1);
    EXPECT_EQ(CodeOf([&] { tools.generic.Accept(visitor); }), 2020);
    // CodeOf and ErrorOf catch only misc::hbException; anything else escapes and fails the test.
    EXPECT_EQ(tooltest::ErrorOf([&] { tools.revolved.Accept(visitor); }).second,
              L"Visitor's method 'Visit' is not implemented.");
}

TEST(ToolVisitor, DefaultReceivesUnhandledKindsAndAbstractClasses) {
    Tools tools;
    DefaultRecorder visitor;
    tools.wire.Accept(visitor);
    tools.generic.Accept(visitor);
    tools.revolved.Accept(visitor);
    tools.extruded.Accept(visitor);
    tools.sawing.Accept(visitor);
    EXPECT_EQ(visitor.seen, (std::vector<std::string>{"default", "generic", "default", "default", "default"}));
}

TEST(ToolVisitor, AbstractClassesReachTheAbstractOperation) {
    struct AbstractOnly : hbToolVisitor {
        using hbToolVisitor::Visit;
        void Visit(const hbTool& tool) override { visited.push_back(&tool); }
        std::vector<const hbTool*> visited;
    };
    Tools tools;
    AbstractOnly visitor;
    tools.revolved.Accept(visitor);
    tools.extruded.Accept(visitor);
    tools.sawing.Accept(visitor);
    // Comparing addresses shows that the visitor receives the tool itself and not a copy.
    EXPECT_EQ(visitor.visited,
              (std::vector<const hbTool*>{&tools.revolved, &tools.extruded, &tools.sawing}));
    // A wire tool has its own operation, whose fallback does not pass through Visit(const
    // hbTool&), so the override above does not catch it.
    EXPECT_EQ(CodeOf([&] { tools.wire.Accept(visitor); }), 2020);
}

TEST(ToolBranchVisitor, EachBranchReachesItsOperation) {
    Tools tools;
    BranchRecorder visitor;
    const hbTool* all[] = {&tools.wire, &tools.generic, &tools.revolved, &tools.extruded, &tools.sawing};
    for (const hbTool* tool : all)
        tool->Accept(visitor);
    EXPECT_EQ(visitor.seen, (std::vector<std::string>{"wire", "generic", "revolved", "extruded", "sawing"}));
}

TEST(ToolBranchVisitor, DefaultRaisesAndReservedOperationsDoNothing) {
    Tools tools;
    hbToolBranchVisitor visitor;
    for (const hbTool* tool : std::initializer_list<const hbTool*>{&tools.wire, &tools.generic, &tools.revolved,
                                                                   &tools.extruded, &tools.sawing})
        EXPECT_EQ(CodeOf([&] { tool->Accept(visitor); }), 2020);
    // The cast selects the hbTool overload at compile time; without it the wire overload would be
    // called.
    EXPECT_EQ(CodeOf([&] { visitor.Visit(static_cast<const hbTool&>(tools.wire)); }), 2020);
    // There is no expectation here: an exception from one of these calls would fail the test.
    visitor.Reserved1();
    visitor.Reserved6();
    visitor.Reserved15();
}
