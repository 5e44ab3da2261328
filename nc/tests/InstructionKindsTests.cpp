// Kind, group and sub-type of every instruction class, through the root and the abstract bases.
#include <gtest/gtest.h>

#include <type_traits>

#include "nc/tests/InstructionTestKinds.h"

using namespace CalvexUtil;

namespace {

// Marks a sub-type column that does not apply to a kind. The sub-types listed in the table start
// at 0, so -1 cannot be mistaken for one.
constexpr int32_t none = -1;

// One row of expectations. The kind serves both as the variant's index and as the numeric value of
// the enum. The sub-types are plain integers so that a column can hold none as well as an enum
// value cast to int32_t.
struct KindCase {
    const char* name;
    int32_t kind;
    hbNCInstructionGroup group;
    int32_t stockType;
    int32_t toolType;
    int32_t latheToolType;
};

using G = hbNCInstructionGroup;
// Rows stand in the order of the kinds, 0 to 27. The stock types do not follow that order:
// ProfileStock is kind 2 with stock type 3, while FileStock is kind 3 with stock type 2. The five
// lathe tools share tool type 1 and are told apart by the last column.
const KindCase kindCases[] = {
    {"CubeStock", 0, G::Stock, 0, none, none},
    {"CylinderStock", 1, G::Stock, 1, none, none},
    {"ProfileStock", 2, G::Stock, 3, none, none},
    {"FileStock", 3, G::Stock, 2, none, none},
    {"BasicTool", 4, G::Tools, none, 0, none},
    {"CylinderLatheTool", 5, G::Tools, none, 1, 0},
    {"DiamondLatheTool", 6, G::Tools, none, 1, 1},
    {"DrillLatheTool", 7, G::Tools, none, 1, 2},
    {"TrapezLatheTool", 8, G::Tools, none, 1, 3},
    {"GenericLatheTool", 9, G::Tools, none, 1, 4},
    {"GenericTool", 10, G::Tools, none, 2, none},
    {"WireTool", 11, G::Tools, none, 3, none},
    {"TurningRotaryAxis", 12, G::TurningAndWire, none, none, none},
    {"FileTarget", 13, G::Target, none, none, none},
    {"FileCombineStock", 14, G::StockFile, none, none, none},
    {"FileSubstractStock", 15, G::StockFile, none, none, none},
    {"FileCollision", 16, G::CollisionMeshes, none, none, none},
    {"EngagementOutputFile", 17, G::EngagementOutput, none, none, none},
    {"EngagementPrecision", 18, G::EngagementOutput, none, none, none},
    {"Move", 19, G::Moves, none, none, none},
    {"ArcMove", 20, G::Moves, none, none, none},
    {"TurningSpindleMode", 21, G::TurningAndWire, none, none, none},
    {"MaxMoveLength", 22, G::Limits, none, none, none},
    {"AddCollisionMesh", 23, G::CollisionMeshes, none, none, none},
    {"CollisionMeshSafety", 24, G::Limits, none, none, none},
    {"WirePlanes", 25, G::TurningAndWire, none, none, none},
    {"EccentricToolSpindleMode", 26, G::TurningAndWire, none, none, none},
    {"AdditiveBox", 27, G::Limits, none, none, none},
};

} // namespace

TEST(InstructionKinds, EveryKindReportsItsTypeGroupAndSubTypes) {
    // If the kind count grows without a new row, the test stops here instead of leaving the new
    // kind unchecked.
    ASSERT_EQ(std::size(kindCases), static_cast<std::size_t>(hbNCInstructionKindCount));
    for (const KindCase& c : kindCases) {
        SCOPED_TRACE(c.name);
        const hbNCCurrentInstruction held = nctest::MakeDefaultHeld(c.kind);
        EXPECT_EQ(held.which(), c.kind) << "the variant's index is the kind";
        EXPECT_EQ(GetKind(held), static_cast<hbNCInstructionKind>(c.kind));
        // The visitor is compiled once per class in the variant, so T is the concrete class and
        // the base checks below are decided at compile time.
        boost::apply_visitor(
            [&c](const auto& instruction) {
                using T = std::decay_t<decltype(instruction)>;
                const hbNCInstruction& root = instruction;
                EXPECT_EQ(static_cast<int32_t>(root.GetType()), c.kind);
                EXPECT_EQ(root.GetGroup(), c.group);
                // A plain if would not do, because the cast to an unrelated base does not compile.
                // The else branch still checks the row, so a class that lost its stock base fails
                // against the stock type listed for it.
                if constexpr (std::is_base_of_v<hbStockDefInstruction, T>) {
                    EXPECT_EQ(static_cast<int32_t>(static_cast<const hbStockDefInstruction&>(instruction).GetStockType()),
                              c.stockType);
                } else {
                    EXPECT_EQ(c.stockType, none) << "not a stock instruction";
                }
                if constexpr (std::is_base_of_v<hbToolDefInstruction, T>) {
                    EXPECT_EQ(static_cast<int32_t>(static_cast<const hbToolDefInstruction&>(instruction).GetToolType()),
                              c.toolType);
                } else {
                    EXPECT_EQ(c.toolType, none) << "not a tool instruction";
                }
                // A lathe tool has to pass the tool check above as well: CylinderLatheTool expects
                // tool type 1 there and lathe type 0 here.
                if constexpr (std::is_base_of_v<hbLatheToolDefInstruction, T>) {
                    EXPECT_EQ(static_cast<int32_t>(
                                  static_cast<const hbLatheToolDefInstruction&>(instruction).GetLatheToolType()),
                              c.latheToolType);
                } else {
                    EXPECT_EQ(c.latheToolType, none) << "not a lathe tool instruction";
                }
                // Holds in both directions: a class outside the Moves group must not have the move
                // base either. The inner parentheses keep the comma of the template arguments from
                // splitting the macro's arguments.
                EXPECT_EQ((std::is_base_of_v<hbMoveDefInstruction, T>), c.group == hbNCInstructionGroup::Moves);
            },
            held);
    }
}

TEST(InstructionKinds, FileNamesAreCarriedByExactlyTheFileKinds) {
    // Kinds 3, 13 to 17 and 23 name a file through their second base.
    for (int32_t kind = 0; kind < hbNCInstructionKindCount; ++kind) {
        SCOPED_TRACE(kind);
        const bool namesFile = kind == 3 || (kind >= 13 && kind <= 17) || kind == 23;
        hbNCCurrentInstruction held = nctest::MakeDefaultHeld(kind);
        boost::apply_visitor(
            [namesFile](auto& instruction) {
                using T = std::decay_t<decltype(instruction)>;
                EXPECT_EQ((std::is_base_of_v<hbFilenameData, T>), namesFile);
                if constexpr (std::is_base_of_v<hbFilenameData, T>) {
                    // The name is written through the base and read back through the concrete
                    // class, so both must reach the same stored name.
                    hbFilenameData& data = instruction;
                    EXPECT_TRUE(data.GetFileName().empty());
                    data.SetFileName(U"sub/part \u00e9.stl");
                    EXPECT_EQ(instruction.GetFileName(), U"sub/part \u00e9.stl");
                }
            },
            held);
    }
}
