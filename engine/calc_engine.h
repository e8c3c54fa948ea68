// The QV-27 machine: stack, registers, program memory, number entry and the key decoder.
//
// This header is the whole contract between the calculator and whatever shows it. The engine
// is plain C++ (no toolkit, no I/O, no globals). Whatever it must reach outside itself goes
// through TEngineHooks, wired once by the front end; tests put recorders there. Nothing else
// crosses that line: a front end reads the machine state itself after each call it makes.
#pragma once

#include <cstdint>
#include <functional>

#include "random.h"
#include "symbol_codes.h"

// Callbacks from the engine to the front end. Any of them may be left empty: an empty hook
// does nothing, and an empty AngleUnit reads as position 0 (radians).
struct TEngineHooks {
  // The indicator driver shows the machine state (error word, programming display or number).
  // Called by Reset, at the end of every DecodeKey, and by RunStep after a cell ran.
  std::function<void()> Refresh;

  // The indicator driver puts F into every cell: on F (the decoder's shift) and before each
  // run step. Always followed by Refresh within the same call, so a window must not repaint
  // in between.
  std::function<void()> FillAll;

  // The unsaved-changes flag: 0 at the start of every DecodeKey, 1 after a Reset.
  std::function<void(int)> SetSaved;

  // Position of the angle switch, read at every trigonometric operation: 0 radians, 1 grads,
  // 2 degrees.
  std::function<int()> AngleUnit;
};

class TCalcEngine {
 public:
  static constexpr int ProgSize = 105;    // steps 0..104
  static constexpr int RegCount = 15;     // registers 0..9, a..e
  static constexpr int RetDepth = 5;      // return stack entries
  static constexpr int DigitCount = 11;   // 8 mantissa cells, exponent sign, 2 exponent digits

  // Machine state, in this order; read and written directly by the indicator driver, the
  // window and the file reader. Flags are ints holding 0 or 1.
  double Reg[RegCount];      // data registers 0..9, then a..e at 10..14
  double X1;                 // previous X, recalled by F Bx
  double X;                  // the number on the indicator
  double Y;
  double Z;
  double T;
  int16_t Prog[ProgSize];    // one opcode or address byte per step
  int PC;                    // next step to run or to store into; may lie outside 0..104
  int FShift;                // F pressed, the next key takes its yellow meaning
  int KShift;                // K pressed, the next key takes its cyan meaning
  int ProgMode;              // programming mode: Execute stores codes instead of running them
  int RetStack[RetDepth];    // element 0 is the most recent return address
  int RegOp;                 // 0, or the high nibble of a register opcode awaiting its register
  int AddrDigits;            // address digits the decoder still waits for: 0, 1 or 2
  int Error;                 // the indicator shows the error word while set
  int Running;               // a program run is in progress
  int Addr;                  // address byte assembled from the address-digit keys
  int JumpState;             // pending jump awaiting its address byte (0 none; 1..6, 10..13)
  int EntryState;            // -1 after an operation, 0 fresh, 1..8 digits keyed, 10 exponent
  int DecPos;                // mantissa cell after which the point stands, 0..7
  int8_t Digits[DigitCount]; // display register: symbol codes 0..9, symbols::Blank, and
                             // symbols::Minus in cell 8 (the exponent's sign)
  int8_t PointEntered;       // the point key was pressed during this entry
  // Set by every code that moved PC (a jump taken, a call); cleared only by ExecuteKeyed,
  // which needs to know whether a keyed code transferred.
  int Jumped;

  TEngineHooks Hooks;

  // Resets the machine and seeds its random generator with the time.
  TCalcEngine();

  // Clears the whole machine, refreshes the indicator and marks the state saved.
  // Leaves the random generator alone.
  void Reset();

  // The generator K СЧ draws from, this machine's own: SeedRandom starts its sequence again,
  // as srand(seed) would (a runner's --seed, the page's start); DrawRandom takes the next
  // number, 0 .. TRandom::Max.
  void SeedRandom(unsigned seed) { random_.Seed(seed); }
  int DrawRandom() { return random_.Next(); }

  // Runs one code, or stores it at Prog[PC] in programming mode. Any int is accepted: codes
  // outside the defined set do nothing. Never refreshes anything; the caller does.
  void Execute(int code);

  // Renders X into Digits/DecPos as the indicator shows it (8 significant digits).
  // May set Error (|X| >= 1e100, inf, NaN) and turns |X| < 1e-99 into 0.
  void XToDisplay();
  // Recomputes X from the digits, point and exponent being keyed.
  void DisplayToX();

  // Result of a two-operand operation: X1 <- X, the stack drops, X <- r, entry ends.
  void SetBinaryResult(double r);
  // Result of a one-operand operation: X1 <- X, X <- r, entry ends.
  void SetUnaryResult(double r);

  // The register modification every indirect code applies first: floor, then registers
  // 0..3 count down, 4..6 count up, 7..e stay.
  void PreModify(int n);

  // One press of the calculator key with this Tag (column + 5 * row, 0..29). Other values
  // do nothing. Marks the state unsaved, clears Error, stops a run (all keys but СХ; С/П
  // during a run only stops it), and ends with the indicator's Refresh.
  void DecodeKey(int tag);

  // A code from the keyboard. In automatic mode a jump, condition, loop or call that transfers
  // lands on its target step (the keyboard has no run step to advance PC past it); a keyed
  // K ПП n pushes the step PC stood on less one, so that its В/О comes back to that step.
  // In programming mode the code is stored as Execute stores it.
  void ExecuteKeyed(int code);

  // A jump, call or loop code has run and waits for its address byte: the next code executed
  // completes it. A run, a key or a stop never comes in between.
  bool AwaitsAddress() const { return JumpState != 0 && !ProgMode; }

  // Watches the cells of an instruction as they run (the trace records each one).
  struct TNoCellWatch {
    void Before(const TCalcEngine&) {}
    void After(const TCalcEngine&) {}
  };

  // One whole instruction: Prog[PC] and, when that code waits for its address byte, the byte
  // after it, each executed and PC advanced past it (StepOnce). Returns the cells executed,
  // 0 when PC lies outside 0..104. When the address byte would lie outside the program memory
  // the pending jump is dropped, so that no later key is taken for the address.
  template <typename Watch = TNoCellWatch>
  int StepInstruction(Watch&& watch = Watch{});

  // One step of a run: stops the run (executing nothing) when PC lies outside 0..104, else one
  // whole instruction. Returns the cells executed; 0 when not running or stopped here. The run
  // loop of every front end steps through this.
  template <typename Watch = TNoCellWatch>
  int RunInstruction(Watch&& watch = Watch{});

  // RunInstruction between the indicator's FillAll and its Refresh (which comes only when a
  // cell ran). Returns the cells executed.
  int RunStep();

  // One cell: execute Prog[PC], then advance PC. Does nothing when PC lies outside 0..104.
  void StepOnce();

  // Hook helpers: call the hook when it is wired.
  void NotifyRefresh() const { if (Hooks.Refresh) Hooks.Refresh(); }
  void NotifyFillAll() const { if (Hooks.FillAll) Hooks.FillAll(); }
  void NotifySaved(int saved) const { if (Hooks.SetSaved) Hooks.SetSaved(saved); }
  int ReadAngleUnit() const { return Hooks.AngleUnit ? Hooks.AngleUnit() : 0; }

  // Stack lift: T <- Z, Z <- Y, Y <- X (X unchanged, old T lost).
  void LiftStack() { T = Z; Z = Y; Y = X; }
  // Stack drop: X <- Y, Y <- Z, Z <- T (T unchanged).
  void DropStack() { X = Y; Y = Z; Z = T; }
  // True when PC names a program cell.
  bool PCInRange() const { return PC >= 0 && PC < ProgSize; }

 private:
  TRandom random_;
};

template <typename Watch>
int TCalcEngine::StepInstruction(Watch&& watch) {
  if (!PCInRange()) return 0;
  int cells = 0;
  do {
    if (!PCInRange()) {
      JumpState = 0;
      break;
    }
    watch.Before(*this);
    StepOnce();
    watch.After(*this);
    ++cells;
  } while (AwaitsAddress());
  return cells;
}

template <typename Watch>
int TCalcEngine::RunInstruction(Watch&& watch) {
  if (!Running) return 0;
  if (!PCInRange()) {
    Running = 0;
    return 0;
  }
  return StepInstruction(watch);
}
