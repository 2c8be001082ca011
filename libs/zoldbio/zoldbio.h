#pragma once

// The exports of libzoldbio.so for the working pair and the compressed file.
// Every function returns 0, a count, a size or an index on success and a
// negative ZolErrorCode on failure. Output arguments are caller-owned buffers
// of the sizes named.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Opening, closing, making
int32_t ZOLOPEN(const char *headerPath, const char *dataPath);
int32_t ZOLCLOSE(void);
int32_t ZOLMAKE(const char *headerPath, const char *dataPath, const char *infoText,
                int32_t startSeconds, int32_t lengthSeconds, const char *idText,
                const char *description);
int32_t ZOLFLUSH(void);
int32_t ZOLBUFFER(int32_t size);

// Master: texts of 64, 64 and 96 bytes
int32_t ZOLGETMASTER(int16_t *channelCount, char *infoText, int32_t *startSeconds,
                     int32_t *lengthSeconds, char *idText, int32_t *zipCount, char *description);
int32_t ZOLPUTMASTER(const char *infoText, const char *idText, const char *description);

// Application data
int32_t ZOLSEEKAPPDATA(int16_t key);
int32_t ZOLGETAPPDATA(int16_t key, void *buffer);
int32_t ZOLUPDATEAPPDATA(int16_t key, const void *buffer);
int32_t ZOLADDAPPDATA(int16_t key, const void *buffer, int32_t size);
int32_t ZOLDELETEAPPDATA(int16_t key);

// Channels: records of 362 bytes; names are NUL-terminated texts trimmed in place
int32_t ZOLGETCHANNEL(int16_t channel, void *record);
int32_t ZOLPUTCHANNEL(int16_t channel, void *record);
int32_t ZOLADDCHANNEL(void *record);
int32_t ZOLRENAMECHANNEL(int16_t channel, char *name);
int32_t ZOLDELETECHANNEL(int16_t channel);
int32_t ZOLNAME(char *name);

// Samples: 4 value bytes and 1 status byte each
int32_t ZOLGETDATA(int16_t channel, int32_t first, int32_t count, void *values, void *status);
int32_t ZOLPUTDATA(int16_t channel, int32_t first, int32_t count, const void *values,
                   const void *status);

// Intervals
int32_t ZOLGETINTERVAL(int16_t channel, int16_t first, int16_t count, int32_t *starts,
                       int32_t *ends);
int32_t ZOLPUTINTERVAL(int16_t channel, int16_t first, int16_t count, const int32_t *starts,
                       const int32_t *ends);
int32_t ZOLADDINTERVAL(int16_t channel, int16_t n);
int32_t ZOLDELETEINTERVAL(int16_t channel, int16_t n);

// The second, read-side pair
int32_t ZOLOPEN2(const char *headerPath, const char *dataPath);
int32_t ZOLCLOSE2(void);
int32_t ZOLGETMASTER2(int16_t *channelCount, char *infoText, int32_t *startSeconds,
                      int32_t *lengthSeconds, char *idText, int32_t *zipCount, char *description);
int32_t ZOLSEEKAPPDATA2(int16_t key);
int32_t ZOLGETAPPDATA2(int16_t key, void *buffer);
int32_t ZOLGETCHANNEL2(int16_t channel, void *record);
int32_t ZOLGETDATA2(int16_t channel, int32_t first, int32_t count, void *values, void *status);
int32_t ZOLGETINTERVAL2(int16_t channel, int16_t first, int16_t count, int32_t *starts,
                        int32_t *ends);

// The compressed .zol file
int32_t ZOLZOL(const char *path);
int32_t ZOLZIP(const char *zolPath, const char *headerPath, const char *dataPath);
int32_t ZOLUNZIP(const char *zolPath, const char *headerPath, const char *dataPath);
int32_t ZOLZIPOPEN(const char *zolPath);

#ifdef __cplusplus
}
#endif
