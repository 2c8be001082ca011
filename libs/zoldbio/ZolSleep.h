#pragma once

// The sleep-scoring exports of libzoldbio.so: an activity channel of the open
// working pair is scored minute by minute as sleep (1) or wake (0) into a new
// sleep channel appended to the same pair.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Scores with a built-in algorithm (its coefficients and name). Results as
// ZOLCUSTOMSLEEP; algorithms with no built-in coefficients (12..17, 21, 22)
// are refused with -56.
int32_t ZOLSLEEPSCORE(int16_t sourceChannel, char *newName, const char *comment, int32_t algorithm,
                      int16_t rescoreOption);

// Scores with any of the 22 algorithms and the caller's coefficients
// (weights: 7 values for the minutes F-4 .. F+2). newName is trimmed in
// place. Result: the new channel's index, or a negative ZolErrorCode; on
// failure the pair is left as it was.
int32_t ZOLCUSTOMSLEEP(int16_t sourceChannel, char *newName, const char *comment, int32_t algorithm,
                       float p, const float *weights, float q, int16_t rescoreOption,
                       const char *algorithmName);

// The built-in P, Q and 7 weights of an algorithm; the outputs are left
// unchanged for an algorithm without them.
void ZOLSLEEPCOEFF(int32_t algorithm, float *p, float *q, float *weights);

// Copies the algorithm's name into a 32-byte text; unchanged outside 1..22.
void ZOLSLEEPNAME(int32_t algorithm, char *text);

// The scoring epoch (10, 30 or 60 seconds) of an algorithm for a source
// channel of that type and epoch, or 0 when they do not fit.
int32_t ZOLCHECKALGO(int32_t channelType, int32_t epochSeconds, int32_t algorithm);

#ifdef __cplusplus
}
#endif
