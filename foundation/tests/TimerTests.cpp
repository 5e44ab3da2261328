/*
 * Checks that hbTimer covers a known sleep, never runs backwards between two readings and begins
 * anew on Start.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "foundation/hbTimer.h"

TEST(hbTimer, ReadingsGrowAndStartRestarts) {
    misc::hbTimer timer;
    timer.Start();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    double first = timer.GetElapsedSeconds();
    double second = timer.GetElapsedSeconds();
    EXPECT_GE(first, 0.015);
    EXPECT_GE(second, first);
    timer.Start();
    // Restarting and reading must take less time than the sleep.
    EXPECT_LT(timer.GetElapsedSeconds(), first);
}
