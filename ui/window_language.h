// The window's language: the one the user chose on the settings tab (kept in qv27.conf with
// the window's other preferences, never in a program file), else the system's preferred
// languages' (Russian where Russian comes first, otherwise English). It is put in force once,
// at start-up, before any window exists: the core's catalogue, the window's translation
// (translations/qv27_<code>.ts, built in), Qt's own texts and the locale numbers are shown in.
#pragma once

#include <QStringList>

#include "language.h"

namespace window_language {

// The system's preferred languages, most preferred first ("ru-RU", "en-US").
TLanguage FromSystem(const QStringList& uiLanguages);
// The language remembered in qv27.conf; false when none (or none of ours) is.
bool Remembered(TLanguage& language);
void Remember(TLanguage language);
// Remembered, else the system's.
TLanguage Chosen();

// Puts `language` in force for the whole program; false when its translation could not be
// loaded (the window then shows the Russian source texts).
bool Apply(TLanguage language);

}  // namespace window_language
