// The calculator's machine and settings set up directly, through the plain core's access.
#pragma once

#include "calculator.h"
#include "core_access.h"

struct TMachineAccess {
  static TCalcEngine& Engine(TCalculator& calc) { return TCoreAccess::Engine(calc.Core()); }
  static TSettings& Settings(TCalculator& calc) { return TCoreAccess::Settings(calc.Core()); }
};
