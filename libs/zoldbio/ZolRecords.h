#pragma once

// Byte layouts of the working pair: the header file (master, 26 channel
// slots, application-data records) and the data file (5-byte samples or
// 8-byte intervals per channel). Values on disk are little-endian; the
// structs are packed so that they can be read and written as they stand.

#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little,
              "the ZOL records are read and written as little-endian memory images");

namespace zol {

constexpr int MaxChannels = 26;
constexpr int MaxAppData = 20;
constexpr int MaxIntervals = 640;
constexpr int MasterSize = 512;
constexpr int SlotSize = 512;
constexpr int ChannelRecordSize = 362;            // the part of a slot the library reads and writes
constexpr int SlotsSize = MaxChannels * SlotSize; // 13312
constexpr int HeaderBaseSize = MasterSize + SlotsSize; // 13824: where application data begins
constexpr int SampleSize = 5;
constexpr int IntervalSize = 8;
constexpr int IntervalChannelPoints = 1024; // 5120 bytes: room for 640 intervals
constexpr int16_t IntervalStorage = 4;      // StorageClass of an interval channel
constexpr int16_t CurrentVersion = 4;
constexpr int NameFieldSize = 10;
constexpr int MaxNameLength = 8;
constexpr int MaxSourcePath = 126;
constexpr int MaxRememberedPath = 127;
constexpr char Magic[6] = {'I', 'a', 'm', 'Z', 'O', 'L'};

#pragma pack(push, 1)

struct ZolMaster
{
    char Magic[6];       // "IamZOL", no terminator
    int16_t Version;     // 4
    int16_t NumChannels; // 0..26
    int16_t NumAppData;  // 0..20
    char InfoText[64];
    int32_t StartSeconds; // seconds after 1980-01-01 00:00:00
    int32_t LengthSeconds;
    char IdText[64];
    char SourcePath[128];
    int16_t AppDataKeys[20];
    int32_t AppDataSizes[20];
    int32_t ZipCount;
    char Description[96];
    int32_t MasterSum; // the four sums are only set and checked by compression
    int32_t ChannelSum;
    int32_t AppDataSum;
    int32_t DataSum;
};

struct ZolChannel
{
    char Name[10];
    char Comment[66];
    uint8_t Reserved[164]; // carried unchanged
    int16_t ChannelType;
    int16_t ValueCoding;  // 2: base-10 logarithms (old files), 3/4: sleep values
    int16_t StorageClass; // 4: interval channel; scored sleep channels carry 2
    int16_t NumIntervals; // 0..640, interval channels only
    int32_t EpochSeconds;
    int32_t NumPoints; // 5-byte places of the channel's data area
    int16_t AuxWord1;
    int16_t AuxWord2;
    int32_t AuxLong1;
    int32_t AuxLong2;
    float ScoreP;
    float ScoreQ;
    float ScoreWeights[7];
    int16_t RescoreOption;
    char SourceName[10];
    int16_t Algorithm;
    uint8_t LegacyFlag;
    uint8_t Reserved2;
    char Units[10];
    char AlgorithmName[32];
};

struct ZolSample
{
    uint8_t Value[4]; // a float32, copied as bytes by the get and put functions
    uint8_t Status;   // valid when (Status & 3) == 1
};

struct ZolInterval
{
    int32_t Start; // seconds after StartSeconds
    int32_t End;
};

#pragma pack(pop)

static_assert(sizeof(ZolMaster) == MasterSize);
static_assert(offsetof(ZolMaster, InfoText) == 12);
static_assert(offsetof(ZolMaster, StartSeconds) == 76);
static_assert(offsetof(ZolMaster, IdText) == 84);
static_assert(offsetof(ZolMaster, SourcePath) == 148);
static_assert(offsetof(ZolMaster, AppDataKeys) == 276);
static_assert(offsetof(ZolMaster, AppDataSizes) == 316);
static_assert(offsetof(ZolMaster, ZipCount) == 396);
static_assert(offsetof(ZolMaster, Description) == 400);
static_assert(offsetof(ZolMaster, MasterSum) == 496);

static_assert(sizeof(ZolChannel) == ChannelRecordSize);
static_assert(offsetof(ZolChannel, ChannelType) == 240);
static_assert(offsetof(ZolChannel, NumIntervals) == 246);
static_assert(offsetof(ZolChannel, EpochSeconds) == 248);
static_assert(offsetof(ZolChannel, NumPoints) == 252);
static_assert(offsetof(ZolChannel, ScoreP) == 268);
static_assert(offsetof(ZolChannel, ScoreWeights) == 276);
static_assert(offsetof(ZolChannel, RescoreOption) == 304);
static_assert(offsetof(ZolChannel, SourceName) == 306);
static_assert(offsetof(ZolChannel, Algorithm) == 316);
static_assert(offsetof(ZolChannel, LegacyFlag) == 318);
static_assert(offsetof(ZolChannel, Units) == 320);
static_assert(offsetof(ZolChannel, AlgorithmName) == 330);

static_assert(sizeof(ZolSample) == SampleSize);
static_assert(sizeof(ZolInterval) == IntervalSize);

} // namespace zol
