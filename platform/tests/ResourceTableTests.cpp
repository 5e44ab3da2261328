/*
 * Looks up entries by type, id and language in a small constant table, once with an exact language
 * and once with a fallback to other languages. Each entry owns a different byte array, so the
 * bytes pointer tells which entry was found. The lookups run while the case table is initialised,
 * and the loop afterwards just judges their results.
 */
#include <gtest/gtest.h>

#include "platform/hbResourceTable.h"

namespace {
const unsigned char kA[] = {1};
const unsigned char kB[] = {2};
const unsigned char kC[] = {3};
const unsigned char kD[] = {4};
// The second and third entries agree in type 6 and id 1 and differ in language and bytes, so the
// language alone decides between kB and kC.
const hbResourceEntry kEntries[] = {
    {"HBMSGMAP", 0, nullptr, 12, 0x0407, kA, 1},
    {nullptr, 6, nullptr, 1, 0x0407, kB, 1},
    {nullptr, 6, nullptr, 1, 0, kC, 1},
    {nullptr, 6, "NAMED", 0, 0x0409, kD, 1},
};
// The 4 must stay equal to the number of rows in kEntries.
const hbResourceTable kTable = {platform::kResourceTableVersion, 4, kEntries};
} // namespace

TEST(ResourceTable, Lookup) {
    using platform::FindResourceEntry;
    using platform::FindResourceEntryAnyLanguage;
    struct Case {
        const char* what;
        const hbResourceEntry* found;
        const unsigned char* expected;
    } cases[] = {
        {"exact language", FindResourceEntry(kTable, {nullptr, 6}, {nullptr, 1}, 0x0407), kB},
        {"neutral language", FindResourceEntry(kTable, {nullptr, 6}, {nullptr, 1}, 0), kC},
        {"no such language", FindResourceEntry(kTable, {nullptr, 6}, {nullptr, 1}, 0x0409), nullptr},
        {"type name in other case", FindResourceEntry(kTable, {"hbMsgMap"}, {nullptr, 12}, 0x0407), kA},
        {"a named type is no number", FindResourceEntry(kTable, {nullptr, 0}, {nullptr, 12}, 0x0407), nullptr},
        {"named id", FindResourceEntry(kTable, {nullptr, 6}, {"named"}, 0x0409), kD},
        {"any language: preferred", FindResourceEntryAnyLanguage(kTable, {nullptr, 6}, {nullptr, 1}, 0x0407), kB},
        {"any language: neutral", FindResourceEntryAnyLanguage(kTable, {nullptr, 6}, {nullptr, 1}, 0x0410), kC},
        {"any language: first", FindResourceEntryAnyLanguage(kTable, {"HBMSGMAP"}, {nullptr, 12}, 0x0410), kA},
        {"any language: none", FindResourceEntryAnyLanguage(kTable, {"HBMSGMAP"}, {nullptr, 13}, 0), nullptr},
    };
    for (const Case& c : cases) {
        // A null expected pointer stands for "no entry". The other branch tests found before
        // reading its bytes, so a failed lookup is reported by name instead of crashing the test.
        if (!c.expected)
            EXPECT_EQ(c.found, nullptr) << c.what;
        else
            EXPECT_TRUE(c.found && c.found->bytes == c.expected) << c.what;
    }
}
