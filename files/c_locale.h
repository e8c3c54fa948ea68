// The C locale, for numbers written and read with '.' whatever locale the process runs in (the
// window sets the user's): program files and the memory views' value texts.
#pragma once

#include <locale.h>

locale_t CLocale();
