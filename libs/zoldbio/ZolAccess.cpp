// The working pair's exports: opening, master, application data, channels,
// samples and intervals, and the read-side pair. Every change is written
// through to the files at once, so closing writes nothing.

#include "ZolExport.h"
#include "ZolPair.h"
#include "zoldbio.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

using namespace zol;

namespace {

// Upper bound of one step in moveDown, whose buffer of this size lives on the stack, so the memory
// used does not grow with the size of the data moved.
constexpr std::size_t MoveChunk = 1024;

// Copies the master held in memory, without reading the file. Both pairs share this helper. Each
// output pointer may be null, and a caller passes null for a field it does not want; the text
// buffers are filled according to the size of the master's own fields.
int32_t getMaster(const Pair &pair, int16_t *channelCount, char *infoText, int32_t *startSeconds,
                  int32_t *lengthSeconds, char *idText, int32_t *zipCount, char *description)
{
    if (!pair.open)
        return ZOL_NOT_OPEN;
    const ZolMaster &m = pair.master;
    if (channelCount)
        *channelCount = m.NumChannels;
    if (infoText)
        fetchText(infoText, sizeof m.InfoText, m.InfoText);
    if (startSeconds)
        *startSeconds = m.StartSeconds;
    if (lengthSeconds)
        *lengthSeconds = m.LengthSeconds;
    if (idText)
        fetchText(idText, sizeof m.IdText, m.IdText);
    if (zipCount)
        *zipCount = m.ZipCount;
    if (description)
        fetchText(description, sizeof m.Description, m.Description);
    return ZOL_OK;
}

// Linear search over the first recordCount keys; the result indexes AppDataKeys, AppDataSizes and
// appDataOffsets alike, so the three must stay in step whenever records are added or removed.
// Returns -1 when the key is absent.
int findRecord(const Pair &pair, int16_t key)
{
    for (int i = 0; i < pair.recordCount; ++i) {
        if (pair.master.AppDataKeys[i] == key)
            return i;
    }
    return -1;
}

// On success the result is the record's size in bytes rather than ZOL_OK. Callers use it to size
// the buffer for getAppData, which takes no length of its own.
int32_t seekAppData(const Pair &pair, int16_t key)
{
    if (!pair.open)
        return ZOL_NOT_OPEN;
    const int i = findRecord(pair, key);
    return i < 0 ? ZOL_NO_SUCH_KEY : pair.master.AppDataSizes[i];
}

// Copies the whole record, so buffer must have room for the size that seekAppData reports for the
// same key.
int32_t getAppData(Pair &pair, int16_t key, void *buffer)
{
    if (!pair.open)
        return ZOL_NOT_OPEN;
    const int i = findRecord(pair, key);
    if (i < 0)
        return ZOL_NO_SUCH_KEY;
    return readAt(pair.header, pair.appDataOffsets[i], buffer,
                  static_cast<std::size_t>(pair.master.AppDataSizes[i]));
}

// Reads the record from its slot in the header file, not from pair.channels, because the entries
// in memory do not stand in for the full record. The caller's buffer must hold ChannelRecordSize
// bytes.
int32_t getChannel(Pair &pair, int16_t channel, void *record)
{
    if (int32_t rc = checkChannel(pair, channel); rc != ZOL_OK)
        return rc;
    return readAt(pair.header, slotOffset(channel), record, ChannelRecordSize);
}

// Gate for the interval functions: the channel number is checked before it indexes pair.channels,
// and sample channels are refused because their data area is not laid out as ZolInterval entries.
int32_t intervalCheck(const Pair &pair, int16_t channel)
{
    if (int32_t rc = checkChannel(pair, channel); rc != ZOL_OK)
        return rc;
    if (pair.channels[channel].storageClass != IntervalStorage)
        return ZOL_WRONG_KIND;
    return ZOL_OK;
}

int32_t getIntervals(Pair &pair, int16_t channel, int16_t first, int16_t count, int32_t *starts,
                     int32_t *ends)
{
    if (int32_t rc = intervalCheck(pair, channel); rc != ZOL_OK)
        return rc;
    // The sum is computed as int, so two int16_t values cannot wrap: 32000 + 1000 gives 33000 and
    // is refused. A zero or negative count that passes this test ends below with ZOL_OK and leaves
    // the arrays untouched.
    if (first < 0 || first + count > pair.channels[channel].numIntervals)
        return ZOL_INTERVAL_RANGE;
    if (count <= 0)
        return ZOL_OK;
    // The file stores start and end side by side while the caller wants two arrays, so the block
    // is read here first and split afterwards. A failed read therefore leaves starts and ends as
    // they were.
    std::vector<ZolInterval> list(static_cast<std::size_t>(count));
    // Intervals are numbered from 0 within the channel's own data area; the product is formed in
    // 64 bits before it is added to the area's offset.
    const int64_t offset =
        pair.channels[channel].dataOffset + static_cast<int64_t>(first) * IntervalSize;
    if (int32_t rc = readAt(pair.data, offset, list.data(), list.size() * sizeof(ZolInterval));
        rc != ZOL_OK)
        return rc;
    for (int k = 0; k < count; ++k) {
        starts[k] = list[static_cast<std::size_t>(k)].Start;
        ends[k] = list[static_cast<std::size_t>(k)].End;
    }
    return ZOL_OK;
}

// Writes a channel's interval count into its slot.
int32_t writeIntervalCount(Pair &pair, int channel)
{
    const int16_t count = pair.channels[channel].numIntervals;
    // Writes just the bytes of this one field, so the rest of the channel record in the file stays
    // as it is.
    return writeAt(pair.header, slotOffset(channel) + offsetof(ZolChannel, NumIntervals), &count,
                   sizeof count);
}

// Copies size bytes inside one file from a higher offset to a lower one.
int32_t moveDown(std::FILE *file, int64_t from, int64_t to, int64_t size)
{
    char buffer[MoveChunk];
    // Copies from the front upwards. The areas may overlap, and because the target lies at or
    // below the source, each write covers bytes that have already been read. Moving towards a
    // higher offset with this loop would overwrite unread data. For 2500 bytes the steps are 1024,
    // 1024 and 452.
    for (int64_t done = 0; done < size;) {
        const std::size_t n = static_cast<std::size_t>(std::min<int64_t>(size - done, MoveChunk));
        if (int32_t rc = readAt(file, from + done, buffer, n); rc != ZOL_OK)
            return rc;
        if (int32_t rc = writeAt(file, to + done, buffer, n); rc != ZOL_OK)
            return rc;
        done += static_cast<int64_t>(n);
    }
    return ZOL_OK;
}

} // namespace

// ---- opening, closing, making ----------------------------------------------

ZOL_EXPORT int32_t ZOLOPEN(const char *headerPath, const char *dataPath)
{
    return openPair(workingPair(), headerPath, dataPath, OpenMode::Working);
}

ZOL_EXPORT int32_t ZOLCLOSE(void)
{
    return closePair(workingPair());
}

// Creates an empty pair on disk: a header file holding a master with no channels or application
// data, and a data file of length zero. Existing files at these paths are emptied. The working
// pair is not touched, so the new files must still be opened with ZOLOPEN before use.
ZOL_EXPORT int32_t ZOLMAKE(const char *headerPath, const char *dataPath, const char *infoText,
                           int32_t startSeconds, int32_t lengthSeconds, const char *idText,
                           const char *description)
{
    if (!headerPath || !dataPath)
        return ZOL_CANNOT_CREATE;
    // The trailing parentheses zero the whole block, so the part behind the master is written as
    // zeros without further work.
    std::unique_ptr<char[]> image(new (std::nothrow) char[HeaderBaseSize]());
    if (!image)
        return ZOL_NO_MEMORY;
    ZolMaster master{};
    std::memcpy(master.Magic, Magic, sizeof Magic);
    master.Version = CurrentVersion;
    storeText(master.InfoText, sizeof master.InfoText, infoText);
    master.StartSeconds = startSeconds;
    master.LengthSeconds = lengthSeconds;
    storeText(master.IdText, sizeof master.IdText, idText);
    storeText(master.SourcePath, sizeof master.SourcePath, "None");
    storeText(master.Description, sizeof master.Description, description);
    std::memcpy(image.get(), &master, sizeof master);

    std::FILE *header = std::fopen(headerPath, "wb");
    if (!header)
        return ZOL_CANNOT_CREATE;
    std::FILE *data = std::fopen(dataPath, "wb");
    if (!data) {
        std::fclose(header);
        return ZOL_CANNOT_CREATE;
    }
    int32_t rc = ZOL_OK;
    if (std::fwrite(image.get(), 1, HeaderBaseSize, header) !=
        static_cast<std::size_t>(HeaderBaseSize))
        rc = ZOL_SHORT_WRITE;
    // Buffered bytes may reach the file only at fclose, so its result counts as part of the write.
    // The call stands left of the && so that the file is closed even after an earlier error, and
    // the first error is the one returned.
    if (std::fclose(header) != 0 && rc == ZOL_OK)
        rc = ZOL_SHORT_WRITE;
    if (std::fclose(data) != 0 && rc == ZOL_OK)
        rc = ZOL_SHORT_WRITE;
    return rc;
}

ZOL_EXPORT int32_t ZOLFLUSH(void)
{
    Pair &pair = workingPair();
    if (!pair.open)
        return ZOL_NOT_OPEN;
    // Hands the C library's buffered bytes to the operating system; it does not ask the system to
    // force them onto the disk.
    if (std::fflush(pair.header) != 0 || std::fflush(pair.data) != 0)
        return ZOL_FLUSH_FAILED;
    return ZOL_OK;
}

// Gives the working pair's data stream a buffer of size bytes. The pair stays open under the same
// path, but its data stream is closed and opened again on the way.
ZOL_EXPORT int32_t ZOLBUFFER(int32_t size)
{
    Pair &pair = workingPair();
    if (!pair.open)
        return ZOL_NOT_OPEN;
    if (size <= 0)
        return ZOL_NO_MEMORY;
    // Allocated before the stream is touched, so running out of memory leaves the open pair as it
    // was.
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[static_cast<std::size_t>(size)]);
    if (!buffer)
        return ZOL_NO_MEMORY;
    // A stream's buffer may only be set before its first use, so the data
    // file is reopened to take it.
    if (std::fflush(pair.data) != 0)
        return ZOL_SEEK_FAILED;
    std::FILE *data = std::freopen(pair.dataPath.c_str(), "r+b", pair.data);
    // freopen closes the old stream even when it fails, so the result is stored first; otherwise
    // closePair would meet a pointer to a stream that no longer exists.
    pair.data = data;
    if (!data) {
        closePair(pair);
        return ZOL_SEEK_FAILED;
    }
    // The old buffer may be freed only now: until freopen closed the old stream, that stream could
    // still be using it.
    pair.dataBuffer.reset();
    if (std::setvbuf(data, buffer.get(), _IOFBF, static_cast<std::size_t>(size)) != 0)
        return ZOL_NO_MEMORY;
    // setvbuf does not take ownership, so the pair keeps the memory for as long as the stream uses
    // it. Whoever closes the stream must do so before releasing dataBuffer, as ZOLZIPOPEN does.
    pair.dataBuffer = std::move(buffer);
    if (fseeko(data, 0, SEEK_SET) != 0)
        return ZOL_SEEK_FAILED;
    return ZOL_OK;
}

// ---- master ----------------------------------------------------------------

ZOL_EXPORT int32_t ZOLGETMASTER(int16_t *channelCount, char *infoText, int32_t *startSeconds,
                                int32_t *lengthSeconds, char *idText, int32_t *zipCount,
                                char *description)
{
    return getMaster(workingPair(), channelCount, infoText, startSeconds, lengthSeconds, idText,
                     zipCount, description);
}

// Replaces the three texts and rewrites the master. Start, length and the counts cannot be changed
// here, since the sizes of sample channels are derived from the length.
ZOL_EXPORT int32_t ZOLPUTMASTER(const char *infoText, const char *idText, const char *description)
{
    Pair &pair = workingPair();
    if (!pair.open)
        return ZOL_NOT_OPEN;
    storeText(pair.master.InfoText, sizeof pair.master.InfoText, infoText);
    storeText(pair.master.IdText, sizeof pair.master.IdText, idText);
    storeText(pair.master.Description, sizeof pair.master.Description, description);
    return writeMaster(pair);
}

// ---- application data ------------------------------------------------------

ZOL_EXPORT int32_t ZOLSEEKAPPDATA(int16_t key)
{
    return seekAppData(workingPair(), key);
}

ZOL_EXPORT int32_t ZOLGETAPPDATA(int16_t key, void *buffer)
{
    return getAppData(workingPair(), key, buffer);
}

// Overwrites a record in place with the size it already has; buffer must supply that many bytes.
// To change a record's size, delete it and add it again.
ZOL_EXPORT int32_t ZOLUPDATEAPPDATA(int16_t key, const void *buffer)
{
    Pair &pair = workingPair();
    if (!pair.open)
        return ZOL_NOT_OPEN;
    const int i = findRecord(pair, key);
    if (i < 0)
        return ZOL_NO_SUCH_KEY;
    return writeAt(pair.header, pair.appDataOffsets[i], buffer,
                   static_cast<std::size_t>(pair.master.AppDataSizes[i]));
}

ZOL_EXPORT int32_t ZOLADDAPPDATA(int16_t key, const void *buffer, int32_t size)
{
    Pair &pair = workingPair();
    if (!pair.open)
        return ZOL_NOT_OPEN;
    if (pair.recordCount >= MaxAppData)
        return ZOL_TOO_MANY_RECORDS;
    // Keys must be unique because findRecord stops at the first match, so a second record with the
    // same key could never be reached.
    if (findRecord(pair, key) >= 0)
        return ZOL_KEY_EXISTS;
    if (size < 1)
        return ZOL_BAD_RECORD_SIZE;
    // Records lie back to back, so a new one starts where the header file ends now. The file is
    // lengthened before the bookkeeping changes, so a failure there leaves the counts, sizes and
    // offsets in memory untouched.
    const int64_t offset = pair.headerEnd;
    if (int32_t rc = setFileLength(pair.header, offset + size); rc != ZOL_OK)
        return rc;
    pair.headerEnd = offset + size;
    const int n = pair.recordCount;
    pair.recordCount = static_cast<int16_t>(n + 1);
    pair.master.NumAppData = pair.recordCount;
    pair.master.AppDataSizes[n] = size;
    pair.master.AppDataKeys[n] = key;
    pair.appDataOffsets[n] = offset;
    if (int32_t rc = writeMaster(pair); rc != ZOL_OK)
        return rc;
    return writeAt(pair.header, offset, buffer, static_cast<std::size_t>(size));
}

ZOL_EXPORT int32_t ZOLDELETEAPPDATA(int16_t key)
{
    Pair &pair = workingPair();
    if (!pair.open)
        return ZOL_NOT_OPEN;
    const int gone = findRecord(pair, key);
    if (gone < 0)
        return ZOL_NO_SUCH_KEY;
    // The records behind the removed one move down so that they stay back to
    // back from 13824; moving in bounded chunks is safe as they only move down.
    int64_t writePosition = HeaderBaseSize;
    // j walks the old records and i the kept ones, with i never ahead of j. With sizes 100, 50 and
    // 30 at 13824, 13924 and 13974, deleting the second moves the third to 13924, and the header
    // then ends at 13954.
    int i = 0;
    for (int j = 0; j < pair.recordCount; ++j) {
        if (j == gone)
            continue;
        // Size and key are taken out before the move because entry i is overwritten below.
        const int32_t size = pair.master.AppDataSizes[j];
        const int16_t recordKey = pair.master.AppDataKeys[j];
        if (int32_t rc = moveDown(pair.header, pair.appDataOffsets[j], writePosition, size);
            rc != ZOL_OK)
            return rc;
        pair.master.AppDataSizes[i] = size;
        pair.master.AppDataKeys[i] = recordKey;
        pair.appDataOffsets[i] = writePosition;
        writePosition += size;
        ++i;
    }
    // After the loop i is the number of records kept, so it points at the last entry in use
    // before; clearing it leaves no stale key or size in the stored master.
    pair.master.AppDataSizes[i] = 0;
    pair.master.AppDataKeys[i] = 0;
    pair.recordCount = static_cast<int16_t>(i);
    pair.master.NumAppData = pair.recordCount;
    pair.headerEnd = writePosition;
    // The file is cut only after the last record has been moved, since until then the tail still
    // holds data to be copied.
    if (int32_t rc = setFileLength(pair.header, pair.headerEnd); rc != ZOL_OK)
        return rc;
    return writeMaster(pair);
}

// ---- channels --------------------------------------------------------------

ZOL_EXPORT int32_t ZOLGETCHANNEL(int16_t channel, void *record)
{
    return getChannel(workingPair(), channel, record);
}

// The record is both input and output. Name, point count, interval count and storage class are
// replaced by the pair's own values, because they describe data already laid out; the name is
// changed through ZOLRENAMECHANNEL and the interval count through the interval functions.
ZOL_EXPORT int32_t ZOLPUTCHANNEL(int16_t channel, void *record)
{
    Pair &pair = workingPair();
    if (int32_t rc = checkChannel(pair, channel); rc != ZOL_OK)
        return rc;
    ZolChannel rec;
    // Copied by memcpy because the caller's pointer is untyped and need not be aligned for
    // ZolChannel.
    std::memcpy(&rec, record, sizeof rec);
    const ChannelEntry &entry = pair.channels[channel];
    std::memcpy(rec.Name, entry.name, NameFieldSize);
    rec.NumPoints = entry.numPoints;
    rec.NumIntervals = entry.numIntervals;
    rec.StorageClass = entry.storageClass;
    std::memcpy(record, &rec, sizeof rec);
    if (int32_t rc = writeChannelRecord(pair, channel, rec); rc != ZOL_OK)
        return rc;
    return ZOL_OK;
}

// Appends a channel described by the caller's record, which is also updated: first with the
// checked name, then with the whole record after appendChannel.
ZOL_EXPORT int32_t ZOLADDCHANNEL(void *record)
{
    Pair &pair = workingPair();
    if (!pair.open)
        return ZOL_NOT_OPEN;
    ZolChannel rec;
    std::memcpy(&rec, record, sizeof rec);
    // One byte longer than the field, so that a name filling it completely still ends in a zero
    // for checkName.
    char name[NameFieldSize + 1] = {};
    std::memcpy(name, rec.Name, NameFieldSize);
    const int32_t nameCheck = checkName(name, NameFieldSize, &pair, -1);
    // The trimmed name goes back into the caller's record whatever the check says.
    std::memcpy(rec.Name, name, NameFieldSize);
    std::memcpy(record, rec.Name, NameFieldSize);
    if (nameCheck != ZOL_OK)
        return nameCheck;
    if (pair.channelCount >= MaxChannels)
        return ZOL_TOO_MANY_CHANNELS;
    // An interval channel gets a fixed area whatever its epoch, which is why ZOLADDINTERVAL can
    // raise the count without moving any data. A sample channel gets one point per full epoch:
    // 86400 seconds at 60 give 1440 points, and 100 seconds at 30 give 3, the remainder being
    // dropped.
    int32_t points = IntervalChannelPoints;
    if (rec.StorageClass != IntervalStorage) {
        // Also keeps the division below from dividing by zero.
        if (rec.EpochSeconds <= 0)
            return ZOL_BAD_EPOCH;
        if (pair.master.LengthSeconds < 0)
            return ZOL_BAD_FILE;
        points = pair.master.LengthSeconds / rec.EpochSeconds;
    }
    const int32_t rc = appendChannel(pair, rec, points);
    std::memcpy(record, &rec, sizeof rec);
    return rc;
}

ZOL_EXPORT int32_t ZOLRENAMECHANNEL(int16_t channel, char *name)
{
    Pair &pair = workingPair();
    if (int32_t rc = checkChannel(pair, channel); rc != ZOL_OK)
        return rc;
    if (!name)
        return ZOL_BAD_NAME;
    // The channel's own index is passed here, where a new name passes -1. The length is taken
    // again afterwards because checkName may trim the name in place.
    if (int32_t rc = checkName(name, std::strlen(name), &pair, channel); rc != ZOL_OK)
        return rc;
    ChannelEntry &entry = pair.channels[channel];
    // Clears the field first, since a shorter name would otherwise keep the tail of the old one:
    // Lux written over Activity would read Luxivity.
    std::memset(entry.name, 0, sizeof entry.name);
    std::memcpy(entry.name, name, std::strlen(name));
    return writeAt(pair.header, slotOffset(channel), entry.name, NameFieldSize);
}

// Closes the gap in both files: each later channel moves down one slot in the header file, and its
// samples move down in the data file. Later channels thereby get a number one lower, so numbers a
// caller has kept become stale.
ZOL_EXPORT int32_t ZOLDELETECHANNEL(int16_t channel)
{
    Pair &pair = workingPair();
    if (int32_t rc = checkChannel(pair, channel); rc != ZOL_OK)
        return rc;
    // Channels lie one after the other in the data file, so the sizes of those before the deleted
    // one add up to where its data begins. That is the first place to fill.
    int64_t runningEnd = 0;
    for (int i = 0; i < channel; ++i)
        runningEnd += static_cast<int64_t>(pair.channels[i].numPoints) * SampleSize;
    char slot[SlotSize];
    for (int i = channel + 1; i < pair.channelCount; ++i) {
        const int j = i - 1;
        ChannelEntry moved = pair.channels[i];
        if (int32_t rc = readAt(pair.header, slotOffset(i), slot, SlotSize); rc != ZOL_OK)
            return rc;
        if (int32_t rc = writeAt(pair.header, slotOffset(j), slot, SlotSize); rc != ZOL_OK)
            return rc;
        // The size comes from the point count for interval channels too, so their whole reserved
        // area moves and not just the intervals in use.
        const int64_t size = static_cast<int64_t>(moved.numPoints) * SampleSize;
        if (int32_t rc = moveDown(pair.data, moved.dataOffset, runningEnd, size); rc != ZOL_OK)
            return rc;
        // The entry in memory takes its new place and offset after the slot and the data have both
        // been copied.
        moved.dataOffset = runningEnd;
        pair.channels[j] = moved;
        runningEnd += size;
    }
    // runningEnd now lies just behind the last kept channel. When the last channel is deleted the
    // loop does not run, and this cut alone removes its data.
    pair.dataEnd = runningEnd;
    if (int32_t rc = setFileLength(pair.data, pair.dataEnd); rc != ZOL_OK)
        return rc;
    --pair.channelCount;
    pair.channels[pair.channelCount] = ChannelEntry{};
    pair.master.NumChannels = pair.channelCount;
    return writeMaster(pair);
}

// Runs the check ZOLADDCHANNEL applies to a new name, against the working pair's channels, without
// adding anything. The buffer must be writable because the name may be trimmed in place.
ZOL_EXPORT int32_t ZOLNAME(char *name)
{
    if (!name)
        return ZOL_BAD_NAME;
    return checkName(name, std::strlen(name), &workingPair(), -1);
}

// ---- samples and intervals -------------------------------------------------

ZOL_EXPORT int32_t ZOLGETDATA(int16_t channel, int32_t first, int32_t count, void *values,
                              void *status)
{
    return readSamples(workingPair(), channel, first, count, values, status);
}

ZOL_EXPORT int32_t ZOLPUTDATA(int16_t channel, int32_t first, int32_t count, const void *values,
                              const void *status)
{
    return writeSamples(workingPair(), channel, first, count, values, status);
}

ZOL_EXPORT int32_t ZOLGETINTERVAL(int16_t channel, int16_t first, int16_t count, int32_t *starts,
                                  int32_t *ends)
{
    return getIntervals(workingPair(), channel, first, count, starts, ends);
}

// Overwrites intervals that are already counted; it cannot extend the list. Room is made first
// with ZOLADDINTERVAL: on an empty channel, adding 3 allows writing places 0 to 2.
ZOL_EXPORT int32_t ZOLPUTINTERVAL(int16_t channel, int16_t first, int16_t count,
                                  const int32_t *starts, const int32_t *ends)
{
    Pair &pair = workingPair();
    if (int32_t rc = intervalCheck(pair, channel); rc != ZOL_OK)
        return rc;
    if (first < 0 || first + count > pair.channels[channel].numIntervals)
        return ZOL_INTERVAL_RANGE;
    if (count <= 0)
        return ZOL_OK;
    // The two arrays are interleaved into start and end pairs so that the whole range goes out in
    // one write.
    std::vector<ZolInterval> list(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k)
        list[static_cast<std::size_t>(k)] = {starts[k], ends[k]};
    const int64_t offset =
        pair.channels[channel].dataOffset + static_cast<int64_t>(first) * IntervalSize;
    return writeAt(pair.data, offset, list.data(), list.size() * sizeof(ZolInterval));
}

// Raises the count by n at the end of the list. The interval data is not written, so the new
// places hold whatever the area contained until ZOLPUTINTERVAL fills them.
ZOL_EXPORT int32_t ZOLADDINTERVAL(int16_t channel, int16_t n)
{
    Pair &pair = workingPair();
    if (int32_t rc = intervalCheck(pair, channel); rc != ZOL_OK)
        return rc;
    ChannelEntry &entry = pair.channels[channel];
    // The sum is an int, so it is compared with MaxIntervals before being narrowed back to 16
    // bits.
    if (n < 1 || entry.numIntervals + n > MaxIntervals)
        return ZOL_INTERVAL_RANGE;
    entry.numIntervals = static_cast<int16_t>(entry.numIntervals + n);
    return writeIntervalCount(pair, channel);
}

// Drops the last n intervals by lowering the count; their bytes stay in the data area but fall
// outside the range check. With 5 intervals and n = 2, places 0 to 2 remain. To remove one from
// the middle, the caller first rewrites the later ones over it.
ZOL_EXPORT int32_t ZOLDELETEINTERVAL(int16_t channel, int16_t n)
{
    Pair &pair = workingPair();
    if (int32_t rc = intervalCheck(pair, channel); rc != ZOL_OK)
        return rc;
    ChannelEntry &entry = pair.channels[channel];
    if (n < 0 || entry.numIntervals - n < 0)
        return ZOL_INTERVAL_RANGE;
    entry.numIntervals = static_cast<int16_t>(entry.numIntervals - n);
    return writeIntervalCount(pair, channel);
}

// ---- the read-side pair ----------------------------------------------------

ZOL_EXPORT int32_t ZOLOPEN2(const char *headerPath, const char *dataPath)
{
    // This pair has its own state, so it can be open beside the working pair, for instance to copy
    // channels from one recording to another. The exports below go through the same helpers as
    // their working-pair counterparts.
    return openPair(readPair(), headerPath, dataPath, OpenMode::ReadSide);
}

ZOL_EXPORT int32_t ZOLCLOSE2(void)
{
    return closePair(readPair());
}

ZOL_EXPORT int32_t ZOLGETMASTER2(int16_t *channelCount, char *infoText, int32_t *startSeconds,
                                 int32_t *lengthSeconds, char *idText, int32_t *zipCount,
                                 char *description)
{
    return getMaster(readPair(), channelCount, infoText, startSeconds, lengthSeconds, idText,
                     zipCount, description);
}

ZOL_EXPORT int32_t ZOLSEEKAPPDATA2(int16_t key)
{
    return seekAppData(readPair(), key);
}

ZOL_EXPORT int32_t ZOLGETAPPDATA2(int16_t key, void *buffer)
{
    return getAppData(readPair(), key, buffer);
}

ZOL_EXPORT int32_t ZOLGETCHANNEL2(int16_t channel, void *record)
{
    return getChannel(readPair(), channel, record);
}

ZOL_EXPORT int32_t ZOLGETDATA2(int16_t channel, int32_t first, int32_t count, void *values,
                               void *status)
{
    return readSamples(readPair(), channel, first, count, values, status);
}

ZOL_EXPORT int32_t ZOLGETINTERVAL2(int16_t channel, int16_t first, int16_t count, int32_t *starts,
                                   int32_t *ends)
{
    return getIntervals(readPair(), channel, first, count, starts, ends);
}
