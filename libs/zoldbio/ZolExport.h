#pragma once

// Every export of the library is a plain C function with default visibility;
// everything else is hidden (the target builds with hidden visibility and the
// version script keeps only names starting with "ZOL").
#define ZOL_EXPORT extern "C" __attribute__((visibility("default")))
