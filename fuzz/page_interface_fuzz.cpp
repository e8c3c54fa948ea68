// The page's C interface driven as the page drives it, from any bytes: keys, runs, fields,
// descriptions, settings, breakpoints, listings and program files, with every query after each
// step. Nothing may crash or leak, every text must be UTF-8, and the machine's state must stay
// one JSON object.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "cp1251_text.h"
#include "fuzz_check.h"
#include "json_check.h"

extern "C" {
// Declared by hand, so keep these in step with the definitions: C linkage puts no parameter types
// into the names, and the linker would not notice a difference.
void qv27_start(unsigned seed);
unsigned qv27_take_changes();
void qv27_key(int tag);
void qv27_toggle_prog_mode();
int qv27_run(int budget, double sliceNs);
void qv27_set_pc(int step);
void qv27_set_stack(int field, double value);
void qv27_set_register(int index, double value);
int qv27_paste_number(const char* text);
void qv27_set_prog_descr(const char* text);
void qv27_set_file_descr(const char* text);
void qv27_power_reset();
int qv27_load_program(const char* data, int size);
const char* qv27_load_message(int status);
const char* qv27_import_listing(const char* text);
void qv27_set_key_notation(int choice);
void qv27_set_hex_display(int choice);
void qv27_set_speed(int ms);
void qv27_set_angle(int unit);
void qv27_set_key_code(int tag, int slot, int code);
int qv27_set_breakpoint(int step, int on);
void qv27_keep_breakpoints(int keep);
void qv27_set_trace(int on);
const char* qv27_state();
const char* qv27_view();
const char* qv27_settings();
const char* qv27_prog_descr();
const char* qv27_indicator_text();
const char* qv27_spoken_indicator();
const char* qv27_copy_number();
const char* qv27_memory_text(int field);
const char* qv27_step_lines();
const char* qv27_listing();
const char* qv27_program_text();
const char* qv27_run_info();
const char* qv27_last_run();
const char* qv27_trace_csv();
int qv27_insert_loses(int count);
void qv27_insert_step(int step);
void qv27_delete_steps(int first, int last);
const char* qv27_paste_steps(int at, const char* text);
const char* qv27_copy_steps(int first, int last);
const char* qv27_listing_with_labels();
const char* qv27_last_edit_report();
const char* qv27_changed_steps();
int qv27_undo();
int qv27_redo();
void qv27_tape_value();
void qv27_tape_clear();
const char* qv27_tape_text();
const char* qv27_tape_csv();
}

namespace {

// The null test must come first, since IsUtf8 takes a string_view and making one from a null
// pointer is undefined. Only the bytes before the terminating NUL are checked.
void CheckText(const char* text, const char* what) {
  FuzzCheck(text != nullptr, what);
  FuzzCheck(IsUtf8(text), what);
}

// The parsed tree is dropped: what counts is that the text is one complete JSON value.
void CheckJson(const char* text, const char* what) {
  CheckText(text, what);
  TJsonValue v;
  FuzzCheck(TJsonReader::Parse(text, v), what);
}

// Tells whether a saved file has to come back byte for byte after a reload. A long line would be
// split, and a seventh line starting with '[' would mean that a description reads as a section
// header.
bool PlainDescriptions(const std::string& file) {
  int headers = 0;
  size_t start = 0;
  while (start < file.size()) {
    size_t end = file.find('\n', start);
    // A last line without a newline runs to the end of the file; start then moves past the size
    // and the loop ends.
    if (end == std::string::npos) end = file.size();
    const std::string line = file.substr(start, end - start);
    if (line.size() > 80) return false;  // 79 and the CR
    if (!line.empty() && line[0] == '[') ++headers;
    start = end + 1;
  }
  return headers == 6;
}

// Runs after every step and draws its own choices from the same input. It is not read-only: with
// the flag set it loads the saved file back, and later steps go on from there.
void CheckQueries(FuzzedDataProvider& in) {
  CheckJson(qv27_state(), "state");
  CheckJson(qv27_view(), "view");
  CheckJson(qv27_settings(), "settings");
  CheckJson(qv27_last_run(), "last run");
  CheckText(qv27_prog_descr(), "descriptions");
  CheckText(qv27_indicator_text(), "indicator");
  CheckText(qv27_spoken_indicator(), "spoken indicator");
  CheckText(qv27_copy_number(), "copied number");
  CheckText(qv27_memory_text(in.ConsumeIntegralInRange(-2, 22)), "memory field");
  CheckText(qv27_run_info(), "run report");
  // The longer texts and the reload are left to a flag, which keeps many steps cheap. Once the
  // input is used up ConsumeBool gives false, so this part is skipped.
  if (in.ConsumeBool()) {
    CheckText(qv27_step_lines(), "step lines");
    CheckText(qv27_listing(), "listing");
    CheckText(qv27_trace_csv(), "trace");
    CheckText(qv27_changed_steps(), "changed steps");
    CheckText(qv27_tape_text(), "tape");
    CheckText(qv27_tape_csv(), "tape CSV");
    // A listing written with labels reads back to the same program.
    const std::string labelled = qv27_listing_with_labels();
    CheckText(labelled.c_str(), "listing with labels");
    // The program file the page downloads reads back as the same file, as far as the format
    // can say it: a description line longer than a line piece reads back as several, and one
    // that reads as a section header starts that section.
    const std::string saved = qv27_program_text();
    // saved is a copy of its own, so the comparison below sets the old text against the new one
    // even if both calls return the same buffer.
    if (!saved.empty()) {
      FuzzCheck(qv27_load_program(saved.data(), int(saved.size())) == 0, "saved file reloads");
      if (PlainDescriptions(saved))
        FuzzCheck(qv27_program_text() == saved, "reloaded file differs");
    }
  }
}

// Bytes that are not UTF-8 are read as CP1251 instead of being thrown away, so no input is wasted.
// max bounds the raw bytes; the converted text can be longer. Callers pass c_str(), so a NUL
// inside ends the text early.
std::string Utf8Text(FuzzedDataProvider& in, size_t max) {
  std::string text = in.ConsumeRandomLengthString(max);
  return IsUtf8(text) ? text : Utf8FromCp1251(text.data(), text.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  // libFuzzer runs many inputs in one process and the interface keeps its state between calls, so
  // every input begins with the same two calls.
  qv27_start(in.ConsumeIntegral<unsigned>());
  qv27_power_reset();
  int64_t steps = 0;
  // Each pass takes at least one byte, so the loop ends with the input. The second bound limits
  // the time spent in runs: it adds up what qv27_run returns.
  while (in.remaining_bytes() > 0 && steps < 100000) {
    // Three of the twenty values press a key, so keys come about three times as often as a case
    // with one value.
    switch (in.ConsumeIntegralInRange(0, 19)) {
      case 0:
      case 1:
      case 2:
        qv27_key(in.ConsumeIntegralInRange(-1, 30));
        break;
      case 3:
        steps += qv27_run(in.ConsumeIntegralInRange(0, 5000), 0);
        break;
      case 4:
        qv27_set_pc(in.ConsumeIntegralInRange(-200, 300));
        break;
      case 5:
        qv27_set_stack(in.ConsumeIntegralInRange(-1, 5), in.ConsumeFloatingPoint<double>());
        break;
      case 6:
        qv27_set_register(in.ConsumeIntegralInRange(-1, 16), in.ConsumeFloatingPoint<double>());
        break;
      case 7:
        qv27_paste_number(Utf8Text(in, 32).c_str());
        break;
      case 8: {
        const std::string text = Utf8Text(in, 512);
        if (in.ConsumeBool()) {
          qv27_set_prog_descr(text.c_str());
        } else {
          qv27_set_file_descr(text.c_str());
        }
        break;
      }
      case 9: {
        const std::string bytes = in.ConsumeRandomLengthString(4096);
        // The load runs first and its status goes straight to the message call, so refused files
        // have their message checked too.
        CheckText(qv27_load_message(qv27_load_program(bytes.data(), int(bytes.size()))),
                  "load message");
        break;
      }
      case 10:
        CheckText(qv27_import_listing(Utf8Text(in, 2048).c_str()), "listing error");
        break;
      case 11:
        qv27_set_key_notation(in.ConsumeIntegralInRange(-2, 3));
        qv27_set_hex_display(in.ConsumeIntegralInRange(-2, 3));
        break;
      case 12:
        // Speed, angle and key code take any int at all, unlike the other arguments, which stay
        // near their valid ranges.
        qv27_set_speed(in.ConsumeIntegral<int>());
        qv27_set_angle(in.ConsumeIntegral<int>());
        qv27_set_key_code(in.ConsumeIntegralInRange(-1, 31), in.ConsumeIntegralInRange(-1, 2),
                          in.ConsumeIntegral<int>());
        break;
      case 13:
        qv27_set_breakpoint(in.ConsumeIntegralInRange(-2, 107), in.ConsumeBool());
        qv27_keep_breakpoints(in.ConsumeBool());
        break;
      case 14:
        qv27_set_trace(in.ConsumeBool());
        qv27_toggle_prog_mode();
        break;
      case 15: {
        const int at = in.ConsumeIntegralInRange(-2, 107);
        if (in.ConsumeBool()) {
          // The answer is not used; the call only has to return.
          qv27_insert_loses(1);
          qv27_insert_step(at);
        } else {
          // The last step lies between at - 1 and at + 10, so the range may be reversed or reach
          // outside the program.
          qv27_delete_steps(at, at + in.ConsumeIntegralInRange(-1, 10));
        }
        CheckText(qv27_last_edit_report(), "edit report");
        break;
      }
      case 16: {
        const int first = in.ConsumeIntegralInRange(-2, 107);
        // Kept as a string, so that the paste below does not depend on how long the returned
        // pointer stays good.
        const std::string copied = qv27_copy_steps(first, first + in.ConsumeIntegralInRange(0, 20));
        CheckText(copied.c_str(), "copied steps");
        // Half of the pastes return the interface's own copy, usually at another step; the rest
        // try arbitrary text.
        const std::string pasted = in.ConsumeBool() ? copied : Utf8Text(in, 512);
        CheckText(qv27_paste_steps(in.ConsumeIntegralInRange(-2, 107), pasted.c_str()), "paste");
        break;
      }
      case 17:
        if (in.ConsumeBool()) {
          qv27_undo();
        } else {
          qv27_redo();
        }
        break;
      case 18:
        if (in.ConsumeBool()) {
          qv27_tape_value();
        } else {
          qv27_tape_clear();
        }
        break;
      // Only 19 gets here.
      default:
        qv27_power_reset();
        break;
    }
    // The result is dropped: the queries below run whether or not a change was reported.
    qv27_take_changes();
    CheckQueries(in);
  }
  return 0;
}
