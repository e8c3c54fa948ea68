// The calculator's state as one line of JSON (machine_json.h) with the steps its runs executed.
#pragma once

#include <string>

#include "machine_json.h"

class TCalculator;

void AddMachineState(TJsonObject& json, const TCalculator& calculator);

// AddMachineState as a finished line.
std::string MachineStateJson(const TCalculator& calculator);
