// SPDX-License-Identifier: MIT

#include "CDiceRoller.h"
#include "CrtRandom.h"

#include <ctime>
#include <gtest/gtest.h>

namespace {

// Its own program: only the first roller of a process seeds.
TEST(SeedingTest, FirstRollerSeedsFromTheClockAndLaterOnesDoNot)
{
    const uint32_t before = uint32_t(time(nullptr));
    CDiceRoller first;
    const uint32_t after = uint32_t(time(nullptr));
    EXPECT_GE(CrtRandom::state(), before);
    EXPECT_LE(CrtRandom::state(), after);

    CrtRandom::srand(12345);
    CrtRandom::rand();
    const uint32_t drawn = CrtRandom::state();
    CDiceRoller second;
    EXPECT_EQ(CrtRandom::state(), drawn);
}

} // namespace
