// Random programs over all 256 code values, with registers and stack full of awkward numbers,
// run for a bounded number of steps; the machine's invariants are checked after every step.
// Built into the sanitizer run, where an out-of-range index or an undefined conversion fails.
#include <cmath>
#include <limits>
#include <random>
#include <sstream>

#include "engine_test_util.h"

namespace {

constexpr int kPrograms = 200;
constexpr int kStepsPerProgram = 2000;

double AwkwardNumber(std::mt19937& rng) {
  static const double kSpecial[] = {
      std::numeric_limits<double>::quiet_NaN(),
      std::numeric_limits<double>::infinity(),
      -std::numeric_limits<double>::infinity(),
      std::numeric_limits<double>::max(),
      -std::numeric_limits<double>::max(),
      std::numeric_limits<double>::denorm_min(),
      -0.0,
      1e99,
      9.99999999e99,
      1e100,
      -1e-99,
      2147483647.0,
      2147483648.0,
      -2147483649.0,
      4294967296.5,
      1e20,
      -3e9,
      104.5,
      105,
      14.999,
      15,
  };
  switch (rng() % 4) {
    case 0:
      return kSpecial[rng() % (sizeof kSpecial / sizeof kSpecial[0])];
    case 1:
      return static_cast<int>(rng() % 130) - 10;  // register indices and step numbers
    case 2:
      return std::uniform_real_distribution<double>(-200, 200)(rng);
    default:
      return std::ldexp(std::uniform_real_distribution<double>(-1, 1)(rng),
                        static_cast<int>(rng() % 700) - 350);
  }
}

bool IsEntryState(int s) { return s == -1 || (s >= 0 && s <= 8) || s == 10; }
bool IsJumpState(int s) { return (s >= 0 && s <= 6) || (s >= 10 && s <= 13); }
bool IsFlag(int f) { return f == 0 || f == 1; }
bool IsDigitOrBlank(int c) { return (c >= 0 && c <= 9) || c == symbols::Blank; }

// Empty when the machine is sane, else what is wrong.
std::string Insanity(const TCalcEngine& e) {
  std::ostringstream out;
  if (!IsEntryState(e.EntryState)) out << "EntryState " << e.EntryState << "; ";
  if (!IsJumpState(e.JumpState)) out << "JumpState " << e.JumpState << "; ";
  if (!IsFlag(e.Running) || !IsFlag(e.Error) || !IsFlag(e.ProgMode)) out << "flags; ";
  if (e.AddrDigits < 0 || e.AddrDigits > 2) out << "AddrDigits " << e.AddrDigits << "; ";
  if (e.DecPos < 0 || e.DecPos > 7) out << "DecPos " << e.DecPos << "; ";
  for (int i = 0; i < 8; ++i)
    if (!IsDigitOrBlank(e.Digits[i])) out << "Digits[" << i << "] " << int{e.Digits[i]} << "; ";
  if (e.Digits[8] != symbols::Blank && e.Digits[8] != symbols::Minus)
    out << "exponent sign " << int{e.Digits[8]} << "; ";
  for (int i = 9; i < 11; ++i)
    if (!IsDigitOrBlank(e.Digits[i])) out << "Digits[" << i << "] " << int{e.Digits[i]} << "; ";
  // In a run only the step being executed is ever pushed, and a reset stack holds zeros.
  for (int r : e.RetStack)
    if (r < 0 || r >= TCalcEngine::ProgSize) out << "RetStack element " << r << "; ";
  return out.str();
}

TEST(RandomPrograms, KeepTheMachineSane) {
  std::mt19937 rng(20240611);
  for (int program = 0; program < kPrograms; ++program) {
    TCalcEngine e;
    HookRecorder rec;
    rec.Wire(e);
    rec.angle = static_cast<int>(rng() % 3);
    for (auto& cell : e.Prog) cell = static_cast<int16_t>(rng() % 256);
    for (double& r : e.Reg) r = AwkwardNumber(rng);
    e.X = AwkwardNumber(rng);
    e.Y = AwkwardNumber(rng);
    e.Z = AwkwardNumber(rng);
    e.T = AwkwardNumber(rng);
    e.X1 = AwkwardNumber(rng);
    e.ProgMode = rng() % 20 == 0;  // now and then a run in programming mode
    e.PC = static_cast<int>(rng() % TCalcEngine::ProgSize);
    e.Running = 1;
    for (int step = 0; step < kStepsPerProgram; ++step) {
      const bool in_range = e.PCInRange();
      const int code = in_range ? e.Prog[e.PC] : -1;
      const bool was_running = e.Running;
      const TCalcEngine before = e;
      e.RunStep();
      // A run step is a whole instruction: no jump is left waiting for its address byte.
      if (!e.ProgMode) {
        ASSERT_EQ(e.JumpState, 0) << "program " << program << " step " << step;
      }
      const std::string insanity = Insanity(e);
      ASSERT_EQ(insanity, "") << "program " << program << " step " << step << " code " << code;
      if (!in_range) {
        // Outside the memory the run stops and nothing else changes.
        TCalcEngine stopped = before;
        stopped.Running = 0;
        ASSERT_EQ(MachineDifferences(stopped, e), "") << "program " << program;
        ASSERT_EQ(e.Error, before.Error);
      } else if (was_running && !e.Running) {
        // Inside it, a run only stops by the С/П code (not taken as an address byte or stored).
        ASSERT_EQ(code, 0x50) << "program " << program << " step " << step;
        ASSERT_EQ(before.JumpState, 0);
        ASSERT_EQ(before.ProgMode, 0);
      }
      if (!e.Running) {
        // Start again somewhere, on whatever state the program left.
        if (!e.PCInRange()) e.PC = static_cast<int>(rng() % TCalcEngine::ProgSize);
        e.Running = 1;
      }
    }
  }
}

}  // namespace
