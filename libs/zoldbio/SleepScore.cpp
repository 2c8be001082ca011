#include "SleepScore.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zol::scoring {

namespace {

// Channels are read and written 1024 samples (5120 bytes) at a time, the
// size of the pair's own sample buffer. Each block read or written costs a
// few system calls, and reads and writes of the data file alternate, so
// smaller blocks make a 30-day recording several times slower to score.
constexpr int32_t BlockSize = 1024;

// Reads a channel forwards through one block. An index outside the channel
// reads as {0, 0}, and so does a block that cannot be read: its minutes
// count as invalid.
class BlockReader
{
public:
    explicit BlockReader(SampleChannel &channel) : m_channel(channel), m_size(channel.size()) {}

    Sample at(int64_t index)
    {
        if (index < 0 || index >= m_size)
            return {};
        const auto i = static_cast<int32_t>(index);
        if (i < m_first || i >= m_first + m_count)
            load(i);
        return {m_values[i - m_first], m_status[i - m_first]};
    }

private:
    // The block runs from the index asked for to at most BlockSize - 1 further.
    void load(int32_t first)
    {
        m_first = first;
        m_count = std::min(BlockSize, m_size - first);
        if (m_channel.read(m_first, m_count, m_values, m_status) < 0) {
            std::fill_n(m_values, m_count, 0.0f);
            std::fill_n(m_status, m_count, uint8_t{0});
        }
    }

    SampleChannel &m_channel;
    int32_t m_size;
    int32_t m_first = 0;
    int32_t m_count = 0;
    float m_values[BlockSize] = {};
    uint8_t m_status[BlockSize] = {};
};

// Collects consecutive results and writes them a block at a time.
class BlockWriter
{
public:
    explicit BlockWriter(SampleChannel &channel) : m_channel(channel) {}

    void put(int32_t index, Sample sample)
    {
        if (m_count == BlockSize || (m_count > 0 && index != m_first + m_count))
            writeOut();
        if (m_count == 0)
            m_first = index;
        m_values[m_count] = sample.value;
        m_status[m_count] = sample.status;
        ++m_count;
    }

    int32_t finish()
    {
        writeOut();
        return m_error;
    }

    int32_t error() const { return m_error; }

private:
    void writeOut()
    {
        if (m_count > 0) {
            const int32_t rc = m_channel.write(m_first, m_count, m_values, m_status);
            if (rc < 0 && m_error == 0)
                m_error = rc;
        }
        m_count = 0;
    }

    SampleChannel &m_channel;
    int32_t m_first = 0;
    int32_t m_count = 0;
    int32_t m_error = 0;
    float m_values[BlockSize] = {};
    uint8_t m_status[BlockSize] = {};
};

// One block for reading and changing a channel in place. A changed block is
// written back before another is loaded; indices outside the channel read
// as {0, 0} and are never written.
class BlockCache
{
public:
    explicit BlockCache(SampleChannel &channel) : m_channel(channel), m_size(channel.size()) {}

    Sample at(int64_t index)
    {
        if (!locate(index))
            return {};
        const auto k = static_cast<int32_t>(index) - m_first;
        return {m_values[k], m_status[k]};
    }

    void set(int64_t index, Sample sample)
    {
        if (!locate(index))
            return;
        const auto k = static_cast<int32_t>(index) - m_first;
        m_values[k] = sample.value;
        m_status[k] = sample.status;
        m_dirty = true;
    }

    int32_t finish()
    {
        writeBack();
        return m_error;
    }

    int32_t error() const { return m_error; }

private:
    bool locate(int64_t index)
    {
        if (index < 0 || index >= m_size)
            return false;
        const auto i = static_cast<int32_t>(index);
        if (i >= m_first && i < m_first + m_count)
            return true;
        writeBack();
        m_first = i;
        m_count = std::min(BlockSize, m_size - i);
        const int32_t rc = m_channel.read(m_first, m_count, m_values, m_status);
        if (rc < 0) {
            // Never write back what was not read: drop the block.
            if (m_error == 0)
                m_error = rc;
            m_count = 0;
            return false;
        }
        return true;
    }

    void writeBack()
    {
        if (m_dirty && m_count > 0) {
            const int32_t rc = m_channel.write(m_first, m_count, m_values, m_status);
            if (rc < 0 && m_error == 0)
                m_error = rc;
        }
        m_dirty = false;
    }

    SampleChannel &m_channel;
    int32_t m_size;
    int32_t m_first = 0;
    int32_t m_count = 0;
    int32_t m_error = 0;
    bool m_dirty = false;
    float m_values[BlockSize] = {};
    uint8_t m_status[BlockSize] = {};
};

int32_t firstError(int32_t a, int32_t b)
{
    return a != 0 ? a : b;
}

// Stage 1: the activity value of each minute, worked out from the source
// as the minutes are asked for, in order. The values only feed the scoring
// window, so they are never written out on their own: the new channel is
// written once, with the scores.
class MinuteValues
{
public:
    MinuteValues(SampleChannel &source, int32_t minutes, const ScoringRequest &request)
        : m_source(source)
        , m_minutes(minutes)
        , m_perMinute(60 / request.sourceEpochSeconds)
        , m_sourceEpoch(request.sourceEpochSeconds)
        , m_scoringEpoch(request.scoringEpochSeconds)
    {}

    Sample at(int64_t minute)
    {
        if (minute < 0 || minute >= m_minutes)
            return {};
        Sample samples[60];
        const int64_t first = minute * m_perMinute;
        for (int32_t j = 0; j < m_perMinute; ++j)
            samples[j] = m_source.at(first + j);
        return MinuteValue(samples, m_perMinute, m_sourceEpoch, m_scoringEpoch);
    }

private:
    BlockReader m_source;
    int32_t m_minutes;
    int32_t m_perMinute;
    int32_t m_sourceEpoch;
    int32_t m_scoringEpoch;
};

// Stage 2: every minute scored from the minute values around it, read
// ahead in a window of minutes F-5 .. F+5.
int32_t scoreMinutes(SampleChannel &source, SampleChannel &target, const ScoringRequest &request)
{
    const int32_t minutes = target.size();
    MinuteValues values(source, minutes, request);
    BlockWriter writer(target);
    const ScoringFamily family = FamilyOf(request.algorithm);
    Sample window[SadehWindowSize];
    for (int k = 0; k < SadehWindowSize; ++k)
        window[k] = values.at(k - 5);
    for (int32_t f = 0; f < minutes && writer.error() == 0; ++f) {
        Sample result;
        switch (family) {
        case ScoringFamily::WeightedWindow: {
            Sample weighted[WeightedWindowSize];
            std::copy(window + 1, window + 1 + WeightedWindowSize, weighted);
            result = WeightedWindowScore(weighted, request.coefficients);
            break;
        }
        case ScoringFamily::SadehAdult:
            result = SadehAdultScore(window);
            break;
        case ScoringFamily::SadehInfant:
            result = SadehInfantScore(window);
            break;
        }
        writer.put(f, result);
        std::copy(window + 1, window + SadehWindowSize, window);
        window[SadehWindowSize - 1] = values.at(int64_t{f} + 6);
    }
    return firstError(writer.finish(), target.flush());
}

enum class Kind { Wake, Sleep, Neither };

Kind kindOf(Sample s)
{
    if ((s.status & 1) == 0)
        return Kind::Neither;
    if (s.value == 0.0f)
        return Kind::Wake;
    if (s.value == 1.0f)
        return Kind::Sleep;
    return Kind::Neither;
}

constexpr Sample ScoredWake{0.0f, 1};

// Values of a window position for the Sadeh rules: invalid minutes count 0.
void sadehValues(const Sample (&window)[SadehWindowSize], double (&v)[SadehWindowSize])
{
    for (int k = 0; k < SadehWindowSize; ++k)
        v[k] = IsValid(window[k].status) ? window[k].value : 0.0;
}

// Standard deviation of minutes F-5 .. F (window positions 0..5).
double deviationOfSix(const double (&v)[SadehWindowSize])
{
    double sum = 0, squares = 0;
    for (int k = 0; k <= 5; ++k) {
        sum += v[k];
        squares += v[k] * v[k];
    }
    const double radicand = (squares - sum * sum / 6.0) / 5.0;
    return radicand > 0 ? std::sqrt(radicand) : 0.0;
}

} // namespace

Sample MinuteValue(const Sample *samples, int32_t perMinute, int32_t sourceEpochSeconds,
                   int32_t scoringEpochSeconds)
{
    if (scoringEpochSeconds == 60 || sourceEpochSeconds == 60) {
        float sum = 0.0f;
        bool valid = true;
        for (int32_t j = 0; j < perMinute; ++j) {
            sum += samples[j].value;
            valid = valid && IsValid(samples[j].status);
        }
        return valid ? Sample{sum, 1} : Sample{};
    }
    // Shorter scoring epochs take the busiest of the minute's 10- or
    // 30-second groups.
    const int32_t groups = std::min(scoringEpochSeconds == 30 ? 2 : 6, perMinute);
    const int32_t perGroup = perMinute / groups;
    bool any = false;
    float best = 0.0f;
    for (int32_t g = 0; g < groups; ++g) {
        const Sample *group = samples + g * perGroup;
        float sum = 0.0f;
        bool valid = true;
        if (perGroup == 1) {
            // A group of one sample needs only some status, not a valid one.
            sum = group[0].value;
            valid = group[0].status != 0;
        } else {
            for (int32_t j = 0; j < perGroup; ++j) {
                sum += group[j].value;
                valid = valid && IsValid(group[j].status);
            }
        }
        if (valid && (!any || sum > best)) {
            best = sum;
            any = true;
        }
    }
    return any ? Sample{best, 1} : Sample{};
}

Sample WeightedWindowScore(const Sample (&w)[WeightedWindowSize], const SleepCoefficients &c)
{
    if ((w[4].status & 1) == 0)
        return {};
    const bool before = IsValid(w[0].status) && IsValid(w[1].status) && IsValid(w[2].status) &&
                        IsValid(w[3].status);
    const bool after = IsValid(w[5].status) && IsValid(w[6].status);
    const float *k = c.weights;
    float d;
    if (before && after) {
        d = c.p * (c.q + k[0] * w[0].value + k[1] * w[1].value + k[2] * w[2].value +
                   k[3] * w[3].value + k[4] * w[4].value + k[5] * w[5].value + k[6] * w[6].value);
    } else if (after) {
        // Without the four minutes before, the three known terms are scaled
        // up to the weight of a full window.
        d = c.p * 2.173913f * (c.q + k[4] * w[4].value + k[5] * w[5].value + k[6] * w[6].value);
    } else if (before) {
        d = c.p * 1.3513514f *
            (c.q + k[0] * w[0].value + k[1] * w[1].value + k[2] * w[2].value + k[3] * w[3].value +
             k[4] * w[4].value);
    } else {
        return {};
    }
    return {d < 0.999999f ? 1.0f : 0.0f, 1};
}

SadehFigures SadehAdultFigures(const Sample (&window)[SadehWindowSize])
{
    double v[SadehWindowSize];
    sadehValues(window, v);
    SadehFigures f;
    double sum = 0;
    // Counted without branches: activity values jump about too much for
    // branch prediction, and this runs for every minute of a recording.
    for (double x : v) {
        sum += x;
        f.countInRange += int(x >= 50) & int(x < 100);
    }
    f.mean = sum / SadehWindowSize;
    f.deviation = deviationOfSix(v);
    f.logActivity = v[5] + 1 > 0 ? std::log(v[5] + 1) : std::log(0.001);
    return f;
}

Sample SadehAdultScore(const Sample (&window)[SadehWindowSize])
{
    if (!IsValid(window[5].status))
        return {};
    const SadehFigures f = SadehAdultFigures(window);
    const double ps = 7.601 - 0.065 * f.mean - 1.08 * f.countInRange - 0.056 * f.deviation -
                      0.703 * f.logActivity;
    return {ps >= 0 ? 1.0f : 0.0f, 1};
}

Sample SadehInfantScore(const Sample (&window)[SadehWindowSize])
{
    if (!IsValid(window[5].status))
        return {};
    double v[SadehWindowSize];
    sadehValues(window, v);
    int zero = 0, low = 0, high = 0;
    for (double x : v) {
        zero += int(x == 0);
        low += int(x > 0) & int(x < 100);
        high += int(x >= 100);
    }
    const double sd = deviationOfSix(v);
    const double av = (v[4] + v[5]) / 2;
    const double mn = *std::min_element(v + 5, v + 10);
    const double d1 = 3.223 * zero - 15.94 + 2.138 * low + 1.1036 * high + 0.0466 * sd +
                      0.00292 * av + 0.0106 * mn;
    const double d2 = 1.696 * zero - 5.134 + 2.062 * low + 0.9568 * high + 0.0585 * sd +
                      0.00556 * av + 0.0105 * mn;
    const double d3 = 1.714 * zero - 25.638 + 3.0168 * low + 4.064 * high + 0.1066 * sd +
                      0.0386 * av - 0.016 * mn;
    int result = 0;
    if (d1 > d2 && d1 > d3)
        result = 1;
    if (d2 >= d1 && d2 > d3)
        result = 2;
    // Quiet minutes on either side turn a 2 into a 1.
    if (result == 2 && v[5] < 10 && v[4] < 10 && v[3] < 10 && v[2] < 10)
        result = 1;
    if (result == 2 && v[5] < 10 && v[6] < 10 && v[7] < 10 && v[8] < 10)
        result = 1;
    return {static_cast<float>(result), 1};
}

int32_t RescoreShortBouts(SampleChannel &channel)
{
    BlockCache cache(channel);
    int64_t wake = 0, sleep = 0, wakeAfter = 0;
    bool long15 = false, long20 = false, short6 = false, short10 = false;
    bool after15 = false, after20 = false;
    // The sleep count is of the current bout: it starts again at the first
    // sleep minute after a wake minute.
    bool inWake = true;
    const int32_t minutes = channel.size();
    for (int32_t f = 0; f < minutes && cache.error() == 0; ++f) {
        switch (kindOf(cache.at(f))) {
        case Kind::Wake:
            inWake = true;
            ++wake;
            if (wake < 15) {
                long15 = long20 = false;
            } else {
                long15 = true;
                long20 = wake >= 20;
                if (long20)
                    wake = 19;
            }
            if (short6 || short10) {
                ++wakeAfter;
                if (wakeAfter >= 15)
                    after15 = true;
                if (wakeAfter >= 20)
                    after20 = true;
            }
            break;
        case Kind::Sleep:
            if (inWake)
                sleep = 0;
            inWake = false;
            wakeAfter = 0;
            ++sleep;
            if (sleep > 10) {
                wake = 0;
                long15 = long20 = short6 = short10 = false;
                sleep = 10;
            } else if (sleep < 7 && long15) {
                short6 = true;
                short10 = false;
            } else {
                short6 = false;
                short10 = sleep >= 7 && long20;
            }
            break;
        case Kind::Neither:
            break;
        }
        if ((long15 && short6 && after15) || (long20 && short10 && after20)) {
            for (int64_t i = f - (wakeAfter + sleep); i <= f; ++i)
                cache.set(i, ScoredWake);
            long15 = long20 = short6 = short10 = after15 = after20 = false;
            wake = wakeAfter;
            sleep = 0;
            wakeAfter = 0;
        }
    }
    return firstError(cache.finish(), channel.flush());
}

int32_t RescoreAfterWake(SampleChannel &channel)
{
    BlockCache cache(channel);
    int32_t wakeRun = 0, toRescore = 0;
    const int32_t minutes = channel.size();
    for (int32_t f = 0; f < minutes && cache.error() == 0; ++f) {
        switch (kindOf(cache.at(f))) {
        case Kind::Wake:
            ++wakeRun;
            if (wakeRun == 1)
                toRescore = 0;
            else if (wakeRun == 4)
                toRescore = 1;
            else if (wakeRun == 10)
                toRescore = 3;
            else if (wakeRun == 15)
                toRescore = 4;
            else if (wakeRun == 17)
                wakeRun = 16;
            break;
        case Kind::Sleep:
            wakeRun = 0;
            if (toRescore > 0) {
                cache.set(f, ScoredWake);
                --toRescore;
            }
            break;
        case Kind::Neither:
            break;
        }
    }
    return firstError(cache.finish(), channel.flush());
}

int32_t ScoreSleep(SampleChannel &source, SampleChannel &target, const ScoringRequest &request)
{
    if (const int32_t rc = scoreMinutes(source, target, request); rc != 0)
        return rc;
    if (FamilyOf(request.algorithm) != ScoringFamily::WeightedWindow)
        return 0;
    if (request.rescoreOption == 1 || request.rescoreOption == 3) {
        if (const int32_t rc = RescoreShortBouts(target); rc != 0)
            return rc;
    }
    if (request.rescoreOption == 2 || request.rescoreOption == 3) {
        if (const int32_t rc = RescoreAfterWake(target); rc != 0)
            return rc;
    }
    return 0;
}

} // namespace zol::scoring
