#pragma once

// The library's open pairs of working files and the operations on them that
// several exports share. The library keeps two pairs in static storage: the
// working pair (read and write) and the read-side pair (read only). Calls must
// not overlap.

#include "ZolErrors.h"
#include "ZolRecords.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace zol {

struct ChannelEntry
{
    char name[NameFieldSize]; // at most 9 characters and a NUL
    int32_t numPoints;
    int16_t numIntervals;
    int16_t storageClass;
    int64_t dataOffset; // where the channel's area starts in the data file
};

struct Pair
{
    bool open = false;
    ZolMaster master{};
    std::FILE *header = nullptr;
    std::FILE *data = nullptr;
    std::string headerPath; // only the working pair remembers its paths
    std::string dataPath;
    ChannelEntry channels[MaxChannels]{};
    int64_t appDataOffsets[MaxAppData]{};
    int64_t headerEnd = 0; // 13824 plus all record sizes: the header file's length
    int64_t dataEnd = 0;   // sum of NumPoints x 5: the data file's length
    int16_t channelCount = 0;
    int16_t recordCount = 0;
    std::unique_ptr<char[]> dataBuffer; // stream buffer set by ZOLBUFFER
};

Pair &workingPair();
Pair &readPair();

enum class OpenMode { Working, ReadSide };

// Opens a pair; the working mode also remembers the paths and sets the data
// file's length to what the channels need.
int32_t openPair(Pair &pair, const char *headerPath, const char *dataPath, OpenMode mode);
// Closes both files and forgets the pair. Gives ZOL_NOT_OPEN when it was not open.
int32_t closePair(Pair &pair);

// Writes the 512 bytes of the in-memory master at offset 0 of the header file.
int32_t writeMaster(Pair &pair);
// Positions the stream at 0 and sets the file's length (a longer file reads as zeros).
int32_t setFileLength(std::FILE *file, int64_t length);

// Trims the name in place (at most maxLength bytes are looked at) and checks
// its form; with a pair given, also that no other channel of it carries the
// name ignoring ASCII case (skipChannel is the channel being renamed, or -1).
int32_t checkName(char *name, std::size_t maxLength, const Pair *pair, int skipChannel);

int32_t checkChannel(const Pair &pair, int channel);
int64_t slotOffset(int channel);

int32_t readChannelRecord(Pair &pair, int channel, ZolChannel &record);
int32_t writeChannelRecord(Pair &pair, int channel, const ZolChannel &record);

// Appends a channel to the working pair: data area of numPoints samples at
// the data end (reading as zeros), the counts raised, the record written into
// the new slot with the library's name, counts and storage class, then the
// master. The record is completed in place. Result: the new channel's index.
int32_t appendChannel(Pair &pair, ZolChannel &record, int32_t numPoints);

// Sample access as ZOLGETDATA and ZOLPUTDATA do it, range checks included.
int32_t readSamples(Pair &pair, int channel, int32_t first, int32_t count, void *values,
                    void *status);
int32_t writeSamples(Pair &pair, int channel, int32_t first, int32_t count, const void *values,
                     const void *status);

// Reads or writes exactly size bytes at offset (ZOL_SEEK_FAILED, ZOL_SHORT_READ, ZOL_SHORT_WRITE);
// a write is flushed to the file at once.
int32_t readAt(std::FILE *file, int64_t offset, void *buffer, std::size_t size);
int32_t writeAt(std::FILE *file, int64_t offset, const void *buffer, std::size_t size);

// Copies a C text into a fixed field: cut to size - 1 characters, rest zero.
void storeText(char *field, std::size_t size, const char *text);
// Copies a fixed field out as a NUL-terminated text of at most size - 1 characters, rest zero.
void fetchText(char *out, std::size_t size, const char *field);

} // namespace zol
