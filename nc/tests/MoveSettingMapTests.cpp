// Settings along the move list: greatest key not greater than the move index, first value kept.
#include <gtest/gtest.h>

#include <optional>

#include "nc/hbNCMoveRecord.h"
#include "nc/hbNCMoveSettingMap.h"
#include "nc/instructions/hbNCTurningSettings.h"

using namespace CalvexUtil;

// Checks the map that holds settings by move index, and the start values of a move record. A
// lookup returns an optional, empty when no key is at or below the index asked for, so a setting
// stays in force until the next key takes over. Insertion order does not affect lookups, but a key
// already present keeps its first value.
TEST(MoveSettingMap, ValueAppliesFromItsKeyUpToTheNextKey) {
    hbNCMoveSettingMap<hbNCTurningSpindleMode> modes;
    EXPECT_EQ(modes.Find(0), std::nullopt) << "empty map";
    ASSERT_TRUE(modes.Insert(3, hbNCTurningSpindleMode::Turning));
    ASSERT_TRUE(modes.Insert(7, hbNCTurningSpindleMode::Milling));

    struct Case {
        int32_t move;
        std::optional<hbNCTurningSpindleMode> expected;
    };
    const Case cases[] = {
        {-1, std::nullopt},
        {0, std::nullopt},
        {2, std::nullopt},
        {3, hbNCTurningSpindleMode::Turning},
        {4, hbNCTurningSpindleMode::Turning},
        {6, hbNCTurningSpindleMode::Turning},
        {7, hbNCTurningSpindleMode::Milling},
        {1000000, hbNCTurningSpindleMode::Milling},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(modes.Find(c.move), c.expected) << "move " << c.move;
    }
}

// Insert reports a duplicate key by returning false and leaves the stored value and the count as
// they were.
TEST(MoveSettingMap, SecondValueForTheSameKeyIsDropped) {
    hbNCMoveSettingMap<bool> adding;
    EXPECT_TRUE(adding.Insert(0, true));
    EXPECT_FALSE(adding.Insert(0, false));
    EXPECT_EQ(adding.GetCount(), 1u);
    EXPECT_EQ(adding.Find(0), true);
    EXPECT_EQ(adding.Find(5), true);

    // Keys come in any order and stay sorted.
    EXPECT_TRUE(adding.Insert(4, false));
    EXPECT_TRUE(adding.Insert(2, false));
    // Starts below the smallest key, 0, so that the first comparison holds too.
    int32_t previous = -1;
    for (const auto& [key, value] : adding) {
        EXPECT_LT(previous, key);
        previous = key;
    }
    EXPECT_EQ(adding.Find(1), true);
    // Key 2 governs here, not key 0 with its true. A stored false is a filled optional and so
    // differs from nullopt.
    EXPECT_EQ(adding.Find(3), false);

    adding.Clear();
    EXPECT_TRUE(adding.IsEmpty());
    EXPECT_EQ(adding.Find(5), std::nullopt);
}

TEST(MoveRecord, StartValuesOfAParse) {
    const hbNCMoveRecord move;
    EXPECT_EQ(move.type, hbNCMoveRecordType::Linear);
    EXPECT_EQ(move.position, cadcam::hbTPoint3d<float>(0, 0, 0));
    EXPECT_EQ(move.arcCenter, cadcam::hbTPoint3d<float>(0, 0, 0));
    EXPECT_EQ(move.orientation, cadcam::hbTPoint3d<float>(0, 0, 1));
    // The zero normal means not given; an arc sweep replaces it with +z.
    EXPECT_EQ(move.arcNormal, cadcam::hbTPoint3d<float>(0, 0, 0));
    EXPECT_EQ(move.rollAngle, 0.0f);
    EXPECT_FALSE(move.changed);
    EXPECT_TRUE(move.cutting);
    EXPECT_FALSE(move.positioningOnly);
    EXPECT_EQ(move.toolIndex, -1);
    EXPECT_EQ(move.threadPitch, 1.0f);
    EXPECT_EQ(move.threadOffset, 0.0f);
    EXPECT_EQ(move.spindle, -3e38f);
    EXPECT_TRUE(move.fileName.IsEmpty());
}
