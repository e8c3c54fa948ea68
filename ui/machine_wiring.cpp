/*
 * Gives the engine its callbacks into the indicator driver, file state and window. The lambdas
 * capture these by reference, so all three must outlive any call made through the hooks.
 */
#include "machine_wiring.h"

#include <QSlider>

#include "calc_engine.h"
#include "file_state.h"
#include "indicator_driver.h"
#include "main_window.h"

void WireEngineHooks(TCalcEngine& engine, TIndicatorDriver& driver, TFileState& fileState,
                     TForm1& form) {
  engine.Hooks.Refresh = [&driver] { driver.Refresh(); };
  engine.Hooks.FillAll = [&driver] { driver.FillAll(); };
  engine.Hooks.RefreshView = [&form] { form.RefreshView(); };
  engine.Hooks.SetSaved = [&fileState](int saved) { fileState.Saved = saved ? 1 : 0; };
  engine.Hooks.AngleUnit = [&form] { return form.DegRadTrackBar()->value(); };
}
