// Tests put the calculator's machine and settings into a state directly, as no key sequence
// would reach quickly: a program stored cell by cell, registers set, a key map written. What
// the views read goes through TCalculator's own accessors.
#pragma once

#include "calculator.h"

struct TMachineAccess {
  static TCalcEngine& Engine(TCalculator& calc) { return calc.engine_; }
  static TSettings& Settings(TCalculator& calc) { return calc.settings_; }
};
