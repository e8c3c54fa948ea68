// Connects the engine's hooks to the indicator driver, the file state and the window. The
// application does this once at start-up; widget tests do the same.
#pragma once

class TCalcEngine;
class TForm1;
class TIndicatorDriver;
struct TFileState;

void WireEngineHooks(TCalcEngine& engine, TIndicatorDriver& driver, TFileState& fileState,
                     TForm1& form);
