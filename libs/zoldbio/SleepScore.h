// Scoring an activity channel minute by minute as sleep or wake, in three
// stages: the activity of each minute from the source samples (stage 1),
// the sleep/wake score of each minute from the activity around it (stage 2),
// both in one pass that writes the new sleep channel, and, for the
// weighted-window algorithms, rescoring of short sleep bouts in place
// (stage 3). Channels are streamed in blocks of 1024 samples; no pass holds
// a whole channel.
#pragma once

#include "SleepAlgorithms.h"

#include <cstdint>

namespace zol::scoring {

struct Sample
{
    float value = 0.0f;
    uint8_t status = 0;
};

// A sample counts when the two low bits of its status are 01.
inline bool IsValid(uint8_t status)
{
    return (status & 3) == 1;
}

// Block access to one sample channel: the open pair's channels in the
// library, plain arrays in tests. Results are 0 or a negative error code.
class SampleChannel
{
public:
    virtual ~SampleChannel() = default;
    virtual int32_t size() const = 0;
    virtual int32_t read(int32_t first, int32_t count, float *values, uint8_t *status) = 0;
    virtual int32_t write(int32_t first, int32_t count, const float *values,
                          const uint8_t *status) = 0;
    // Makes every write so far durable.
    virtual int32_t flush() = 0;
};

struct ScoringRequest
{
    int32_t algorithm = 0;
    int32_t sourceEpochSeconds = 0;
    int32_t scoringEpochSeconds = 0; // 10, 30 or 60
    SleepCoefficients coefficients;  // weighted-window algorithms only
    int16_t rescoreOption = 0;       // 1 short bouts, 2 after wake, 3 both, else none
};

// Runs the three stages from `source` into `target` (whose size is the
// number of minutes). Returns 0, or the first error met while writing the
// target or reading it back for rescoring; source samples that cannot be
// read count as invalid.
int32_t ScoreSleep(SampleChannel &source, SampleChannel &target, const ScoringRequest &request);

// Stage 1 for one minute: its `perMinute` source samples in order.
Sample MinuteValue(const Sample *samples, int32_t perMinute, int32_t sourceEpochSeconds,
                   int32_t scoringEpochSeconds);

// Stage 2 for one minute. The weighted window holds minutes F-4 .. F+2, the
// Sadeh windows F-5 .. F+5 (positions outside the channel as {0, 0}).
constexpr int WeightedWindowSize = 7;
constexpr int SadehWindowSize = 11;
Sample WeightedWindowScore(const Sample (&window)[WeightedWindowSize], const SleepCoefficients &c);

struct SadehFigures
{
    double mean = 0;        // of the eleven window values
    int countInRange = 0;   // window values v with 50 <= v < 100
    double deviation = 0;   // standard deviation of minutes F-5 .. F
    double logActivity = 0; // ln(A[F] + 1)
};
SadehFigures SadehAdultFigures(const Sample (&window)[SadehWindowSize]);
Sample SadehAdultScore(const Sample (&window)[SadehWindowSize]);
Sample SadehInfantScore(const Sample (&window)[SadehWindowSize]);

// Stage 3: the two rescoring passes over a scored channel, in place.
int32_t RescoreShortBouts(SampleChannel &channel);
int32_t RescoreAfterWake(SampleChannel &channel);

} // namespace zol::scoring
