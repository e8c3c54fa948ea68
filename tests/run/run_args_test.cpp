// The command line of qv27-run.
#include "run_args.h"

#include <gtest/gtest.h>

namespace {

// Checks how a command line becomes a TRunArgs: the defaults, every option, the editing items
// inside --tags, file names that begin with a dash, and refusals. Accepted lines go through this
// helper, which reports the parser's message if it refuses and still returns what was filled in,
// because a fatal assertion cannot be used in a function that returns a value. Refused lines call
// ParseRunArgs directly and must also yield a message.
TRunArgs Parse(const std::vector<std::string>& args) {
  TRunArgs out;
  std::string error;
  EXPECT_TRUE(ParseRunArgs(args, out, error)) << error;
  return out;
}

TEST(ParseRunArgs, NothingGivenMeansTheDefaults) {
  const TRunArgs a = Parse({});
  EXPECT_FALSE(a.Help);
  EXPECT_FALSE(a.HasSeed);
  // -1 stands for no angle given; it can't be mistaken for a choice, since "--angle -1" is
  // refused.
  EXPECT_EQ(a.Angle, -1);
  EXPECT_EQ(a.MaxSteps, 1000000);
  EXPECT_TRUE(a.Items.empty());
  EXPECT_FALSE(a.Json);
  EXPECT_EQ(a.SaveTo, "");
  EXPECT_EQ(a.File, "");
  EXPECT_EQ(a.Import, "");
  EXPECT_FALSE(a.Listing);
  EXPECT_EQ(a.Language, TLanguage::Russian);
}

TEST(ParseRunArgs, ReadsEveryOption) {
  // The seed is the largest 32-bit value. A second --tags adds to the items of the first, while a
  // repeated --lang replaces the earlier one.
  const TRunArgs a = Parse({"--seed", "4294967295", "--angle", "2", "--max-steps", "0", "--tags",
                            "0,28,run,29", "--json", "--save", "out.qv", "prog.qv", "--tags", "run",
                            "--import", "l.txt", "--listing", "--tape", "-", "--lang", "en"});
  EXPECT_TRUE(a.HasSeed);
  EXPECT_EQ(a.Seed, 4294967295u);
  EXPECT_EQ(a.Angle, 2);
  EXPECT_EQ(a.MaxSteps, 0);
  EXPECT_EQ(a.Items, (std::vector<int>{0, 28, TRunArgs::RunItem, 29, TRunArgs::RunItem}));
  EXPECT_TRUE(a.Json);
  EXPECT_EQ(a.SaveTo, "out.qv");
  EXPECT_EQ(a.File, "prog.qv");
  EXPECT_EQ(a.Import, "l.txt");
  EXPECT_TRUE(a.Listing);
  EXPECT_EQ(a.TapeTo, "-");
  EXPECT_EQ(a.Language, TLanguage::English);
  EXPECT_EQ(Parse({"--lang", "en", "--lang", "ru"}).Language, TLanguage::Russian);
}

TEST(ParseRunArgs, ReadsTheEditingItemsInOrder) {
  const TRunArgs a = Parse({"--tags", "ins:0,del:104,undo,3,redo,ins:57,run"});
  // Fatal, because the lines below index all seven items.
  ASSERT_EQ(a.Items.size(), 7u);
  EXPECT_TRUE(TRunArgs::IsInsert(a.Items[0]));
  EXPECT_EQ(TRunArgs::StepOf(a.Items[0]), 0);
  EXPECT_TRUE(TRunArgs::IsDelete(a.Items[1]));
  // An item is a single int holding both kind and step, so the insert and delete ranges must not
  // overlap.
  EXPECT_FALSE(TRunArgs::IsInsert(a.Items[1]));
  EXPECT_EQ(TRunArgs::StepOf(a.Items[1]), 104);
  EXPECT_EQ(a.Items[2], TRunArgs::UndoItem);
  EXPECT_EQ(a.Items[3], 3);
  EXPECT_EQ(a.Items[4], TRunArgs::RedoItem);
  EXPECT_EQ(TRunArgs::StepOf(a.Items[5]), 57);
  EXPECT_EQ(a.Items[6], TRunArgs::RunItem);
}

TEST(ParseRunArgs, FileNamesThatLookLikeOptionsAfterDoubleDash) {
  EXPECT_EQ(Parse({"--", "--weird.qv"}).File, "--weird.qv");
  EXPECT_EQ(Parse({"-"}).File, "-");
  EXPECT_TRUE(Parse({"-h"}).Help);
  EXPECT_TRUE(Parse({"--help", "--json"}).Help);
}

TEST(ParseRunArgs, BadUsageIsRefusedWithAMessage) {
  // Several cases sit one past an accepted value: seed 4294967296 is 2^32, tag 30 follows 29, and
  // ins:105 follows step 104.
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},
      {"-x"},
      {"--seed"},
      {"--seed", "x"},
      {"--seed", "-1"},
      {"--seed", "4294967296"},
      {"--angle", "3"},
      {"--angle", "-1"},
      {"--angle", ""},
      {"--max-steps", "-5"},
      {"--max-steps", "1e6"},
      {"--max-steps", "99999999999999999999"},
      {"--tags", "30"},
      {"--tags", "-1"},
      {"--tags", "1,,2"},
      {"--tags", ""},
      {"--tags", "1,"},
      {"--tags", "RUN"},
      {"--tags", " 1"},
      {"--tags", "jump"},
      {"--tags", "ins:105"},
      {"--tags", "del:"},
      {"--tags", "ins:-1"},
      {"--tags", "del: 3"},
      {"--tags", "UNDO"},
      {"--save"},
      {"--save", ""},
      {"--import"},
      {"--import", ""},
      {"--tape"},
      {"--tape", ""},
      {"--lang"},
      {"--lang", ""},
      {"--lang", "de"},
      {"--lang", "en-US"},  // a code, not a locale
      {"a.qv", "b.qv"},
      {""},
  };
  for (const auto& args : cases) {
    // Fresh for each case, so a message left by an earlier one can't satisfy the check below.
    TRunArgs out;
    std::string error;
    std::string joined;
    // The quotes keep an empty argument visible in the failure text.
    for (const auto& a : args) joined += "'" + a + "' ";
    EXPECT_FALSE(ParseRunArgs(args, out, error)) << joined;
    EXPECT_FALSE(error.empty()) << joined;
  }
}

}  // namespace
