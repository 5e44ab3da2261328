/*
 * Checks the text that lists which chunks of each tool part collide. A table of records is run
 * through one parameterized test, which compares the whole text, so order, separators and omitted
 * parts all count.
 */
#include <gtest/gtest.h>

#include "overlays/hbkCollidingToolParts.h"

namespace {

struct PartsCase {
    const char* name;
    hbkChunkCollisionRecord record;
    const wchar_t* text;
};

class CollidingToolParts : public ::testing::TestWithParam<PartsCase> {};

TEST_P(CollidingToolParts, FormatsThePartsInOrderWithSortedIndices) {
    EXPECT_EQ(CalvexUtil::FormatCollidingToolParts(GetParam().record).GetText(), GetParam().text);
}

// The arguments follow the field order of the record, since the braces fill it by position.
hbkChunkCollisionRecord Record(std::vector<int32_t> flute, std::vector<int32_t> shaft, std::vector<int32_t> arbor,
                               std::vector<int32_t> holder) {
    return {std::move(flute), std::move(shaft), std::move(arbor), std::move(holder)};
}

// Parts without indices are left out entirely, brackets included. The case names become test
// names, so googletest needs them unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, CollidingToolParts,
    ::testing::Values(PartsCase{"FluteAndHolder", Record({3, 1}, {}, {}, {7}), L"(flute: 1, 3) (holder: 7)"},
                      PartsCase{"DuplicatesListedTwice", Record({}, {}, {2, 2}, {}), L"(arbor: 2, 2)"},
                      PartsCase{"NegativeIndicesSortedWithTheirSign", Record({}, {4, -2}, {}, {}),
                                L"(shaft: -2, 4)"},
                      PartsCase{"AllFour", Record({0}, {1}, {2}, {3}),
                                L"(flute: 0) (shaft: 1) (arbor: 2) (holder: 3)"},
                      PartsCase{"NothingGivesTheEmptyText", Record({}, {}, {}, {}), L""}),
    [](const ::testing::TestParamInfo<PartsCase>& info) { return info.param.name; });

} // namespace
