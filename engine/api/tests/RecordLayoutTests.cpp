// The records the engine exchanges, checked against their byte layouts: sizes and offsets at
// compile time (in the headers and below), default contents byte for byte at run time.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "engine/api/hbMotraxCalvex.h"
#include "engine/api/hbkRenderRecords.h"

namespace {

// Standard layout gives the members dependable offsets, and trivial copyability allows memcpy to
// and from bytes. The comparisons below and the byte reader's and writer's record functions rely
// on the latter.
template <class T>
constexpr bool kWireRecord = std::is_standard_layout_v<T> && std::is_trivially_copyable_v<T>;

static_assert(kWireRecord<hbkMovePose>);
static_assert(kWireRecord<ToolBehaviourRecord>);
static_assert(kWireRecord<EdgeDisplayRecord>);
static_assert(kWireRecord<ParameterRecord>);
static_assert(kWireRecord<hbkLabelLayout>);
static_assert(kWireRecord<hbkCrashRecord>);
static_assert(kWireRecord<CalvexUtil::RefineBox>);
static_assert(kWireRecord<hbkTestSettings>);
static_assert(kWireRecord<hbkColorRGBA>);
static_assert(kWireRecord<CalvexUtil::hbkRenderVertex>);
static_assert(kWireRecord<CalvexUtil::hbkRenderLineVertex>);
static_assert(kWireRecord<CalvexUtil::hbkRenderTriangle>);
static_assert(kWireRecord<CalvexUtil::hbkRenderLine>);
// A new triangle therefore leaves its members uninitialised, which makes large buffers cheap to
// create; there are no default contents to compare for it.
static_assert(std::is_trivially_default_constructible_v<CalvexUtil::hbkRenderTriangle>);

// The bytes of a record.
template <class T>
std::vector<uint8_t> BytesOf(const T& record) {
    std::vector<uint8_t> bytes(sizeof(T));
    // Copies padding along with the members. Padding has no dependable value, so a test of a
    // record with gaps must zero those bytes before comparing.
    std::memcpy(bytes.data(), &record, sizeof(T));
    return bytes;
}

// memcpy works at an offset of any alignment. The caller must keep at + 4 within the vector, as
// nothing checks it.
void PutInt32(std::vector<uint8_t>& bytes, std::size_t at, int32_t value) { std::memcpy(&bytes[at], &value, 4); }
void PutFloat(std::vector<uint8_t>& bytes, std::size_t at, float value) { std::memcpy(&bytes[at], &value, 4); }

TEST(EngineRecordTest, NewToolBehaviourRecordIsZerosWithToleranceModeOne) {
    // Vectors compare by length first, so the 64 pins the record's size as well as its contents.
    std::vector<uint8_t> expected(64, 0);
    PutInt32(expected, 56, 1);
    EXPECT_EQ(BytesOf(ToolBehaviourRecord()), expected);
}

TEST(EngineRecordTest, ParameterRecordDefaultsAreTheProgramsValues) {
    ParameterRecord record;
    std::vector<uint8_t> bytes = BytesOf(record);
    std::vector<uint8_t> expected(48, 0);
    // In little-endian order bytes 0 to 3 become 32, 0, 0, 0. Offsets not written here or below
    // are expected to be zero.
    PutInt32(expected, 0, 32);
    PutFloat(expected, 8, 1.0f);
    PutFloat(expected, 12, 3.0e38f);
    expected[25] = 1;
    PutInt32(expected, 28, 1);
    expected[33] = 1;
    expected[43] = 1;
    // Padding (5-7, 17-19, 26-27, 34-35, 46-47) has no meaning; compare the named bytes.
    for (std::size_t at : {5u, 6u, 7u, 17u, 18u, 19u, 26u, 27u, 34u, 35u, 46u, 47u})
        bytes[at] = 0;
    EXPECT_EQ(bytes, expected);
}

TEST(EngineRecordTest, IdentityPoseIsOriginAndUnitQuaternionWFirst) {
    std::vector<uint8_t> expected(28, 0);
    // The 28 bytes are seven floats; offset 12 is the fourth, directly after the three of the
    // position, so the 1 lands on w.
    PutFloat(expected, 12, 1.0f);
    EXPECT_EQ(BytesOf(hbkMovePose::Identity()), expected);
}

TEST(EngineRecordTest, ProgramsDefaultsOfTheSmallRecords) {
    std::vector<uint8_t> edges(12, 0);
    edges[4] = 1;
    edges[5] = 1;
    EdgeDisplayRecord edgeRecord;
    std::vector<uint8_t> edgeBytes = BytesOf(edgeRecord);
    edgeBytes[7] = 0;  // padding
    EXPECT_EQ(edgeBytes, edges);

    std::vector<uint8_t> layout(20, 0);
    layout[0] = 1;
    layout[1] = 1;
    // Four floats fill offsets 4 to 19. Bytes 2 and 3 are compared as zero, without being masked
    // as the padding above is.
    PutFloat(layout, 4, 30), PutFloat(layout, 8, 6), PutFloat(layout, 12, 8), PutFloat(layout, 16, 8);
    EXPECT_EQ(BytesOf(hbkLabelLayout()), layout);

    std::vector<uint8_t> test(12, 0);
    // Bytes 8 to 11 stay zero, so the last four bytes of the record must default to zero too.
    PutFloat(test, 0, 1e-6f), PutFloat(test, 4, 0.001f);
    EXPECT_EQ(BytesOf(hbkTestSettings()), test);
}

TEST(EngineRecordTest, LabelTextsHoldFourteenTemplatesInTheirOrder) {
    const hbkLabelTexts texts;
    EXPECT_EQ(texts.texts.size(), 14u);
    // The enumerators serve as indexes, so a template moved without its enumerator shows up as a
    // wrong text.
    EXPECT_EQ(texts.texts[hbkLabelTexts::Position].GetText(), L"Position%|15t|: %0.2f/%0.2f/%0.2f [mm]");
    EXPECT_EQ(texts.texts[hbkLabelTexts::TargetId].GetText(), L"Target ID%|15t|: %d #");
    EXPECT_EQ(texts.texts[hbkLabelTexts::Distance].GetText(), L"Distance : %0.4f [mm]");
}

} // namespace
