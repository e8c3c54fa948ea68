// Whether the machine and the settings hold changes no file has received, and whether a save
// asks before it replaces an existing file. One record lives for the whole run.
#pragma once

#include <cstdint>

struct TFileState {
  // 1 when nothing changed since the last reset, load or save.
  uint8_t Saved = 1;
  // 1 when a save asks before overwriting; 0 only for the one save that follows a Yes to the
  // unsaved-changes question of Open or of a file-name change.
  uint8_t AskOverwrite = 1;
};
