// Tests put the calculator's machine and settings into a state directly, as no key sequence
// would reach quickly: a program stored cell by cell, registers set, a key map written. What
// front ends read goes through the calculator's own accessors.
#pragma once

#include "calculator_core.h"

struct TCoreAccess {
  static TCalcEngine& Engine(TCalculatorCore& core) { return core.engine_; }
  static TSettings& Settings(TCalculatorCore& core) { return core.settings_; }
};
