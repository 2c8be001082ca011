/*
 * Declares a C interface in which no call names the working pair or takes a handle: the pair is
 * found through the current directory, so a change of directory between calls can lead to
 * different files. Results are zoldbio's own, with negative values for failures. Callers own every
 * buffer, and since no sizes are passed for the output texts and records, they must allocate the
 * full sizes beforehand.
 */
#pragma once

// The exports of libzoldll.so: the working pair under its fixed names
// "header.$$$" and "data.$$$" in the current directory, passed on to zoldbio.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

int32_t OPENZOL(void);
int32_t UNZIPZOL(const char *zolPath);
int32_t ZIPZOL(const char *zolPath);
int32_t MAKEZOL(const char *infoText, int32_t startSeconds, int32_t lengthSeconds,
                const char *idText);
// infoText and idText must each have room for 64 bytes, the sizes zoldbio names for these texts.
int32_t GETZOLMASTER(int16_t *channelCount, char *infoText, int32_t *startSeconds,
                     int32_t *lengthSeconds, char *idText, int32_t *zipCount);
int32_t PUTZOLMASTER(const char *infoText, const char *idText);
int32_t SEEKZOLAPPDATA(int16_t key);
int32_t GETZOLAPPDATA(int16_t key, void *buffer);
int32_t ADDZOLAPPDATA(int16_t key, const void *buffer, int16_t size);
int32_t UPDATEZOLAPPDATA(int16_t key, const void *buffer);
int32_t DELETEZOLAPPDATA(int16_t key);
int32_t GETZOLCHANNEL(int16_t channel, void *record); // record of 512 bytes
int32_t PUTZOLCHANNEL(int16_t channel, void *record);
int32_t ADDZOLCHANNEL(void *record);
int32_t DELETEZOLCHANNEL(int16_t channel);
int32_t GETZOLDATA(int16_t channel, int32_t first, int32_t count, void *values, void *status);
int32_t PUTZOLDATA(int16_t channel, int32_t first, int32_t count, const void *values,
                   const void *status);
int32_t GETZOLINTERVAL(int16_t channel, int16_t first, int16_t count, int32_t *starts,
                       int32_t *ends);
int32_t PUTZOLINTERVAL(int16_t channel, int16_t first, int16_t count, const int32_t *starts,
                       const int32_t *ends);
int32_t ADDZOLINTERVAL(int16_t channel, int16_t n);
int32_t DELETEZOLINTERVAL(int16_t channel, int16_t n);

#ifdef __cplusplus
}
#endif
