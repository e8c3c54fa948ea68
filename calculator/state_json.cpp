/*
 * Unpacks a calculator into engine, driver and step count, which the three-argument
 * AddMachineState writes as JSON.
 */
#include "state_json.h"

#include "calculator.h"

void AddMachineState(TJsonObject& json, const TCalculator& calculator) {
  // The count is the total over RunToStop calls, not the last run's.
  AddMachineState(json, calculator.Engine(), calculator.Driver(),
                  calculator.Runs().StepsRunToStop());
}

std::string MachineStateJson(const TCalculator& calculator) {
  TJsonObject j;
  AddMachineState(j, calculator);
  return j.Finish();
}
