// zoldll passes every call on to zoldbio, supplying the working pair's fixed
// names (relative, so they lie in the current directory at each call) and the
// description text. It keeps no state of its own.

#include "zoldll.h"

#include "ZolExport.h"
#include "zoldbio.h"

#include <cstring>

namespace {

constexpr const char *HeaderName = "header.$$$";
constexpr const char *DataName = "data.$$$";
// MAKEZOL and PUTZOLMASTER both pass this text, so rewriting the master through this layer also
// sends this description, whatever the pair held before.
constexpr const char *DescriptionText = "ZOL file";
// Larger than the 362 bytes of a zoldbio channel record: 512 - 362 leaves 150 bytes of zeros at
// the end of what GETZOLCHANNEL hands out.
constexpr int RecordSize = 512;
// Must not be smaller than the 96 bytes zoldbio names for the description, since ZOLGETMASTER
// receives the array without its size.
constexpr int DescriptionSize = 96;

} // namespace

ZOL_EXPORT int32_t OPENZOL(void)
{
    return ZOLOPEN(HeaderName, DataName);
}

ZOL_EXPORT int32_t UNZIPZOL(const char *zolPath)
{
    return ZOLUNZIP(zolPath, HeaderName, DataName);
}

ZOL_EXPORT int32_t ZIPZOL(const char *zolPath)
{
    return ZOLZIP(zolPath, HeaderName, DataName);
}

ZOL_EXPORT int32_t MAKEZOL(const char *infoText, int32_t startSeconds, int32_t lengthSeconds,
                           const char *idText)
{
    return ZOLMAKE(HeaderName, DataName, infoText, startSeconds, lengthSeconds, idText,
                   DescriptionText);
}

ZOL_EXPORT int32_t GETZOLMASTER(int16_t *channelCount, char *infoText, int32_t *startSeconds,
                                int32_t *lengthSeconds, char *idText, int32_t *zipCount)
{
    // ZOLGETMASTER needs somewhere to put the description, but this export has no argument for it,
    // so the text lands here and is dropped on return.
    char description[DescriptionSize] = {};
    return ZOLGETMASTER(channelCount, infoText, startSeconds, lengthSeconds, idText, zipCount,
                        description);
}

ZOL_EXPORT int32_t PUTZOLMASTER(const char *infoText, const char *idText)
{
    return ZOLPUTMASTER(infoText, idText, DescriptionText);
}

ZOL_EXPORT int32_t SEEKZOLAPPDATA(int16_t key)
{
    return ZOLSEEKAPPDATA(key);
}

ZOL_EXPORT int32_t GETZOLAPPDATA(int16_t key, void *buffer)
{
    return ZOLGETAPPDATA(key, buffer);
}

ZOL_EXPORT int32_t ADDZOLAPPDATA(int16_t key, const void *buffer, int16_t size)
{
    // The 16-bit size limits a block added through this layer to 32767 bytes, although zoldbio
    // takes 32 bits. Widening keeps the sign, so -1 arrives there as -1.
    return ZOLADDAPPDATA(key, buffer, static_cast<int32_t>(size));
}

ZOL_EXPORT int32_t UPDATEZOLAPPDATA(int16_t key, const void *buffer)
{
    return ZOLUPDATEAPPDATA(key, buffer);
}

ZOL_EXPORT int32_t DELETEZOLAPPDATA(int16_t key)
{
    return ZOLDELETEAPPDATA(key);
}

ZOL_EXPORT int32_t GETZOLCHANNEL(int16_t channel, void *record)
{
    // The caller's 512 bytes are always filled; past the 362-byte record, and
    // on a failure, they are zeros.
    unsigned char buffer[RecordSize] = {};
    const int32_t rc = ZOLGETCHANNEL(channel, buffer);
    // Runs whatever rc says, so the caller must provide all 512 bytes even for a call that fails;
    // a buffer of just 362 would be overrun by 150.
    std::memcpy(record, buffer, sizeof buffer);
    return rc;
}

// The caller's own record goes down without a copy. It is not const because zoldbio trims names in
// place, so the caller may find its record changed afterwards.
ZOL_EXPORT int32_t PUTZOLCHANNEL(int16_t channel, void *record)
{
    return ZOLPUTCHANNEL(channel, record);
}

ZOL_EXPORT int32_t ADDZOLCHANNEL(void *record)
{
    return ZOLADDCHANNEL(record);
}

ZOL_EXPORT int32_t DELETEZOLCHANNEL(int16_t channel)
{
    return ZOLDELETECHANNEL(channel);
}

ZOL_EXPORT int32_t GETZOLDATA(int16_t channel, int32_t first, int32_t count, void *values,
                              void *status)
{
    // Samples take 4 value bytes and 1 status byte each, so a count of 10 needs 40 bytes at values
    // and 10 at status.
    return ZOLGETDATA(channel, first, count, values, status);
}

ZOL_EXPORT int32_t PUTZOLDATA(int16_t channel, int32_t first, int32_t count, const void *values,
                              const void *status)
{
    return ZOLPUTDATA(channel, first, count, values, status);
}

ZOL_EXPORT int32_t GETZOLINTERVAL(int16_t channel, int16_t first, int16_t count, int32_t *starts,
                                  int32_t *ends)
{
    return ZOLGETINTERVAL(channel, first, count, starts, ends);
}

ZOL_EXPORT int32_t PUTZOLINTERVAL(int16_t channel, int16_t first, int16_t count,
                                  const int32_t *starts, const int32_t *ends)
{
    return ZOLPUTINTERVAL(channel, first, count, starts, ends);
}

ZOL_EXPORT int32_t ADDZOLINTERVAL(int16_t channel, int16_t n)
{
    return ZOLADDINTERVAL(channel, n);
}

ZOL_EXPORT int32_t DELETEZOLINTERVAL(int16_t channel, int16_t n)
{
    return ZOLDELETEINTERVAL(channel, n);
}
