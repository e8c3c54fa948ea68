// Whether a save asks before it replaces an existing file. One record lives for the whole run;
// whether the machine holds changes no file has received is the calculator's own flag.
#pragma once

#include <cstdint>

struct TFileState {
  // 1 when a save asks before overwriting; 0 only for the one save that follows a Yes to the
  // unsaved-changes question of Open or of a file-name change.
  uint8_t AskOverwrite = 1;
};
