// The calculator's program editor and its history of changes: steps inserted, deleted, copied
// and pasted with their jumps renumbered, the changed-step marks, undo and redo.
#include <algorithm>
#include <cstring>
#include <utility>

#include "calculator_core.h"
#include "opcodes.h"

// --- History -------------------------------------------------------------------------------------

TCalculatorCore::TEdit::TEdit(TCalculatorCore& core) : core_(core), notice_(core) {
  // A run is one change with the key that started it: nothing it does meanwhile is recorded.
  if (core_.editDepth_++ == 0 && !core_.engine_.Running && !core_.run_.Active()) {
    // The depth rises for each edit, armed or not, but a snapshot is taken by the outermost one
    // alone and only while nothing runs. An edit opened inside another is therefore folded into
    // the outer one's single history entry.
    core_.editBefore_.emplace(core_.TakeSnapshot());
    armed_ = true;
  }
}

// The depth falls before the armed test, so an unarmed edit still balances its constructor.
// notice_ is a member and outlives this body, so the history change below is noted while it still
// exists.
TCalculatorCore::TEdit::~TEdit() {
  --core_.editDepth_;
  if (!armed_) return;
  // Emptying editBefore_ comes before the early return, so an edit that changed nothing leaves no
  // stale snapshot behind.
  std::optional<TSnapshot> before = std::exchange(core_.editBefore_, std::nullopt);
  if (core_.SameMachine(*before)) return;
  core_.undo_.push_back(std::move(*before));
  if (core_.undo_.size() > HistoryDepth) core_.undo_.pop_front();
  // The redo states followed the state just left behind; after a new change, restoring one would
  // overwrite that change.
  core_.redo_.clear();
  core_.Note(ChangedHistory);
}

TCalculatorCore::TSnapshot TCalculatorCore::TakeSnapshot() const {
  TSnapshot s{engine_, fileDescr_, progDescr_, run_.Breakpoints()};
  s.Engine.Hooks = TEngineHooks{};  // a copy shows nothing and asks nothing
  return s;
}

namespace {

// Comparing bytes makes a NaN equal to itself and keeps 0 apart from -0, which == on doubles would
// not do. For an array, sizeof covers all its elements, since it is taken by reference.
template <typename T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// What a user sees of the machine: a pending F or K, or an address half keyed, alone is no
// change to undo.
bool SameEngine(const TCalcEngine& a, const TCalcEngine& b) {
  // A change confined to a field missing from this list makes no history entry, so a new engine
  // field that the user can see has to be added here.
  return SameBits(a.Reg, b.Reg) && SameBits(a.X1, b.X1) && SameBits(a.X, b.X) &&
         SameBits(a.Y, b.Y) && SameBits(a.Z, b.Z) && SameBits(a.T, b.T) &&
         SameBits(a.Prog, b.Prog) && a.PC == b.PC && a.ProgMode == b.ProgMode &&
         SameBits(a.RetStack, b.RetStack) && a.Error == b.Error && a.Running == b.Running &&
         SameBits(a.Digits, b.Digits) && a.DecPos == b.DecPos &&
         a.PointEntered == b.PointEntered;
}

}  // namespace

// The descriptions are compared by content, not by pointer, so replacing a text with an equal one
// is no change.
bool TCalculatorCore::SameMachine(const TSnapshot& s) const {
  return SameEngine(s.Engine, engine_) && *s.FileDescr == *fileDescr_ &&
         *s.ProgDescr == *progDescr_ && s.Breakpoints == run_.Breakpoints();
}

void TCalculatorCore::Restore(const TSnapshot& s) {
  run_.ForgetBreakStop();
  // The marks show what the undo changed.
  TakeWatchBase();
  // A snapshot's hooks are blank, so the live ones are set aside before the engine is overwritten
  // and put back after it. Without this the restored engine would have lost its hooks.
  TEngineHooks hooks = std::move(engine_.Hooks);
  engine_ = s.Engine;
  engine_.Hooks = std::move(hooks);
  // The comparison has to come before the two assignments, after which the texts would be equal
  // and no change would be noted.
  if (*fileDescr_ != *s.FileDescr || *progDescr_ != *s.ProgDescr) Note(ChangedDescriptions);
  fileDescr_ = s.FileDescr;
  progDescr_ = s.ProgDescr;
  if (run_.Breakpoints() != s.Breakpoints) {
    run_.Clear();
    for (int step = 0; step < TCalcEngine::ProgSize; ++step)
      if (s.Breakpoints[size_t(step)]) run_.Set(step, true);
    Note(ChangedBreakpoints);
  }
  MarkChanged();
  driver_.Refresh();
  Note(ChangedView | ChangedProgram | ChangedHistory);
}

bool TCalculatorCore::CanUndo() const { return !undo_.empty() && !Running() && !run_.Active(); }
bool TCalculatorCore::CanRedo() const { return !redo_.empty() && !Running() && !run_.Active(); }

// The current state goes to redo_ before the older one replaces it. With A and B in undo_ and the
// machine at C, this leaves A in undo_, puts C in redo_ and restores B. No TEdit is opened, so the
// step back is not itself recorded and redo_ is not cleared.
bool TCalculatorCore::Undo() {
  if (!CanUndo()) return false;
  TNotice notice(*this);
  redo_.push_back(TakeSnapshot());
  // The entry is moved out first because pop_back destroys it, and Restore still needs it.
  const TSnapshot back = std::move(undo_.back());
  undo_.pop_back();
  Restore(back);
  return true;
}

bool TCalculatorCore::Redo() {
  if (!CanRedo()) return false;
  TNotice notice(*this);
  // HistoryDepth needs no test here: Undo and Redo move one entry between the lists, so their
  // total does not grow.
  undo_.push_back(TakeSnapshot());
  const TSnapshot again = std::move(redo_.back());
  redo_.pop_back();
  Restore(again);
  return true;
}

void TCalculatorCore::ClearHistory() {
  if (undo_.empty() && redo_.empty()) return;
  TNotice notice(*this);
  undo_.clear();
  redo_.clear();
  Note(ChangedHistory);
}

// --- Changed steps -------------------------------------------------------------------------------

void TCalculatorCore::MarkSaved() {
  TNotice notice(*this);
  SetSavedFlag(true);
  // The comparison serves the notice alone: saving a program equal to the last saved one changes
  // no marks, so nothing is noted.
  if (!std::equal(savedProg_.begin(), savedProg_.end(), std::begin(engine_.Prog))) {
    std::copy(std::begin(engine_.Prog), std::end(engine_.Prog), savedProg_.begin());
    Note(ChangedProgram);
  }
}

// Cells are compared by position, not by instruction. After an insertion at step 10, each later
// step whose cell now differs from the saved cell at the same number counts as changed, though it
// merely moved.
program_edit::TMarks TCalculatorCore::ChangedSteps() const {
  program_edit::TMarks marks;
  for (int step = 0; step < TCalcEngine::ProgSize; ++step)
    marks[size_t(step)] = engine_.Prog[step] != savedProg_[size_t(step)];
  return marks;
}

bool TCalculatorCore::StepChanged(int step) const {
  return step >= 0 && step < TCalcEngine::ProgSize && engine_.Prog[step] != savedProg_[size_t(step)];
}

// --- Inserting and deleting steps ----------------------------------------------------------------

bool TCalculatorCore::InsertLoses(int count) const {
  return program_edit::InsertLoses(engine_.Prog, count);
}

// Takes a whole program already edited outside the engine and puts it in place. The callers hold a
// TEdit around this, so the state before the copy is what undo returns to.
void TCalculatorCore::ApplyEdit(const program_edit::TProgram& program, const TEditResult& result) {
  std::copy(program.Cells.begin(), program.Cells.end(), std::begin(engine_.Prog));
  if (run_.Breakpoints() != program.Breakpoints) {
    run_.Clear();
    for (int step = 0; step < TCalcEngine::ProgSize; ++step)
      if (program.Breakpoints[size_t(step)]) run_.Set(step, true);
    Note(ChangedBreakpoints);
  }
  run_.ForgetBreakStop();
  // Kept for LastEditReportText. Restore does not touch it, so after an undo the report still
  // describes the last edit applied.
  lastEdit_ = result;
  // In programming mode the counter stands on the edit, ready to key over the new step.
  if (engine_.ProgMode) engine_.PC = result.First;
  MarkChanged();
  driver_.Refresh();
  Note(ChangedView | ChangedProgram);
}

namespace {

// Edits work on this copy, and the engine's own memory stays as it was until ApplyEdit.
program_edit::TProgram ProgramOf(const TCalcEngine& engine,
                                 const TCalculatorCore::TBreakpoints& breakpoints) {
  program_edit::TProgram p;
  std::copy(std::begin(engine.Prog), std::end(engine.Prog), p.Cells.begin());
  p.Breakpoints = breakpoints;
  return p;
}

}  // namespace

// A refused call returns an empty result with Count 0 and opens no edit. Otherwise First can be
// step - 1, when the step asked for is a jump's address byte.
TCalculatorCore::TEditResult TCalculatorCore::InsertStep(int step) {
  if (step < 0 || step >= TCalcEngine::ProgSize || Running()) return {};
  TEdit edit(*this);
  program_edit::TProgram p = ProgramOf(engine_, run_.Breakpoints());
  const TEditResult result = program_edit::InsertSteps(p, step);
  ApplyEdit(p, result);
  return result;
}

// Only the lower end is checked here; program_edit::DeleteSteps cuts the upper one to memory.
// Steps 110 and 100, in that order, delete 100..104.
TCalculatorCore::TEditResult TCalculatorCore::DeleteSteps(int first, int last) {
  if (first > last) std::swap(first, last);
  if (first < 0 || first >= TCalcEngine::ProgSize || Running()) return {};
  TEdit edit(*this);
  program_edit::TProgram p = ProgramOf(engine_, run_.Breakpoints());
  const TEditResult result = program_edit::DeleteSteps(p, first, last);
  ApplyEdit(p, result);
  return result;
}

// Widens the range by the same rule as program_edit::DeleteSteps, so copying and then deleting one
// range takes the same steps.
std::string TCalculatorCore::CopySteps(int first, int last) const {
  if (first > last) std::swap(first, last);
  first = program_edit::InstructionStart(engine_.Prog, first);
  last = std::clamp(last, first, TCalcEngine::ProgSize - 1);
  if (last + 1 < TCalcEngine::ProgSize && program_edit::CodeCells(engine_.Prog)[size_t(last)] &&
      OperandOf(engine_.Prog[last]) == TOperand::Address)
    ++last;
  return ListingSteps(first, last);
}

// End is exclusive. Passing steps.First as the source lets jumps within the copied steps follow
// the copy: with steps 20..24 pasted at 50, a jump to 22 becomes a jump to 52.
void TCalculatorCore::PasteSteps(int at, const TListing& steps) {
  const int count = steps.End - steps.First;
  if (count <= 0 || at < 0 || at >= TCalcEngine::ProgSize || Running()) return;
  TEdit edit(*this);
  program_edit::TProgram p = ProgramOf(engine_, run_.Breakpoints());
  const TEditResult result =
      program_edit::InsertSteps(p, at, steps.Prog + steps.First, count, steps.First);
  ApplyEdit(p, result);
}

// A text that fails to read leaves the program untouched. Ok speaks for the reading alone: an
// empty listing, a step outside memory or a running program still pastes nothing.
TListingImport TCalculatorCore::PasteSteps(int at, std::string_view listingText) {
  TListingImport read = ImportListing(listingText);
  if (read.Ok) PasteSteps(at, read.Listing);
  return read;
}

std::string TCalculatorCore::ListingWithLabels() const {
  return ExportListingWithLabels(engine_.Prog, *progDescr_, LegendKeyNotation());
}

std::string TCalculatorCore::LastEditReportText() const {
  return program_edit::IndirectReportText(lastEdit_.Indirect);
}
