#include "urn/UrnRandom.h"

#include <gtest/gtest.h>

TEST(UrnRandom, FirstDrawsAreBalls1And314) {
    UrnRandom random;
    EXPECT_EQ(DrawWithReplacement(random), 1);
    EXPECT_EQ(DrawWithReplacement(random), 314);
}
