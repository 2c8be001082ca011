/*
 * Opens a pair of files, a header file and a data file, and moves channel records and samples
 * between them and memory. openPair validates the counts and sizes in the header and builds a
 * table of channels whose data offsets are running sums; later sample transfers compute their file
 * positions from that table instead of rereading the header. Header changes are flushed at once,
 * while sample writes may wait in the stream's buffer. Failures come back as negative ZolErrorCode
 * values, and a failed open leaves the pair closed.
 */
#include "ZolPair.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <unistd.h>

namespace zol {

namespace {

// Offsets are summed in 64 bits and compared with this limit, so a total beyond 2147483647 bytes
// is refused instead of wrapping.
constexpr int64_t MaxFileLength = std::numeric_limits<int32_t>::max();
// Bounds the stack buffer of a transfer: 2500 samples move as chunks of 1024, 1024 and 452.
constexpr int ChunkSamples = 1024;

bool isBlank(char c)
{
    // Bytes are compared as signed values, so everything from 0x80 up counts as blank.
    return static_cast<signed char>(c) <= 0x20;
}

// Folds ASCII letters only, so name comparison does not depend on the locale.
char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Stops at a shared terminator, so bytes after it do not matter; "Abc" and "aBC" count as equal.
bool sameName(const char *a, const char *b, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        if (lower(a[i]) != lower(b[i]))
            return false;
        if (a[i] == '\0')
            return true;
    }
    return true;
}

// Copes with a half-opened pair by skipping null handles. The buffer is released last because a
// stream using it may still write from it during fclose.
void closeFiles(Pair &pair)
{
    if (pair.header)
        std::fclose(pair.header);
    if (pair.data)
        std::fclose(pair.data);
    pair.header = nullptr;
    pair.data = nullptr;
    pair.dataBuffer.reset();
}

} // namespace

Pair &workingPair()
{
    static Pair pair;
    return pair;
}

Pair &readPair()
{
    static Pair pair;
    return pair;
}

// Slots have equal size and follow the master block, so channel 2 starts at MasterSize + 2 *
// SlotSize. The index is not checked here.
int64_t slotOffset(int channel)
{
    return MasterSize + static_cast<int64_t>(channel) * SlotSize;
}

int32_t readAt(std::FILE *file, int64_t offset, void *buffer, std::size_t size)
{
    // Seeking before every transfer also meets the C rule that an update stream must be
    // repositioned between writing and reading.
    if (offset < 0 || fseeko(file, static_cast<off_t>(offset), SEEK_SET) != 0)
        return ZOL_SEEK_FAILED;
    if (size > 0 && std::fread(buffer, 1, size, file) != size)
        return ZOL_SHORT_READ;
    return ZOL_OK;
}

namespace {

// Success means only that the stream took the bytes; a disk error may not show until a later
// flush.
int32_t writeBuffered(std::FILE *file, int64_t offset, const void *buffer, std::size_t size)
{
    if (offset < 0 || fseeko(file, static_cast<off_t>(offset), SEEK_SET) != 0)
        return ZOL_SEEK_FAILED;
    if (size > 0 && std::fwrite(buffer, 1, size, file) != size)
        return ZOL_SHORT_WRITE;
    return ZOL_OK;
}

} // namespace

int32_t writeAt(std::FILE *file, int64_t offset, const void *buffer, std::size_t size)
{
    if (int32_t rc = writeBuffered(file, offset, buffer, size); rc != ZOL_OK)
        return rc;
    // Changes are written through at once, so a reader of the files sees them.
    return std::fflush(file) == 0 ? ZOL_OK : ZOL_SHORT_WRITE;
}

// Zeroes the whole field first so no old bytes remain, and copies at most size - 1 characters so
// it stays terminated. Null text gives an empty field. The size must be at least 1, or size - 1
// wraps.
void storeText(char *field, std::size_t size, const char *text)
{
    std::memset(field, 0, size);
    if (!text)
        return;
    const std::size_t n = strnlen(text, size - 1);
    std::memcpy(field, text, n);
}

// The field itself needs no terminator, since at most size - 1 bytes are read. memmove allows both
// areas to overlap.
void fetchText(char *out, std::size_t size, const char *field)
{
    const std::size_t n = strnlen(field, size - 1);
    std::memmove(out, field, n);
    std::memset(out + n, 0, size - n);
}

int32_t writeMaster(Pair &pair)
{
    if (writeAt(pair.header, 0, &pair.master, sizeof pair.master) != ZOL_OK)
        return ZOL_SHORT_WRITE;
    return ZOL_OK;
}

// Shortening cuts off the tail, lengthening adds zero bytes. The stream is left positioned at the
// start.
int32_t setFileLength(std::FILE *file, int64_t length)
{
    if (length < 0 || length > MaxFileLength)
        return ZOL_RESIZE_FAILED;
    // Positioning writes out and empties the stream's buffer before the length changes.
    if (std::fflush(file) != 0 || fseeko(file, 0, SEEK_SET) != 0)
        return ZOL_RESIZE_FAILED;
    if (ftruncate(fileno(file), static_cast<off_t>(length)) != 0)
        return ZOL_RESIZE_FAILED;
    return ZOL_OK;
}

// Trims the name in place, checks its characters, then looks for a duplicate. The caller's buffer
// is changed even when the name is refused. A null or closed pair skips the duplicate search, and
// skipChannel lets a channel keep its own name.
int32_t checkName(char *name, std::size_t maxLength, const Pair *pair, int skipChannel)
{
    if (!name)
        return ZOL_BAD_NAME;
    const std::size_t length = strnlen(name, maxLength);
    if (length == 0)
        return ZOL_BAD_NAME;
    std::size_t begin = 0;
    std::size_t end = length;
    while (begin < end && isBlank(name[begin]))
        ++begin;
    while (end > begin && isBlank(name[end - 1]))
        --end;
    const std::size_t kept = end - begin;
    std::memmove(name, name + begin, kept);
    // Clears what the move left behind: "  Pulse " has length 8 and keeps 5, so the last 3 bytes
    // become zero.
    std::memset(name + kept, 0, length - kept);
    if (kept == 0 || kept > MaxNameLength)
        return ZOL_BAD_NAME;
    for (std::size_t i = 0; i < kept; ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        // Blanks were trimmed only at the ends, so an inner space or a byte from 0x7F up is
        // refused here.
        if (c < 0x21 || c > 0x7E || c == '"')
            return ZOL_BAD_NAME;
    }
    if (pair && pair->open) {
        for (int i = 0; i < pair->channelCount; ++i) {
            if (i != skipChannel && sameName(pair->channels[i].name, name, NameFieldSize))
                return ZOL_NAME_USED;
        }
    }
    return ZOL_OK;
}

int32_t checkChannel(const Pair &pair, int channel)
{
    if (!pair.open)
        return ZOL_NOT_OPEN;
    if (channel < 0 || channel >= pair.channelCount)
        return ZOL_BAD_CHANNEL;
    return ZOL_OK;
}

int32_t openPair(Pair &pair, const char *headerPath, const char *dataPath, OpenMode mode)
{
    if (pair.open)
        return ZOL_ALREADY_OPEN;
    if (!headerPath || !dataPath)
        return ZOL_CANNOT_OPEN;
    // Only the working mode stores the paths, so only it limits their length.
    if (mode == OpenMode::Working &&
        (std::strlen(headerPath) > MaxRememberedPath || std::strlen(dataPath) > MaxRememberedPath))
        return ZOL_PATH_TOO_LONG;

    // The read-side pair is only ever read, so it does not need write access.
    const char *access = mode == OpenMode::Working ? "r+b" : "rb";
    // Both access modes need an existing file and neither truncates it.
    pair.header = std::fopen(headerPath, access);
    if (!pair.header)
        return ZOL_CANNOT_OPEN;
    pair.data = std::fopen(dataPath, access);
    if (!pair.data) {
        closeFiles(pair);
        return ZOL_CANNOT_OPEN;
    }

    auto fail = [&pair](int32_t code) {
        closeFiles(pair);
        pair.master = {};
        return code;
    };

    if (int32_t rc = readAt(pair.header, 0, &pair.master, sizeof pair.master); rc != ZOL_OK)
        return fail(rc);
    if (std::memcmp(pair.master.Magic, Magic, sizeof Magic) != 0)
        return fail(ZOL_BAD_MAGIC);
    if (pair.master.Version != CurrentVersion)
        return fail(ZOL_BAD_VERSION);

    // Counts, sizes and offsets are checked before anything is indexed by them.
    const int16_t channels = pair.master.NumChannels;
    const int16_t records = pair.master.NumAppData;
    if (channels < 0 || channels > MaxChannels || records < 0 || records > MaxAppData)
        return fail(ZOL_BAD_FILE);
    // Application-data records lie back to back: sizes 10 and 30 give offsets base and base + 10,
    // and an end of base + 40.
    int64_t offset = HeaderBaseSize;
    for (int i = 0; i < records; ++i) {
        if (pair.master.AppDataSizes[i] < 1)
            return fail(ZOL_BAD_FILE);
        pair.appDataOffsets[i] = offset;
        offset += pair.master.AppDataSizes[i];
    }
    if (offset > MaxFileLength)
        return fail(ZOL_BAD_FILE);
    if (fseeko(pair.header, 0, SEEK_END) != 0)
        return fail(ZOL_SEEK_FAILED);
    // A header longer than its records need is accepted; only a shorter one is refused.
    if (ftello(pair.header) < offset)
        return fail(ZOL_BAD_FILE);
    pair.headerEnd = offset;

    int64_t dataEnd = 0;
    for (int i = 0; i < channels; ++i) {
        ZolChannel record;
        if (int32_t rc = readAt(pair.header, slotOffset(i), &record, sizeof record); rc != ZOL_OK)
            return fail(rc);
        ChannelEntry &entry = pair.channels[i];
        if (record.NumPoints < 0)
            return fail(ZOL_BAD_FILE);
        if (record.StorageClass == IntervalStorage &&
            (record.NumPoints < IntervalChannelPoints || record.NumIntervals < 0 ||
             record.NumIntervals > MaxIntervals))
            return fail(ZOL_BAD_FILE);
        // Data areas follow each other in slot order: channels of 100 and 50 points start at
        // samples 0 and 100, and the data ends at sample 150.
        entry.dataOffset = dataEnd;
        entry.numPoints = record.NumPoints;
        dataEnd += static_cast<int64_t>(record.NumPoints) * SampleSize;
        if (dataEnd > MaxFileLength)
            return fail(ZOL_BAD_FILE);
        std::memset(entry.name, 0, sizeof entry.name);
        std::memcpy(entry.name, record.Name, strnlen(record.Name, NameFieldSize - 1));
        entry.numIntervals = record.NumIntervals;
        entry.storageClass = record.StorageClass;
    }
    pair.dataEnd = dataEnd;
    pair.channelCount = channels;
    pair.recordCount = records;

    if (mode == OpenMode::Working) {
        // Makes the data file match the channel records exactly, cutting extra bytes and filling
        // missing ones with zeros. In the other mode a data file that is too short shows up later
        // as ZOL_SHORT_READ.
        if (int32_t rc = setFileLength(pair.data, pair.dataEnd); rc != ZOL_OK)
            return fail(rc);
        pair.headerPath = headerPath;
        pair.dataPath = dataPath;
    }
    pair.open = true;
    return ZOL_OK;
}

int32_t closePair(Pair &pair)
{
    if (!pair.open)
        return ZOL_NOT_OPEN;
    closeFiles(pair);
    pair.open = false;
    pair.master = {};
    pair.channelCount = 0;
    pair.recordCount = 0;
    return ZOL_OK;
}

int32_t readChannelRecord(Pair &pair, int channel, ZolChannel &record)
{
    return readAt(pair.header, slotOffset(channel), &record, sizeof record);
}

int32_t writeChannelRecord(Pair &pair, int channel, const ZolChannel &record)
{
    return writeAt(pair.header, slotOffset(channel), &record, sizeof record);
}

// Returns the new channel's index, so 0 is a valid result for the first one. The caller's record
// is updated with the point count, a zero interval count and the cleaned name; the name's validity
// is not checked here.
int32_t appendChannel(Pair &pair, ZolChannel &record, int32_t numPoints)
{
    if (!pair.open)
        return ZOL_NOT_OPEN;
    if (pair.channelCount >= MaxChannels)
        return ZOL_TOO_MANY_CHANNELS;
    if (numPoints < 0)
        return ZOL_BAD_FILE;
    const int64_t newEnd = pair.dataEnd + static_cast<int64_t>(numPoints) * SampleSize;
    if (newEnd > MaxFileLength)
        return ZOL_BAD_FILE;

    const int n = pair.channelCount;
    ChannelEntry &entry = pair.channels[n];
    entry.dataOffset = pair.dataEnd;
    entry.storageClass = record.StorageClass;
    entry.numPoints = numPoints;
    entry.numIntervals = 0;
    std::memset(entry.name, 0, sizeof entry.name);
    std::memcpy(entry.name, record.Name, strnlen(record.Name, NameFieldSize - 1));
    record.NumPoints = numPoints;
    record.NumIntervals = 0;

    // The new area lies at the end of the file, so lengthening it gives zeros (invalid samples).
    pair.dataEnd = newEnd;
    if (int32_t rc = setFileLength(pair.data, pair.dataEnd); rc != ZOL_OK)
        return rc;

    ++pair.channelCount;
    pair.master.NumChannels = pair.channelCount;
    // Copies back the zero-padded name so that no stray bytes after the terminator reach the file.
    std::memcpy(record.Name, entry.name, NameFieldSize);
    // The slot goes first, so the master block on disk does not count a channel before its record
    // is written.
    if (writeChannelRecord(pair, n, record) != ZOL_OK || writeMaster(pair) != ZOL_OK)
        return ZOL_SHORT_WRITE;
    return n;
}

namespace {

// Returns 1 for an empty request, which callers turn into success. The count is tested before the
// range, so a count of 0 succeeds whatever the first index is.
int32_t checkSampleRange(const Pair &pair, int channel, int32_t first, int32_t count)
{
    if (int32_t rc = checkChannel(pair, channel); rc != ZOL_OK)
        return rc;
    const ChannelEntry &entry = pair.channels[channel];
    if (entry.storageClass == IntervalStorage)
        return ZOL_WRONG_KIND;
    if (count <= 0)
        return 1; // nothing to do
    // Widening keeps first + count from overflowing. With 100 points, first 90 and count 10 pass,
    // but count 11 fails.
    if (first < 0 || static_cast<int64_t>(first) + count > entry.numPoints)
        return ZOL_SAMPLE_RANGE;
    return ZOL_OK;
}

} // namespace

// The caller provides 4 bytes per sample in values and 1 in status. If a chunk fails, the samples
// of earlier chunks have already been stored there.
int32_t readSamples(Pair &pair, int channel, int32_t first, int32_t count, void *values,
                    void *status)
{
    const int32_t check = checkSampleRange(pair, channel, first, count);
    if (check != ZOL_OK)
        return check > 0 ? ZOL_OK : check;
    unsigned char buffer[ChunkSamples * SampleSize];
    auto *outValues = static_cast<unsigned char *>(values);
    auto *outStatus = static_cast<unsigned char *>(status);
    const int64_t base = pair.channels[channel].dataOffset;
    for (int32_t done = 0; done < count;) {
        const int32_t n = std::min(count - done, ChunkSamples);
        if (int32_t rc = readAt(pair.data, base + (static_cast<int64_t>(first) + done) * SampleSize,
                                buffer, static_cast<std::size_t>(n) * SampleSize);
            rc != ZOL_OK)
            return rc;
        for (int32_t k = 0; k < n; ++k) {
            // Splits each packed file sample into its value and the status byte behind it; memcpy
            // avoids any alignment demand on either side.
            std::memcpy(outValues + static_cast<std::size_t>(done + k) * 4, buffer + k * SampleSize,
                        4);
            outStatus[done + k] = buffer[k * SampleSize + 4];
        }
        done += n;
    }
    return ZOL_OK;
}

// Packs values and status bytes into the layout readSamples unpacks. The range must lie inside the
// existing channel, so this never lengthens the data area; after a failure, earlier chunks may
// already be written.
int32_t writeSamples(Pair &pair, int channel, int32_t first, int32_t count, const void *values,
                     const void *status)
{
    const int32_t check = checkSampleRange(pair, channel, first, count);
    if (check != ZOL_OK)
        return check > 0 ? ZOL_OK : check;
    unsigned char buffer[ChunkSamples * SampleSize];
    const auto *inValues = static_cast<const unsigned char *>(values);
    const auto *inStatus = static_cast<const unsigned char *>(status);
    const int64_t base = pair.channels[channel].dataOffset;
    for (int32_t done = 0; done < count;) {
        const int32_t n = std::min(count - done, ChunkSamples);
        for (int32_t k = 0; k < n; ++k) {
            std::memcpy(buffer + k * SampleSize, inValues + static_cast<std::size_t>(done + k) * 4,
                        4);
            buffer[k * SampleSize + 4] = inStatus[done + k];
        }
        // Samples stay in the stream's buffer (see ZOLBUFFER) until ZOLFLUSH or closing.
        if (int32_t rc =
                writeBuffered(pair.data, base + (static_cast<int64_t>(first) + done) * SampleSize,
                              buffer, static_cast<std::size_t>(n) * SampleSize);
            rc != ZOL_OK)
            return rc;
        done += n;
    }
    return ZOL_OK;
}

} // namespace zol
