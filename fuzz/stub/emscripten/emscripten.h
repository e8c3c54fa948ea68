// Stands in for emscripten's header when the page's C interface is built natively to be fuzzed.
#pragma once
#define EMSCRIPTEN_KEEPALIVE
