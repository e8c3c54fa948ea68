// K СЧ's generator is glibc's rand() written out: the same numbers after the same seed, so a
// seeded run gives the same digits on the desktop and in the browser. Each machine has its own.
#include "random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

#include "calc_engine.h"

#ifdef __GLIBC__
TEST(Random, DrawsWhatTheCLibraryDraws) {
  for (unsigned seed : {0u, 1u, 2u, 42u, 12345u, 2147483647u, 2147483648u, 2147483653u, UINT_MAX}) {
    std::srand(seed);
    TRandom r;
    r.Seed(seed);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(r.Next(), std::rand()) << seed << " " << i;
  }
  EXPECT_EQ(TRandom::Max, RAND_MAX);
}
#endif

TEST(Random, SeedStartsTheSequenceAgain) {
  TRandom r;
  r.Seed(7);
  const int a = r.Next(), b = r.Next();
  r.Seed(7);
  EXPECT_EQ(r.Next(), a);
  EXPECT_EQ(r.Next(), b);
  // glibc's first number after srand(1), which is also where an unseeded generator starts.
  r.Seed(1);
  EXPECT_EQ(r.Next(), 1804289383);
  EXPECT_EQ(TRandom().Next(), 1804289383);
}

TEST(Random, EachMachineDrawsFromItsOwnGenerator) {
  TRandom reference;
  reference.Seed(5);
  const int first = reference.Next(), second = reference.Next();

  TCalcEngine a;
  a.SeedRandom(5);
  EXPECT_EQ(a.DrawRandom(), first);
  // Another machine made, seeded and drawn from in between leaves a's sequence where it was.
  TCalcEngine b;
  b.SeedRandom(5);
  EXPECT_EQ(b.DrawRandom(), first);
  for (int i = 0; i < 10; ++i) b.DrawRandom();
  EXPECT_EQ(a.DrawRandom(), second);
}
