// K СЧ's generator is glibc's rand() written out: the same numbers after the same seed, so a
// seeded run gives the same digits on the desktop and in the browser.
#include "random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

#ifdef __GLIBC__
TEST(Random, DrawsWhatTheCLibraryDraws) {
  for (unsigned seed : {0u, 1u, 2u, 42u, 12345u, 2147483647u, 2147483648u, 2147483653u, UINT_MAX}) {
    std::srand(seed);
    calcrandom::Seed(seed);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(calcrandom::Next(), std::rand()) << seed << " " << i;
  }
  EXPECT_EQ(calcrandom::Max, RAND_MAX);
}
#endif

TEST(Random, SeedStartsTheSequenceAgain) {
  calcrandom::Seed(7);
  const int a = calcrandom::Next(), b = calcrandom::Next();
  calcrandom::Seed(7);
  EXPECT_EQ(calcrandom::Next(), a);
  EXPECT_EQ(calcrandom::Next(), b);
  // glibc's first number after srand(1).
  calcrandom::Seed(1);
  EXPECT_EQ(calcrandom::Next(), 1804289383);
}
