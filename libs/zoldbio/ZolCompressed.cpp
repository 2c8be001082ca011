// The compressed .zol file: packing a working pair into one file (ZOLZIP),
// unpacking it again (ZOLUNZIP, which also converts the old format), telling
// the formats apart (ZOLZOL) and packing the open pair in place (ZOLZIPOPEN).
// Only the data file is compressed; the master, the slots and the
// application data are stored as they are, guarded by four byte sums.

#include "ZolExport.h"
#include "ZolPair.h"
#include "dcl/Dcl.h"
#include "zoldbio.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <initializer_list>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace zol;

// The built-in scoring tables, used to recognise the algorithm of an old
// sleep channel. They belong to the scoring part of the library; a build
// without it converts old sleep channels without recognising the algorithm.
extern "C" void ZOLSLEEPCOEFF(int32_t algorithm, float *p, float *q, float *weights)
    __attribute__((weak));
extern "C" void ZOLSLEEPNAME(int32_t algorithm, char *text) __attribute__((weak));

namespace {

constexpr std::size_t AppDataChunk = 1024;
constexpr std::size_t ConversionChunk = 12596;
constexpr int64_t MaxFileLength = std::numeric_limits<int32_t>::max();
constexpr int OldMagicOffset = 158;
constexpr int OldVersionOffset = 164;

// Raised by the write callback whenever fewer bytes were written than given.
int16_t shortWrites = 0;

enum class SumMode { None = 0, Read = 1, Written = 2 };

struct EngineParam
{
    SumMode mode;
    std::FILE *in;
    std::FILE *out; // null: the bytes are only counted, and the first ones kept in head
    uint32_t sum;   // wraps like the 32-bit sums of the file
    // Explode only: the most bytes the stream may give. Past it nothing more
    // is written and no more input is read, so a stream that decodes to far
    // more than its file announces cannot fill the disk.
    int64_t limit = std::numeric_limits<int64_t>::max();
    int64_t written = 0;
    bool overflow = false;
    unsigned char *head = nullptr;
    std::size_t headSize = 0;
};

void addBytes(uint32_t &sum, const char *bytes, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        sum += static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(bytes[i])));
}

unsigned readCallback(char *buffer, unsigned size, void *param)
{
    auto *p = static_cast<EngineParam *>(param);
    if (p->overflow)
        return 0; // the engine ends at the missing input
    const std::size_t n = std::fread(buffer, 1, size, p->in);
    if (p->mode == SumMode::Read)
        addBytes(p->sum, buffer, n);
    return static_cast<unsigned>(n);
}

void writeCallback(const char *buffer, unsigned size, void *param)
{
    auto *p = static_cast<EngineParam *>(param);
    if (p->overflow)
        return;
    if (p->written + size > p->limit) {
        size = static_cast<unsigned>(p->limit - p->written);
        p->overflow = true;
    }
    const int64_t before = p->written;
    p->written += size;
    if (!p->out) {
        if (before < static_cast<int64_t>(p->headSize)) {
            const std::size_t n =
                std::min<std::size_t>(size, p->headSize - static_cast<std::size_t>(before));
            std::memcpy(p->head + before, buffer, n);
        }
    } else if (std::fwrite(buffer, 1, size, p->out) != size) {
        ++shortWrites;
    }
    if (p->mode == SumMode::Written)
        addBytes(p->sum, buffer, size);
}

// Unpacks the stream from param.in into param.out, at most param.limit
// bytes of it: a stream that decodes to more is a damaged file.
int32_t explodeLimited(EngineParam &param, char *work)
{
    shortWrites = 0;
    const dcl::Result exploded = dcl::explode(readCallback, writeCallback, work, &param);
    if (param.overflow)
        return ZOL_BAD_FILE;
    if (exploded != dcl::Ok)
        return ZOL_COMPRESSION;
    if (shortWrites != 0)
        return ZOL_SHORT_WRITE;
    return ZOL_OK;
}

int32_t byteSum(const void *bytes, std::size_t n)
{
    uint32_t sum = 0;
    addBytes(sum, static_cast<const char *>(bytes), n);
    return static_cast<int32_t>(sum);
}

int32_t masterSum(const ZolMaster &master)
{
    return byteSum(&master, offsetof(ZolMaster, MasterSum));
}

bool hasMagicAt(const char *bytes, int offset)
{
    return std::memcmp(bytes + offset, Magic, sizeof Magic) == 0;
}

void storePath(ZolMaster &master, const char *path)
{
    std::memset(master.SourcePath, 0, sizeof master.SourcePath);
    std::memcpy(master.SourcePath, path, strnlen(path, MaxSourcePath));
}

// Counts and sizes of a master are checked before they index anything.
bool plausible(const ZolMaster &master)
{
    if (master.NumChannels < 0 || master.NumChannels > MaxChannels || master.NumAppData < 0 ||
        master.NumAppData > MaxAppData)
        return false;
    int64_t total = 0;
    for (int i = 0; i < master.NumAppData; ++i) {
        if (master.AppDataSizes[i] < 1)
            return false;
        total += master.AppDataSizes[i];
    }
    return total <= MaxFileLength - HeaderBaseSize;
}

bool writeAll(std::FILE *file, const void *bytes, std::size_t n)
{
    return n == 0 || std::fwrite(bytes, 1, n, file) == n;
}

bool readAll(std::FILE *file, void *bytes, std::size_t n)
{
    return n == 0 || std::fread(bytes, 1, n, file) == n;
}

// Copies n bytes from the current position of one stream to that of another,
// adding them to sum; chunk bounds the buffer.
int32_t copyBytes(std::FILE *in, std::FILE *out, int64_t n, char *buffer, std::size_t chunk,
                  uint32_t &sum)
{
    for (int64_t done = 0; done < n;) {
        const std::size_t part =
            static_cast<std::size_t>(std::min<int64_t>(n - done, static_cast<int64_t>(chunk)));
        if (!readAll(in, buffer, part))
            return ZOL_SHORT_READ;
        addBytes(sum, buffer, part);
        if (!writeAll(out, buffer, part))
            return ZOL_SHORT_WRITE;
        done += static_cast<int64_t>(part);
    }
    return ZOL_OK;
}

struct FileCloser
{
    void operator()(std::FILE *f) const
    {
        if (f)
            std::fclose(f);
    }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// A new file beside the target that takes its place only when complete, so
// a failed packing never destroys a good .zol file.
class TemporaryFile
{
public:
    explicit TemporaryFile(const std::string &target) : m_target(target)
    {
        std::string pattern = target + ".XXXXXX";
        const int fd = mkstemp(pattern.data());
        if (fd < 0)
            return;
        m_path = pattern;
        // mkstemp makes the file private; give it the mode a newly created file would have.
        const mode_t mask = umask(0);
        umask(mask);
        fchmod(fd, 0666 & ~mask);
        m_file.reset(fdopen(fd, "w+b"));
        if (!m_file) {
            ::close(fd);
            std::remove(m_path.c_str());
            m_path.clear();
        }
    }
    ~TemporaryFile()
    {
        m_file.reset();
        if (!m_path.empty())
            std::remove(m_path.c_str());
    }
    std::FILE *get() const { return m_file.get(); }

    int32_t commit()
    {
        std::FILE *f = m_file.release();
        const bool written = std::fflush(f) == 0 && fsync(fileno(f)) == 0;
        const bool closed = std::fclose(f) == 0;
        if (!written || !closed)
            return ZOL_SHORT_WRITE;
        if (std::rename(m_path.c_str(), m_target.c_str()) != 0)
            return ZOL_CANNOT_CREATE;
        m_path.clear();
        return ZOL_OK;
    }

private:
    std::string m_target;
    std::string m_path;
    File m_file;
};

// A working file that an unpacking makes: created empty, and removed again
// unless the unpacking succeeds, so that a failed call leaves no half-made
// pair that a later open could take for a recording.
class WorkingFile
{
public:
    WorkingFile() = default;
    WorkingFile(const WorkingFile &) = delete;
    WorkingFile &operator=(const WorkingFile &) = delete;
    ~WorkingFile()
    {
        m_file.reset();
        if (!m_path.empty())
            std::remove(m_path.c_str());
    }

    // Creates or empties the file; ZOL_CANNOT_CREATE when that fails or when
    // the path names a file the call reads or writes already (emptying it
    // would destroy the recording being unpacked).
    int32_t create(const char *path, std::initializer_list<std::FILE *> inUse)
    {
        const int fd = ::open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0)
            return ZOL_CANNOT_CREATE;
        struct stat made;
        if (fstat(fd, &made) != 0) {
            ::close(fd);
            return ZOL_CANNOT_CREATE;
        }
        for (std::FILE *other : inUse) {
            struct stat used;
            if (other && fstat(fileno(other), &used) == 0 && used.st_dev == made.st_dev &&
                used.st_ino == made.st_ino) {
                ::close(fd);
                return ZOL_CANNOT_CREATE;
            }
        }
        m_path = path;
        if (ftruncate(fd, 0) != 0) {
            ::close(fd);
            return ZOL_CANNOT_CREATE;
        }
        m_file.reset(fdopen(fd, "w+b"));
        if (!m_file) {
            ::close(fd);
            return ZOL_CANNOT_CREATE;
        }
        return ZOL_OK;
    }
    std::FILE *get() const { return m_file.get(); }
    // The unpacking succeeded: the file stays.
    void keep() { m_path.clear(); }

private:
    std::string m_path; // removed on destruction while not empty
    File m_file;
};

int32_t zip(const char *zolPath, const char *headerPath, const char *dataPath)
{
    if (!zolPath || !headerPath || !dataPath)
        return ZOL_CANNOT_OPEN;
    std::unique_ptr<char[]> work(new (std::nothrow) char[dcl::ImplodeWorkSize]);
    if (!work)
        return ZOL_NO_MEMORY;
    File data(std::fopen(dataPath, "rb"));
    if (!data)
        return ZOL_CANNOT_OPEN;
    TemporaryFile zol(zolPath);
    if (!zol.get())
        return ZOL_CANNOT_CREATE;
    File header(std::fopen(headerPath, "rb"));
    if (!header)
        return ZOL_CANNOT_OPEN;

    ZolMaster master;
    if (!readAll(header.get(), &master, sizeof master))
        return ZOL_SHORT_READ;
    if (!hasMagicAt(reinterpret_cast<const char *>(&master), 0))
        return ZOL_BAD_MAGIC;
    if (master.Version != CurrentVersion)
        return ZOL_BAD_VERSION;
    if (!plausible(master))
        return ZOL_BAD_FILE;

    storePath(master, zolPath);
    master.ZipCount = static_cast<int32_t>(static_cast<uint32_t>(master.ZipCount) + 1u);
    master.MasterSum = masterSum(master);
    master.ChannelSum = 0;
    master.AppDataSum = 0;
    master.DataSum = 0;
    std::FILE *out = zol.get();
    if (!writeAll(out, &master, sizeof master))
        return ZOL_SHORT_WRITE;

    uint32_t channelSum = 0;
    if (int32_t rc = copyBytes(header.get(), out, SlotsSize, work.get(), SlotSize, channelSum);
        rc != ZOL_OK)
        return rc;
    master.ChannelSum = static_cast<int32_t>(channelSum);

    uint32_t appDataSum = 0;
    for (int i = 0; i < master.NumAppData; ++i) {
        if (int32_t rc = copyBytes(header.get(), out, master.AppDataSizes[i], work.get(),
                                   AppDataChunk, appDataSum);
            rc != ZOL_OK)
            return rc;
    }
    master.AppDataSum = static_cast<int32_t>(appDataSum);

    if (master.NumChannels > 0) {
        EngineParam param{SumMode::Read, data.get(), out, 0};
        shortWrites = 0;
        if (dcl::implode(readCallback, writeCallback, work.get(), &param, dcl::BinaryMode, 1024) !=
            dcl::Ok)
            return ZOL_COMPRESSION;
        if (shortWrites != 0 || std::ferror(data.get()))
            return std::ferror(data.get()) ? ZOL_SHORT_READ : ZOL_SHORT_WRITE;
        master.DataSum = static_cast<int32_t>(param.sum);
    }

    if (fseeko(out, 0, SEEK_SET) != 0)
        return ZOL_SEEK_FAILED;
    if (!writeAll(out, &master, sizeof master))
        return ZOL_SHORT_WRITE;
    return zol.commit();
}

// ---- the old format ----------------------------------------------------------

void oldToChannelSlot(const unsigned char *old, unsigned char *slot)
{
    std::memset(slot, 0, SlotSize);
    struct Move
    {
        int from;
        int to;
        int size;
    };
    static constexpr Move moves[] = {
        {0, 0, 76},     // Name, Comment
        {76, 240, 4},   // ChannelType, ValueCoding
        {100, 244, 4},  // StorageClass, NumIntervals
        {80, 248, 4},   // EpochSeconds
        {96, 252, 4},   // NumPoints (the old count; replaced later)
        {104, 256, 2},  // AuxWord1
        {356, 258, 2},  // AuxWord2
        {92, 260, 4},   // AuxLong1
        {358, 264, 4},  // AuxLong2
        {306, 268, 50}, // ScoreP .. Algorithm
        {363, 320, 10}, // Units
    };
    for (const Move &m : moves)
        std::memcpy(slot + m.to, old + m.from, static_cast<std::size_t>(m.size));
    slot[offsetof(ZolChannel, LegacyFlag)] = old[362] == 'Y' ? 1 : 0;
}

char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalNoCase(const char *a, const char *b)
{
    for (int i = 0; i < NameFieldSize; ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
        if (a[i] == '\0')
            return true;
    }
    return true;
}

// Old names may hold blanks, quotes or nothing; they are made valid and unique.
void repairName(char *name, int channel, char (*earlier)[NameFieldSize])
{
    name[8] = '\0';
    name[9] = '\0';
    const std::size_t length = strnlen(name, MaxNameLength);
    bool met = false;
    for (std::size_t i = length; i-- > 0;) {
        if (static_cast<signed char>(name[i]) <= 0x20) {
            name[i] = met ? '_' : '\0';
        } else {
            met = true;
            if (name[i] == '"')
                name[i] = '_';
        }
    }
    if (name[0] == '\0') {
        name[0] = static_cast<char>('A' + channel);
        name[1] = '\0';
    }
    auto clashes = [&] {
        for (int j = 0; j < channel; ++j) {
            if (equalNoCase(name, earlier[j]))
                return true;
        }
        return false;
    };
    for (int letter = 0; letter < 26 && clashes(); ++letter)
        name[0] = static_cast<char>('A' + letter);
}

void recogniseAlgorithm(ZolChannel &channel)
{
    if (!ZOLSLEEPCOEFF || !ZOLSLEEPNAME)
        return;
    int16_t found = 0;
    for (int a = 1; a <= 9; ++a) {
        float p = 0;
        float q = 0;
        float w[7] = {};
        ZOLSLEEPCOEFF(a, &p, &q, w);
        bool same = channel.ScoreP == p && channel.ScoreQ == q;
        for (int k = 0; k < 7 && same; ++k)
            same = channel.ScoreWeights[k] == w[k];
        if (same)
            found = static_cast<int16_t>(a);
    }
    if (found == 0)
        found = channel.Algorithm <= 2 ? 13 : 12;
    channel.Algorithm = found;
    char name[32];
    std::memcpy(name, channel.AlgorithmName, sizeof name);
    ZOLSLEEPNAME(found, name);
    std::memcpy(channel.AlgorithmName, name, sizeof name);
    channel.AlgorithmName[31] = '\0';
}

void setUnits(ZolChannel &channel)
{
    const char *units = nullptr;
    switch (channel.ChannelType) {
    case 1:
    case 2:
    case 5:
    case 6:
    case 8:
        units = "Counts";
        break;
    case 3:
    case 4:
    case 7:
        units = "Lux";
        break;
    case 9:
        units = "Sleep";
        break;
    case 10:
        units = "Interval";
        break;
    default:
        return;
    }
    storeText(channel.Units, sizeof channel.Units, units);
}

// What the conversion of one old channel gives and takes.
struct OldChannelPlan
{
    bool intervals;
    int64_t newCount; // samples of the converted channel
    int64_t oldCount; // samples the old file stores for it
};

// Works out the conversion of every channel from the 26 old records and the
// length of the unpacked stream, before anything is written, with the results
// the conversion would meet: ZOL_SHORT_READ for a channel whose stored data
// the stream does not hold, ZOL_BAD_FILE for an impossible count. converted
// receives the length of the converted data file.
int32_t planOld(const ZolMaster &master, const unsigned char *records, int64_t streamSize,
                OldChannelPlan *plans, int64_t &converted)
{
    int64_t readPosition = SlotsSize;
    converted = 0;
    for (int c = 0; c < master.NumChannels; ++c) {
        unsigned char slot[SlotSize];
        oldToChannelSlot(records + static_cast<std::size_t>(c) * SlotSize, slot);
        ZolChannel channel;
        std::memcpy(&channel, slot, sizeof channel);
        OldChannelPlan &plan = plans[c];
        plan.intervals = channel.StorageClass == IntervalStorage;
        if (plan.intervals) {
            if (channel.NumIntervals < 0 || channel.NumIntervals > MaxIntervals)
                return ZOL_BAD_FILE;
            plan.newCount = plan.oldCount = IntervalChannelPoints;
            readPosition += IntervalChannelPoints * SampleSize;
            if (readPosition > streamSize)
                return ZOL_SHORT_READ;
        } else {
            if (channel.EpochSeconds <= 0 || channel.NumPoints < 0)
                return ZOL_BAD_FILE;
            plan.newCount = master.LengthSeconds / channel.EpochSeconds;
            plan.oldCount = channel.NumPoints;
            if (converted + plan.newCount * SampleSize > MaxFileLength)
                return ZOL_BAD_FILE;
            if (readPosition + std::min(plan.newCount, plan.oldCount) * SampleSize > streamSize)
                return ZOL_SHORT_READ;
            readPosition += plan.oldCount * SampleSize;
        }
        converted += plan.newCount * SampleSize;
    }
    return ZOL_OK;
}

int32_t convertOld(const unsigned char *oldMaster, std::FILE *zol, std::FILE *header,
                   std::FILE *data, const char *zolPath, char *work)
{
    // 1. The new master.
    ZolMaster master{};
    std::memcpy(master.Magic, Magic, sizeof Magic);
    master.Version = CurrentVersion;
    std::memcpy(&master.NumChannels, oldMaster + 4, 2);
    std::memcpy(master.InfoText, oldMaster + 6, 64);
    int32_t start;
    int32_t last;
    std::memcpy(&start, oldMaster + 70, 4);
    std::memcpy(&last, oldMaster + 82, 4);
    std::memcpy(master.IdText, oldMaster + 94, 64);
    const int64_t length = static_cast<int64_t>(last) - start + 1;
    if (master.NumChannels < 0 || master.NumChannels > MaxChannels || length < 0 ||
        length > MaxFileLength)
        return ZOL_BAD_FILE;
    master.StartSeconds = start;
    master.LengthSeconds = static_cast<int32_t>(length);
    storePath(master, zolPath);

    // Everything after the old master is one stream: 26 old records, then the
    // data, which can never be longer than a data file may be. It is first
    // unpacked without being written, to learn the records and the length,
    // so that every count is checked before anything is written. Channels
    // shorter than the recording are padded with zero samples that the file
    // does not carry; with the padding, the channels may come to no more
    // than the file's stream could unpack to, or a file of a few hundred
    // bytes could have gigabytes of padding written.
    unsigned char records[SlotsSize];
    EngineParam survey{SumMode::None, zol, nullptr, 0};
    survey.limit = SlotsSize + MaxFileLength;
    survey.head = records;
    survey.headSize = SlotsSize;
    if (int32_t rc = explodeLimited(survey, work); rc != ZOL_OK)
        return rc;
    if (survey.written < SlotsSize)
        return ZOL_SHORT_READ;
    OldChannelPlan plans[MaxChannels];
    int64_t converted = 0;
    if (int32_t rc = planOld(master, records, survey.written, plans, converted); rc != ZOL_OK)
        return rc;
    if (fseeko(zol, 0, SEEK_END) != 0)
        return ZOL_SEEK_FAILED;
    const off_t fileSize = ftello(zol);
    if (fileSize < MasterSize || fseeko(zol, MasterSize, SEEK_SET) != 0)
        return ZOL_SEEK_FAILED;
    const auto streamBytes = static_cast<uint64_t>(fileSize - MasterSize);
    if (converted > static_cast<int64_t>(dcl::maxExplodedSize(streamBytes)) - SlotsSize)
        return ZOL_BAD_FILE;

    if (!writeAll(header, &master, sizeof master))
        return ZOL_SHORT_WRITE;

    // 2. The stream, into the data file.
    {
        EngineParam param{SumMode::None, zol, data, 0};
        param.limit = survey.written;
        if (int32_t rc = explodeLimited(param, work); rc != ZOL_OK)
            return rc;
    }
    if (fseeko(data, 0, SEEK_SET) != 0)
        return ZOL_SEEK_FAILED;

    // 3. The slots.
    for (int i = 0; i < MaxChannels; ++i) {
        unsigned char old[SlotSize];
        unsigned char slot[SlotSize];
        if (!readAll(data, old, SlotSize))
            return ZOL_SHORT_READ;
        oldToChannelSlot(old, slot);
        if (!writeAll(header, slot, SlotSize))
            return ZOL_SHORT_WRITE;
    }

    // 4. The channels, their data moved to the header file's tail for now.
    char names[MaxChannels][NameFieldSize] = {};
    int64_t readPosition = SlotsSize;
    int64_t writePosition = HeaderBaseSize;
    for (int c = 0; c < master.NumChannels; ++c) {
        ZolChannel channel;
        if (int32_t rc = readAt(header, slotOffset(c), &channel, sizeof channel); rc != ZOL_OK)
            return rc;
        repairName(channel.Name, c, names);
        std::memcpy(names[c], channel.Name, NameFieldSize);

        const OldChannelPlan &plan = plans[c];
        if (!plan.intervals) {
            const int64_t newCount = plan.newCount;
            const int64_t oldCount = plan.oldCount;
            channel.NumPoints = static_cast<int32_t>(newCount);
            const bool logarithms = channel.ValueCoding == 2;
            constexpr int64_t chunkSamples =
                static_cast<int64_t>((ConversionChunk - 1) / SampleSize);
            for (int64_t done = 0; done < std::min(newCount, oldCount);) {
                const int64_t n = std::min(std::min(newCount, oldCount) - done, chunkSamples);
                const std::size_t bytes = static_cast<std::size_t>(n * SampleSize);
                if (int32_t rc = readAt(data, readPosition, work, bytes); rc != ZOL_OK)
                    return rc;
                if (logarithms) {
                    for (int64_t k = 0; k < n; ++k) {
                        float v;
                        std::memcpy(&v, work + k * SampleSize, 4);
                        v = static_cast<float>(std::pow(10.0, static_cast<double>(v)));
                        std::memcpy(work + k * SampleSize, &v, 4);
                    }
                }
                if (int32_t rc = writeAt(header, writePosition, work, bytes); rc != ZOL_OK)
                    return rc;
                readPosition += static_cast<int64_t>(bytes);
                writePosition += static_cast<int64_t>(bytes);
                done += n;
            }
            if (newCount > oldCount) {
                std::memset(work, 0, ConversionChunk);
                for (int64_t left = (newCount - oldCount) * SampleSize; left > 0;) {
                    const std::size_t bytes =
                        static_cast<std::size_t>(std::min<int64_t>(left, ConversionChunk));
                    if (int32_t rc = writeAt(header, writePosition, work, bytes); rc != ZOL_OK)
                        return rc;
                    writePosition += static_cast<int64_t>(bytes);
                    left -= static_cast<int64_t>(bytes);
                }
            } else {
                readPosition += (oldCount - newCount) * SampleSize;
            }
        } else {
            constexpr std::size_t areaSize = IntervalChannelPoints * SampleSize;
            if (int32_t rc = readAt(data, readPosition, work, areaSize); rc != ZOL_OK)
                return rc;
            // Old intervals hold absolute times; the new ones count from the start.
            for (int k = 0; k < 2 * channel.NumIntervals; ++k) {
                int32_t t;
                std::memcpy(&t, work + k * 4, 4);
                t = static_cast<int32_t>(static_cast<uint32_t>(t) -
                                         static_cast<uint32_t>(master.StartSeconds));
                std::memcpy(work + k * 4, &t, 4);
            }
            if (int32_t rc = writeAt(header, writePosition, work, areaSize); rc != ZOL_OK)
                return rc;
            // Whatever the old record said, the area is the 1024 places of an interval channel.
            channel.NumPoints = IntervalChannelPoints;
            readPosition += static_cast<int64_t>(areaSize);
            writePosition += static_cast<int64_t>(areaSize);
        }
        if (channel.ChannelType == 9)
            recogniseAlgorithm(channel);
        setUnits(channel);
        if (int32_t rc = writeAt(header, slotOffset(c), &channel, sizeof channel); rc != ZOL_OK)
            return rc;
    }

    // 5. The converted data goes to the data file; the header file keeps master and slots.
    if (fseeko(header, HeaderBaseSize, SEEK_SET) != 0 || fseeko(data, 0, SEEK_SET) != 0)
        return ZOL_SEEK_FAILED;
    uint32_t ignored = 0;
    const int64_t dataLength = writePosition - HeaderBaseSize;
    if (int32_t rc = copyBytes(header, data, dataLength, work, ConversionChunk, ignored);
        rc != ZOL_OK)
        return rc;
    if (setFileLength(data, dataLength) != ZOL_OK ||
        setFileLength(header, HeaderBaseSize) != ZOL_OK)
        return ZOL_RESIZE_FAILED;
    return 1;
}

// Unpacks the open .zol file into the emptied working files.
int32_t unpack(const char *zolPath, std::FILE *zol, std::FILE *header, std::FILE *data, char *work)
{
    unsigned char head[MasterSize];
    if (!readAll(zol, head, sizeof head))
        return ZOL_SHORT_READ;
    const char *bytes = reinterpret_cast<const char *>(head);
    if (!hasMagicAt(bytes, 0)) {
        if (!hasMagicAt(bytes, OldMagicOffset))
            return ZOL_BAD_MAGIC;
        if (head[OldVersionOffset] != 0)
            return ZOL_BAD_VERSION;
        const int32_t rc = convertOld(head, zol, header, data, zolPath, work);
        if (rc < 0)
            return rc;
        if (std::fflush(header) != 0 || std::fflush(data) != 0)
            return ZOL_SHORT_WRITE;
        return rc;
    }

    ZolMaster master;
    std::memcpy(&master, head, sizeof master);
    if (master.Version != CurrentVersion)
        return ZOL_BAD_VERSION;
    if (masterSum(master) != master.MasterSum)
        return ZOL_MASTER_SUM;
    if (!plausible(master))
        return ZOL_BAD_FILE;
    storePath(master, zolPath);
    if (!writeAll(header, &master, sizeof master))
        return ZOL_SHORT_WRITE;

    uint32_t channelSum = 0;
    if (int32_t rc = copyBytes(zol, header, SlotsSize, work, SlotSize, channelSum); rc != ZOL_OK)
        return rc;
    if (static_cast<int32_t>(channelSum) != master.ChannelSum)
        return ZOL_CHANNEL_SUM;

    uint32_t appDataSum = 0;
    for (int i = 0; i < master.NumAppData; ++i) {
        if (int32_t rc =
                copyBytes(zol, header, master.AppDataSizes[i], work, AppDataChunk, appDataSum);
            rc != ZOL_OK)
            return rc;
    }
    if (static_cast<int32_t>(appDataSum) != master.AppDataSum)
        return ZOL_APPDATA_SUM;

    // The data file holds the channels' places one after the other, so it is
    // never longer than their counts announce.
    int64_t announced = 0;
    for (int c = 0; c < master.NumChannels; ++c) {
        int32_t points = 0;
        if (int32_t rc = readAt(header, slotOffset(c) + offsetof(ZolChannel, NumPoints), &points,
                                sizeof points);
            rc != ZOL_OK)
            return rc;
        if (points < 0)
            return ZOL_BAD_FILE;
        announced += static_cast<int64_t>(points) * SampleSize;
        if (announced > MaxFileLength)
            return ZOL_BAD_FILE;
    }

    uint32_t dataSum = 0;
    if (master.NumChannels > 0) {
        EngineParam param{SumMode::Written, zol, data, 0};
        param.limit = announced;
        if (int32_t rc = explodeLimited(param, work); rc != ZOL_OK)
            return rc;
        dataSum = param.sum;
    }
    if (std::fflush(header) != 0 || std::fflush(data) != 0)
        return ZOL_SHORT_WRITE;
    if (static_cast<int32_t>(dataSum) != master.DataSum)
        return ZOL_DATA_SUM;
    return ZOL_OK;
}

int32_t unzip(const char *zolPath, const char *headerPath, const char *dataPath)
{
    if (!zolPath || !headerPath || !dataPath)
        return ZOL_CANNOT_OPEN;
    std::unique_ptr<char[]> work(
        new (std::nothrow) char[std::max(dcl::ExplodeWorkSize, ConversionChunk)]);
    if (!work)
        return ZOL_NO_MEMORY;
    File zol(std::fopen(zolPath, "rb"));
    if (!zol)
        return ZOL_CANNOT_OPEN;
    // The working files are made before the input is examined; a failure
    // removes them again.
    WorkingFile data;
    if (int32_t rc = data.create(dataPath, {zol.get()}); rc != ZOL_OK)
        return rc;
    WorkingFile header;
    if (int32_t rc = header.create(headerPath, {zol.get(), data.get()}); rc != ZOL_OK)
        return rc;
    const int32_t rc = unpack(zolPath, zol.get(), header.get(), data.get(), work.get());
    if (rc >= 0) {
        header.keep();
        data.keep();
    }
    return rc;
}

} // namespace

ZOL_EXPORT int32_t ZOLZOL(const char *path)
{
    if (!path)
        return ZOL_CANNOT_OPEN;
    File file(std::fopen(path, "rb"));
    if (!file)
        return ZOL_CANNOT_OPEN;
    char head[MasterSize];
    if (!readAll(file.get(), head, sizeof head))
        return ZOL_SHORT_READ;
    if (hasMagicAt(head, 0)) {
        int16_t version;
        std::memcpy(&version, head + offsetof(ZolMaster, Version), sizeof version);
        return version == CurrentVersion ? ZOL_OK : ZOL_BAD_VERSION;
    }
    if (hasMagicAt(head, OldMagicOffset))
        return head[OldVersionOffset] == 0 ? 1 : ZOL_BAD_VERSION;
    return ZOL_BAD_MAGIC;
}

ZOL_EXPORT int32_t ZOLZIP(const char *zolPath, const char *headerPath, const char *dataPath)
{
    return zip(zolPath, headerPath, dataPath);
}

ZOL_EXPORT int32_t ZOLUNZIP(const char *zolPath, const char *headerPath, const char *dataPath)
{
    return unzip(zolPath, headerPath, dataPath);
}

ZOL_EXPORT int32_t ZOLZIPOPEN(const char *zolPath)
{
    Pair &pair = workingPair();
    if (!pair.open)
        return ZOL_NOT_OPEN;
    // The pair's files are closed while they are packed; the master stays in memory.
    std::fclose(pair.header);
    std::fclose(pair.data);
    pair.header = nullptr;
    pair.data = nullptr;
    pair.dataBuffer.reset();
    const int32_t packed = zip(zolPath, pair.headerPath.c_str(), pair.dataPath.c_str());
    pair.header = std::fopen(pair.headerPath.c_str(), "r+b");
    pair.data = pair.header ? std::fopen(pair.dataPath.c_str(), "r+b") : nullptr;
    if (!pair.header || !pair.data) {
        closePair(pair);
        return ZOL_CANNOT_OPEN;
    }
    if (packed != ZOL_OK)
        return packed;
    storePath(pair.master, zolPath);
    return ZOL_OK;
}
