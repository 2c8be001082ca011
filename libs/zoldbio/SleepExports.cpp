// The scoring exports over the open working pair: checks, the new sleep
// channel's record, streaming the source and the new channel through the
// scoring engine, and putting the pair back as it was when anything fails.

#include "SleepScore.h"
#include "ZolExport.h"
#include "ZolPair.h"
#include "ZolSleep.h"

#include <cmath>
#include <cstring>

namespace zol {

namespace {

using scoring::ScoringFamily;

constexpr int16_t SleepChannelType = 9;
constexpr int16_t SleepStorageClass = 2;
constexpr int32_t SleepEpochSeconds = 60;

// One channel of the working pair as the scoring engine sees it.
class PairChannel final : public scoring::SampleChannel
{
public:
    PairChannel(Pair &pair, int channel) : m_pair(pair), m_channel(channel) {}

    int32_t size() const override { return m_pair.channels[m_channel].numPoints; }

    int32_t read(int32_t first, int32_t count, float *values, uint8_t *status) override
    {
        return readSamples(m_pair, m_channel, first, count, values, status);
    }

    int32_t write(int32_t first, int32_t count, const float *values, const uint8_t *status) override
    {
        return writeSamples(m_pair, m_channel, first, count, values, status);
    }

    int32_t flush() override
    {
        if (std::fflush(m_pair.header) != 0 || std::fflush(m_pair.data) != 0)
            return ZOL_FLUSH_FAILED;
        return ZOL_OK;
    }

private:
    Pair &m_pair;
    int m_channel;
};

// What the pair looked like before a channel was appended, so that a failed
// scoring leaves no half-made channel behind.
struct PairSnapshot
{
    int16_t channelCount;
    int64_t dataEnd;
    ZolChannel slot;
    bool slotRead;
};

PairSnapshot takeSnapshot(Pair &pair)
{
    PairSnapshot s{pair.channelCount, pair.dataEnd, {}, false};
    s.slotRead = readChannelRecord(pair, pair.channelCount, s.slot) == ZOL_OK;
    return s;
}

void restore(Pair &pair, const PairSnapshot &s)
{
    pair.channelCount = s.channelCount;
    pair.master.NumChannels = s.channelCount;
    pair.channels[s.channelCount] = ChannelEntry{};
    pair.dataEnd = s.dataEnd;
    // Best effort: the original failure is what the caller is told.
    setFileLength(pair.data, s.dataEnd);
    if (s.slotRead)
        writeChannelRecord(pair, s.channelCount, s.slot);
    writeMaster(pair);
    std::fflush(pair.header);
    std::fflush(pair.data);
}

bool finite(float v)
{
    return std::isfinite(v);
}

bool coefficientsDefined(float p, const float *weights, float q)
{
    if (!weights || !finite(p) || !finite(q))
        return false;
    for (int k = 0; k < scoring::WindowWeights; ++k) {
        if (!finite(weights[k]))
            return false;
    }
    return true;
}

} // namespace

} // namespace zol

using namespace zol;

ZOL_EXPORT int32_t ZOLCHECKALGO(int32_t channelType, int32_t epochSeconds, int32_t algorithm)
{
    return scoring::ScoringEpoch(channelType, epochSeconds, algorithm);
}

ZOL_EXPORT void ZOLSLEEPNAME(int32_t algorithm, char *text)
{
    const char *name = scoring::SleepAlgorithmName(algorithm);
    if (!name || !text)
        return;
    storeText(text, scoring::AlgorithmNameBytes, name);
}

ZOL_EXPORT void ZOLSLEEPCOEFF(int32_t algorithm, float *p, float *q, float *weights)
{
    scoring::SleepCoefficients c;
    if (!p || !q || !weights || !scoring::BuiltInCoefficients(algorithm, c))
        return;
    *p = c.p;
    *q = c.q;
    std::memcpy(weights, c.weights, sizeof c.weights);
}

ZOL_EXPORT int32_t ZOLCUSTOMSLEEP(int16_t sourceChannel, char *newName, const char *comment,
                                  int32_t algorithm, float p, const float *weights, float q,
                                  int16_t rescoreOption, const char *algorithmName)
{
    // The name first, its form alone, then against the open pair.
    if (!newName)
        return ZOL_BAD_NAME;
    if (int32_t rc = checkName(newName, std::strlen(newName), nullptr, -1); rc != ZOL_OK)
        return rc;
    Pair &pair = workingPair();
    if (!pair.open)
        return ZOL_NOT_OPEN;
    if (pair.channelCount >= MaxChannels)
        return ZOL_TOO_MANY_CHANNELS;
    if (int32_t rc = checkName(newName, std::strlen(newName), &pair, -1); rc != ZOL_OK)
        return rc;

    // The comment (65 characters) and the algorithm name (31) are cut to
    // their fields; only the new channel's name is ever refused.
    if (!comment)
        comment = "";
    if (!algorithmName)
        algorithmName = "";

    // An index outside the pair reads as an all-zero record, which no
    // algorithm accepts.
    ZolChannel source{};
    if (checkChannel(pair, sourceChannel) == ZOL_OK) {
        if (int32_t rc = readChannelRecord(pair, sourceChannel, source); rc != ZOL_OK)
            return rc;
    }
    const int32_t scoringEpoch =
        scoring::ScoringEpoch(source.ChannelType, source.EpochSeconds, algorithm);
    if (scoringEpoch == 0)
        return ZOL_ALGORITHM_MISFIT;
    if (pair.channels[sourceChannel].storageClass == IntervalStorage)
        return ZOL_WRONG_KIND;
    const ScoringFamily family = scoring::FamilyOf(algorithm);
    const bool weighted = family == ScoringFamily::WeightedWindow;
    if (weighted && !coefficientsDefined(p, weights, q))
        return ZOL_ALGORITHM_MISFIT;
    // Any length is scored: positions outside either channel read as
    // invalid, so a recording too short for the window gives unscored
    // minutes, and a source that stops early leaves its missing minutes
    // unscored.
    const int32_t minutes = pair.master.LengthSeconds / SleepEpochSeconds;

    ZolChannel record{};
    storeText(record.Name, sizeof record.Name, newName);
    storeText(record.Comment, sizeof record.Comment, comment);
    record.ChannelType = SleepChannelType;
    record.ValueCoding = algorithm == scoring::SadehInfant ? 4 : 3;
    record.StorageClass = SleepStorageClass;
    record.NumIntervals = 0;
    record.EpochSeconds = SleepEpochSeconds;
    record.NumPoints = minutes;
    if (weighted) {
        record.ScoreP = p;
        record.ScoreQ = q;
        std::memcpy(record.ScoreWeights, weights, sizeof record.ScoreWeights);
    }
    record.RescoreOption = rescoreOption;
    storeText(record.SourceName, sizeof record.SourceName, pair.channels[sourceChannel].name);
    record.Algorithm = static_cast<int16_t>(algorithm);
    storeText(record.Units, sizeof record.Units, "Sleep");
    storeText(record.AlgorithmName, sizeof record.AlgorithmName, algorithmName);

    const PairSnapshot before = takeSnapshot(pair);
    const int32_t index = appendChannel(pair, record, minutes);
    if (index < 0) {
        restore(pair, before);
        return index;
    }

    scoring::ScoringRequest request;
    request.algorithm = algorithm;
    request.sourceEpochSeconds = source.EpochSeconds;
    request.scoringEpochSeconds = scoringEpoch;
    if (weighted) {
        request.coefficients.p = p;
        request.coefficients.q = q;
        std::memcpy(request.coefficients.weights, weights, sizeof request.coefficients.weights);
    }
    request.rescoreOption = rescoreOption;
    PairChannel from(pair, sourceChannel);
    PairChannel to(pair, index);
    if (int32_t rc = scoring::ScoreSleep(from, to, request); rc != ZOL_OK) {
        restore(pair, before);
        return rc;
    }
    return index;
}

ZOL_EXPORT int32_t ZOLSLEEPSCORE(int16_t sourceChannel, char *newName, const char *comment,
                                 int32_t algorithm, int16_t rescoreOption)
{
    // The custom algorithms have no coefficients of their own: no weights
    // are passed on, so that the call is refused (-56) at the point where
    // an unfit algorithm is, instead of scoring with undefined values.
    scoring::SleepCoefficients c;
    const bool builtIn = scoring::BuiltInCoefficients(algorithm, c);
    const char *name = scoring::SleepAlgorithmName(algorithm);
    return ZOLCUSTOMSLEEP(sourceChannel, newName, comment, algorithm, c.p,
                          builtIn ? c.weights : nullptr, c.q, rescoreOption, name ? name : "");
}
