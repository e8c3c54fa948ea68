// Long random key sequences, with program runs in between: the decoder's and the display
// register's invariants hold after every press, and nothing crashes (run under the sanitizers).
#include <limits>
#include <random>
#include <sstream>

#include "engine_test_util.h"

namespace {

// Empty when the machine is in a state the keyboard can reach, else what is wrong.
std::string BrokenInvariants(const TCalcEngine& e) {
  std::ostringstream out;
  const int first = e.Digits[0];
  if (first < 0 || first > 9) out << "Digits[0]=" << first << " ";
  for (int i = 1; i < TCalcEngine::DigitCount; ++i) {
    const int c = e.Digits[i];
    const bool digit = c >= 0 && c <= 9;
    const bool ok = i == 8 ? (c == symbols::Blank || c == symbols::Minus)
                           : (digit || c == symbols::Blank);
    if (!ok) out << "Digits[" << i << "]=" << c << " ";
  }
  if (!(e.EntryState >= -1 && e.EntryState <= 8) && e.EntryState != 10)
    out << "EntryState=" << e.EntryState << " ";
  if (e.DecPos < 0 || e.DecPos > 7) out << "DecPos=" << e.DecPos << " ";
  if (e.FShift && e.KShift) out << "FShift and KShift ";
  if (e.FShift < 0 || e.FShift > 1 || e.KShift < 0 || e.KShift > 1) out << "shift flag ";
  if (e.AddrDigits < 0 || e.AddrDigits > 2) out << "AddrDigits=" << e.AddrDigits << " ";
  if (!(e.RegOp == 0 || e.RegOp == 4 || (e.RegOp >= 6 && e.RegOp <= 14)))
    out << "RegOp=" << e.RegOp << " ";
  if (e.PointEntered < 0 || e.PointEntered > 1) out << "PointEntered ";
  for (int i = 0; i < TCalcEngine::ProgSize; ++i)
    if (e.Prog[i] < 0 || e.Prog[i] > 0xFF) out << "Prog[" << i << "]=" << e.Prog[i] << " ";
  return out.str();
}

TEST(RandomKeys, InvariantsHoldAfterEveryPress) {
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    std::mt19937 rng(seed);
    // Mostly real keys, now and then a Tag off the keyboard.
    std::uniform_int_distribution<int> tag_of(-3, keys::Count + 2);
    std::uniform_int_distribution<int> percent(0, 99);
    TCalcEngine e;
    std::vector<int> recent;  // the last presses, to report a failure
    for (int press = 0; press < 5000; ++press) {
      const int tag = tag_of(rng);
      recent.push_back(tag);
      if (recent.size() > 20) recent.erase(recent.begin());
      e.DecodeKey(tag);
      // A started run goes on for a while before the next key, as under the timer.
      for (int step = 0; step < 50 && e.Running; ++step) e.RunStep();
      if (percent(rng) == 0) {
        // Now and then extreme values in the stack and registers, as a file or the memory
        // tab may leave them.
        const double extremes[] = {1e300,
                                   -1e-300,
                                   9.99999999e99,
                                   std::numeric_limits<double>::infinity(),
                                   std::numeric_limits<double>::quiet_NaN(),
                                   -0.0};
        e.X = extremes[percent(rng) % 6];
        e.Reg[percent(rng) % TCalcEngine::RegCount] = extremes[percent(rng) % 6];
        e.XToDisplay();
      }
      const std::string broken = BrokenInvariants(e);
      if (!broken.empty()) {
        std::ostringstream keys_text;
        for (int t : recent) keys_text << t << " ";
        FAIL() << "seed " << seed << ", press " << press << ": " << broken
               << "\nlast tags: " << keys_text.str() << "\ndisplay " << DisplayText(e);
      }
    }
  }
}

}  // namespace
