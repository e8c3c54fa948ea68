// The tests of texts a user reads expect Russian, the language the calculator was written in,
// unless a test chooses another itself (TLanguageScope): chosen here before any test runs,
// whatever the environment the tests run in.
#include <gtest/gtest.h>

#include "language.h"

namespace {

class TRussianTexts : public ::testing::Environment {
 public:
  void SetUp() override { SetLanguage(TLanguage::Russian); }
};

[[maybe_unused]] ::testing::Environment* const russian =
    ::testing::AddGlobalTestEnvironment(new TRussianTexts);

}  // namespace
