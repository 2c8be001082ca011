// The fatigue model run: a sleep reservoir filled in sleep and drained while
// awake, a circadian performance rhythm whose acrophase drifts towards the
// goal of the goal scan, and sleep inertia after waking, combined into the
// predicted effectiveness of every minute.

#include "core/AutoSleepRanges.h"
#include "core/Convert.h"
#include "core/PathText.h"
#include "core/Schedule.h"
#include "core/SkipOnFailure.h"
#include "core/SolarZenith.h"
#include "core/VectorState.h"
#include "files/AtomicFile.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace quav {

namespace {

constexpr double TwoPi = 6.28318530717958;
constexpr double FourPi = 12.56637061435916;

constexpr const char *TraceHeader =
    "Minute,Zulu,Local,S:50/W:100,Eff,curSA,curLight,GP,CP,ARc,Frag,RtP,RT,T,C,pAmp,PerfRhythm,"
    "SlpWkCyc,SIntensity,SQ,P,S,SIAwakening,Si,SInertia,Advance,Delay";

// The run's own error: its text is the description shown to the user.
struct RunError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// The trace file: every working quantity of every minute. It is a
// diagnostic, so a file that cannot be written is reported once and the run
// goes on without it.
class TraceWriter
{
public:
    TraceWriter(AppState &app, const std::string &path) : m_app(app), m_path(path)
    {
        try {
            m_file = std::make_unique<files::AtomicFile>(path);
            m_line.reserve(512);
            m_file->write(TraceHeader);
            m_file->write("\r\n");
        } catch (const std::exception &e) {
            fail(e.what());
        }
    }
    ~TraceWriter() { discard(); }

    bool active() const { return m_file != nullptr; }
    std::string &line() { return m_line; }
    void writeLine()
    {
        if (!m_file)
            return;
        try {
            m_line += "\r\n";
            m_file->write(m_line);
        } catch (const std::exception &e) {
            fail(e.what());
        }
        m_line.clear();
    }
    void close()
    {
        if (!m_file)
            return;
        try {
            m_file->commit();
            m_file.reset();
        } catch (const std::exception &e) {
            fail(e.what());
        }
    }
    void discard() noexcept
    {
        if (m_file)
            m_file->discard();
        m_file.reset();
    }

private:
    void fail(const std::string &why)
    {
        discard();
        std::vector<std::string> &reported = m_app.TraceFailuresReported;
        if (std::find(reported.begin(), reported.end(), m_path) != reported.end())
            return;
        reported.push_back(m_path);
        m_app.ui.message("The model trace file " + PathText(m_path) +
                             " could not be written: " + why,
                         "QUAV", platform::Buttons::OK, platform::Icon::Exclamation);
    }

    AppState &m_app;
    std::string m_path;
    std::unique_ptr<files::AtomicFile> m_file;
    std::string m_line;
};

// x / K2 for a run's K2. When K2 is a power of two whose reciprocal is a
// normal number too, x times that reciprocal is the same exact quotient
// rounded once, so the slow division is left out with every bit kept.
struct DivideByK2
{
    double K2;
    double reciprocal = 0;
    bool scale = false;

    explicit DivideByK2(double k2) : K2(k2)
    {
        int exponent = 0;
        if (std::isnormal(K2) && std::fabs(std::frexp(K2, &exponent)) == 0.5 &&
            std::isnormal(1.0 / K2)) {
            reciprocal = 1.0 / K2;
            scale = true;
        }
    }
    double operator()(double x) const { return scale ? x * reciprocal : x / K2; }
};

// Processors with wider vectors do more minutes at a time in the loops
// below: the same operations on every minute, so the same bits. (No fused
// multiply-add is enabled with them.)
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define QUAV_WIDER_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define QUAV_WIDER_VECTORS
#endif

// The circadian rhythm at hour T = m / 60 for the acrophase CP is
//   cos(2 pi (T - CP) / 24) + Beta cos(4 pi (T - CP - P12) / 24),
// in double from the float differences. These are the two cosines'
// arguments for minutes first..first + n - 1 with acrophases cp.
QUAV_WIDER_VECTORS
void CosineArguments(std::int32_t first, std::int32_t n, const float *cp, float p12, double *day,
                     double *halfDay)
{
    for (std::int32_t i = 0; i < n; ++i) {
        const float T = static_cast<float>((first + i) / 60.0);
        day[i] = TwoPi * static_cast<double>(T - cp[i]) / 24.0;
        halfDay[i] = FourPi * static_cast<double>(T - cp[i] - p12) / 24.0;
    }
}

// The amplitude of the performance rhythm, from the reservoir before the
// minute.
inline float PerformanceAmplitude(float pAmpA, float pAmpB, float Rc, float before)
{
    return pAmpA + pAmpB * (Rc - before) / Rc;
}

// The effectiveness of a minute with a reservoir, before its 0..120 limits.
inline float RawEffectiveness(float rt, float Rc, float PerfRhythm, double inertia)
{
    const double base = static_cast<double>(rt / Rc * 100.0f + PerfRhythm) + inertia;
    return static_cast<float>(base / 0.9677);
}

// Whether a minute's figures stopped being numbers, which stops the run as an
// overflow: the sum of its acrophase, rhythm, capacity and intensity (sum),
// its performance rhythm and inertia, and, when the reservoir holds anything,
// its effectiveness before the limits. The limits would otherwise turn an
// infinite rhythm into a curve of 0 and 120 that looks like a result.
inline bool Overflowed(float sum, float PerfRhythm, double inertia, float rt, float raw)
{
    return !std::isfinite(sum) | !std::isfinite(PerfRhythm) | !std::isfinite(inertia) |
           ((rt > 0) & !std::isfinite(raw));
}

// The effectiveness of n minutes without the low-percentile curve, from the
// reservoir before and after each, its rhythm and its inertia; the curve is
// zero. Gives whether any minute failed the overflow check, given the sum of
// its acrophase, rhythm, capacity and intensity (sums).
QUAV_WIDER_VECTORS
int Effectiveness(std::int32_t n, float Rc, float pAmpA, float pAmpB, const float *before,
                  const float *rt, const float *rhythm, const double *inertia, const float *sums,
                  float *out, float *low)
{
    int bad = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        const float pAmp = PerformanceAmplitude(pAmpA, pAmpB, Rc, before[i]);
        const float PerfRhythm = pAmp * rhythm[i];
        const float raw = RawEffectiveness(rt[i], Rc, PerfRhythm, inertia[i]);
        float e = raw < 0 ? 0.0f : raw;
        e = e > 120 ? 120.0f : e;
        const float effective = rt[i] > 0 ? e : 0.0f;
        out[i] = effective;
        low[i] = 0.0f;
        bad |= Overflowed(sums[i], PerfRhythm, inertia[i], rt[i], raw);
    }
    return bad;
}

// Minutes per block of the run's passes: small enough that what one pass
// leaves for the next is still in the first-level cache when it is read.
constexpr std::int32_t Block = 512;

// What a block's trace lines show beyond the result arrays, handed from the
// passes that work it out to the one that writes the lines.
struct TraceColumns
{
    std::array<float, Block> delay, advance, adjustedCapacity, slpWkCyc, S, P, SQ, pAmp, perfRhythm,
        siAwakening, Si;
    std::array<double, Block> SInertia;
    std::array<bool, Block> frag;
};

// The rhythm of n minutes from their cosines' arguments.
inline void Cosines(std::int32_t n, const double *day, const double *halfDay, double beta,
                    float *rhythm)
{
    for (std::int32_t i = 0; i < n; ++i)
        rhythm[i] = static_cast<float>(std::cos(day[i]) + beta * std::cos(halfDay[i]));
}

// The acrophase drifts towards the goal at the rates in force; a goal more
// than 12 hours away is reached the other way round. Once the acrophase has
// come as close to the goal as float steps allow it stops moving, and from
// then on each minute asks the same question again, so the last answer is
// kept. Arguments are compared bit for bit, so a signed zero or a NaN is
// never taken for another value.
struct Drift
{
    float delay = 0, advance = 0, perDelay = 0, perAdvance = 0;
    std::uint32_t lastCP = 0, lastGP = 0;
    float result = 0;
    bool known = false;

    void setRates(float newDelay, float newAdvance)
    {
        delay = newDelay;
        advance = newAdvance;
        perDelay = 1.0f / newDelay;
        perAdvance = 1.0f / newAdvance;
        known = false;
    }

    float operator()(float CP, float GP)
    {
        const std::uint32_t c = std::bit_cast<std::uint32_t>(CP),
                            g = std::bit_cast<std::uint32_t>(GP);
        if (known && c == lastCP && g == lastGP)
            return result;
        lastCP = c;
        lastGP = g;
        known = true;
        result = CP;
        if (CP < GP) {
            const float d = GP - CP;
            if (d > 1.0f)
                result = d > 12.0f ? CP + 24.0f - perAdvance : CP + perDelay;
            else
                result = CP + (GP - CP) / advance;
        } else if (CP > GP) {
            const float d = CP - GP;
            if (d > 1.0f)
                result = d > 12.0f ? CP - 24.0f + perDelay : CP - perAdvance;
            else
                result = CP + (GP - CP) / advance;
        }
        return result;
    }
};

// The acrophase and the circadian rhythm of every minute, a block of minutes
// at a time. They depend on the sleep pattern alone, not on the reservoir, so
// they run a block ahead of it: the cosines of one minute need not wait for
// the reservoir of the minute before. The pass follows the wakes and the
// rates in force with counters of its own, as the reservoir does.
class RhythmPass
{
public:
    RhythmPass(const std::int16_t *status, const float *goal,
               const std::vector<Schedule::ShiftRatePair> &rates, float CP, float delay,
               float advance, float awakeMinutes, std::int32_t sleepRun, float beta, float p12)
        : m_status(status)
        , m_goal(goal)
        , m_rates(rates)
        , m_CP(CP)
        , m_awake(awakeMinutes)
        , m_sleepRun(sleepRun)
        , m_beta(beta)
        , m_p12(p12)
    {
        m_drift.setRates(delay, advance);
    }

    // Minutes first..last: the acrophase into acrophase[m - 1] and the
    // rhythm into rhythm[m - first], and, when traced, the rates in force
    // after each minute. The acrophase drifts minute after minute; the
    // cosines' arguments then depend on each minute alone, so they are
    // worked out in a loop of their own that the compiler does several
    // minutes at a time (the divisions most of all), and the cosines follow.
    // Beside each cosine pair, side(i) is called: other work that does not
    // wait for the cosines is done while they are worked out.
    template <typename Side>
    void run(std::int32_t first, std::int32_t last, float *acrophase, float *rhythm,
             TraceColumns *traced, Side &&side)
    {
        // Kept in locals through the loop: the acrophase stores could
        // otherwise reach the members, which would then live in memory.
        float CP = m_CP, awake = m_awake;
        std::int32_t sleepRun = m_sleepRun, pairs = m_pairs;
        Drift drift = m_drift;
        const std::int16_t *status = m_status;
        const float *goal = m_goal;
        for (std::int32_t m = first; m <= last; ++m) {
            CP = drift(CP, goal[m - 1]);
            acrophase[m - 1] = CP;
            if ((status[m - 1] & Flag::Asleep) == 0) {
                if (awake == 0) {
                    ++pairs;
                    // Only a wake after a confirmed sleep takes new rates;
                    // the index advances at every wake.
                    if (sleepRun >= 60 && pairs <= static_cast<std::int32_t>(m_rates.size()))
                        drift.setRates(m_rates[pairs - 1].Delay, m_rates[pairs - 1].Advance);
                }
                awake += 1;
                sleepRun = 0;
            } else {
                ++sleepRun;
                awake = 0;
            }
            if (traced) {
                traced->delay[static_cast<std::size_t>(m - first)] = drift.delay;
                traced->advance[static_cast<std::size_t>(m - first)] = drift.advance;
            }
        }
        m_CP = CP;
        m_awake = awake;
        m_sleepRun = sleepRun;
        m_pairs = pairs;
        m_drift = drift;

        // The circadian rhythm: the cosines' arguments, then the cosines.
        const std::int32_t n = last - first + 1;
        CosineArguments(first, n, acrophase + (first - 1), m_p12, m_day.data(), m_halfDay.data());
        for (std::int32_t i = 0; i < n; ++i) {
            Cosines(1, m_day.data() + i, m_halfDay.data() + i, m_beta, rhythm + i);
            side(i);
        }
    }

    float delay() const { return m_drift.delay; }
    float advance() const { return m_drift.advance; }

private:
    const std::int16_t *m_status; // element m - 1 is minute m
    const float *m_goal;
    const std::vector<Schedule::ShiftRatePair> &m_rates;
    float m_CP, m_awake;
    std::int32_t m_sleepRun, m_pairs = 0;
    float m_beta, m_p12;
    Drift m_drift;
    // The cosines' arguments of a block.
    std::array<double, Block> m_day, m_halfDay;
};

// The sleep reservoir and the sleep intensity, minute by minute: the chain of
// the run, where each minute waits for the one before. It is worked out
// beside the cosines of the next block, whose time it then shares. Only what
// the chain needs is done here; the effectiveness and the inertia, which
// nothing later depends on, follow in a pass of their own.
struct ReservoirPass
{
    struct Constants
    {
        double K1, K3;
        DivideByK2 overK2;
        std::array<float, 4> envFactor;
        float Rc, absFAmp, Mesor, sAmp, sMax, Kawake;
    };

    // Carried from minute to minute.
    float RT, adjustedCapacity, slpWkCyc;
    std::int32_t sleepRun;

    // Minute m, element i of its block: intensity and reservoir (element
    // m - 1 is minute m) and, for the overflow check, the sum of the minute's
    // acrophase, rhythm, capacity and intensity. False, with nothing done,
    // for a sleep minute that would divide by a zero K2.
    template <bool Traced>
    bool minute(const Constants &k, std::int32_t m, std::size_t i, const std::int16_t *status,
                const float *acrophase, const float *rhythm, float *intensity, float *reservoir,
                float *sums, TraceColumns *traced)
    {
        const std::int16_t flags = status[m - 1];
        const float C = rhythm[i];
        const bool asleep = (flags & Flag::Asleep) != 0;
        float capacity = adjustedCapacity;
        if (asleep) {
            if (k.overK2.K2 == 0)
                return false;
            capacity = static_cast<float>(capacity + (1.0 - k.overK2(slpWkCyc)) * k.K1 +
                                          (static_cast<double>(k.Rc) - capacity) * k.K3);
        }
        if (capacity > k.Rc)
            capacity = k.Rc;
        const float cycle = k.absFAmp * (capacity - RT);
        const float SIntensity = k.Mesor - C * k.sAmp + cycle;
        intensity[m - 1] = SIntensity;

        float S, P;
        bool Frag;
        if (!asleep) {
            sleepRun = 0;
            Frag = false;
            P = k.Kawake;
            S = 0;
        } else {
            ++sleepRun;
            // The first five minutes of a sleep run add nothing.
            Frag = sleepRun <= 5;
            P = 0;
            S = SIntensity;
        }
        if (S > k.sMax)
            S = k.sMax;
        const float SQ = k.envFactor[(flags & Flag::EnvMask) >> 2];

        const float rtP = RT;
        float rt = Frag ? rtP : S * SQ + rtP - P;
        if (rt < 0)
            rt = 0;
        if (rt > k.Rc)
            rt = k.Rc;
        reservoir[m - 1] = rt;
        sums[i] = acrophase[m - 1] + C + capacity + SIntensity;
        RT = rt;
        adjustedCapacity = capacity;
        slpWkCyc = cycle;

        if constexpr (Traced) {
            traced->adjustedCapacity[i] = capacity;
            traced->slpWkCyc[i] = cycle;
            traced->S[i] = S;
            traced->P[i] = P;
            traced->SQ[i] = SQ;
            traced->frag[i] = Frag;
        }
        return true;
    }
};

// The effectiveness of a block of minutes from their reservoir and rhythm,
// with the sleep inertia of the first 240 minutes of a wake. Only the inertia
// waits for the minute before; no later minute depends on the rest, which is
// then worked out several minutes at a time.
class EffectivenessPass
{
public:
    struct Constants
    {
        float Rc, pAmpA, pAmpB, iTC, iMax;
        std::int16_t lowPercentile;
        // The low-percentile curve divides by the capacity of the dialog's
        // parameter set; when that is zero a minute with a reservoir fails.
        bool lowDividesByZero;
    };

    EffectivenessPass(const Schedule &schedule, const Constants &constants,
                      const std::int16_t *status, const float *intensity, const float *reservoir,
                      float *eff, float *effLow, float rtBefore, float awake)
        : schedule(schedule)
        , k(constants)
        , status(status)
        , intensity(intensity)
        , reservoir(reservoir)
        , eff(eff)
        , effLow(effLow)
        , rtBefore(rtBefore)
        , awake(awake)
    {}

    const Schedule &schedule; // for the low-percentile curve
    const Constants k;
    const std::int16_t *status; // element m - 1 is minute m
    const float *intensity, *reservoir;
    float *eff, *effLow;

    // Carried: the reservoir before the minute, the wake's minutes, and its
    // inertia, whose last value stays in force through a sleep that follows
    // within 240 minutes.
    float rtBefore, awake, siAwakening = 0, Si = 0;
    double SInertia = 0;
    const char *failure = nullptr;

    // Minutes first..last, given their rhythm and the sum of their acrophase,
    // rhythm, capacity and intensity (element m - first). Gives the minute
    // that fails (failure says why), or 0.
    std::int32_t run(std::int32_t first, std::int32_t last, const float *rhythm, const float *sums,
                     TraceColumns *traced)
    {
        const std::int32_t n = last - first + 1;
        if (n <= 0)
            return 0;
        inertia(first, n, traced);
        const float *rt = reservoir + (first - 1);
        m_before[0] = rtBefore;
        std::copy(rt, rt + (n - 1), m_before.begin() + 1);
        if (traced)
            for (std::int32_t i = 0; i < n; ++i) {
                const std::size_t j = static_cast<std::size_t>(i);
                traced->pAmp[j] = PerformanceAmplitude(k.pAmpA, k.pAmpB, k.Rc, m_before[j]);
                traced->perfRhythm[j] = traced->pAmp[j] * rhythm[i];
            }
        const std::int32_t failed = k.lowPercentile > 0 ? withLowCurve(first, n, rhythm, sums)
                                                        : withoutLowCurve(first, n, rhythm, sums);
        rtBefore = rt[n - 1];
        return failed;
    }

private:
    // The inertia of every minute, which waits for the minute before.
    void inertia(std::int32_t first, std::int32_t n, TraceColumns *traced)
    {
        float a = awake, wakeIntensity = siAwakening, si = Si;
        double sInertia = SInertia;
        for (std::int32_t i = 0; i < n; ++i) {
            const std::int32_t m = first + i;
            if ((status[m - 1] & Flag::Asleep) == 0) {
                if (a == 0)
                    wakeIntensity = intensity[m - 1];
                a += 1;
                if (a > 240) {
                    sInertia = 0;
                } else {
                    const float D = wakeIntensity > 0 ? wakeIntensity : 0.01f;
                    si = static_cast<float>(std::exp(static_cast<double>(-a * k.iTC / D)));
                    sInertia = -k.iMax * si;
                }
            } else {
                a = 0;
            }
            m_inertia[static_cast<std::size_t>(i)] = sInertia;
            if (traced) {
                traced->siAwakening[static_cast<std::size_t>(i)] = wakeIntensity;
                traced->Si[static_cast<std::size_t>(i)] = si;
                traced->SInertia[static_cast<std::size_t>(i)] = sInertia;
            }
        }
        awake = a;
        siAwakening = wakeIntensity;
        Si = si;
        SInertia = sInertia;
    }

    // Without the low-percentile curve each minute depends on nothing
    // worked out in this loop, so the compiler does several at a time; a
    // failure is looked for again, minute by minute, only when there is one.
    std::int32_t withoutLowCurve(std::int32_t first, std::int32_t n, const float *rhythm,
                                 const float *sums)
    {
        const float *rt = reservoir + (first - 1);
        float *out = eff + (first - 1);
        const int bad = Effectiveness(n, k.Rc, k.pAmpA, k.pAmpB, m_before.data(), rt, rhythm,
                                      m_inertia.data(), sums, out, effLow + (first - 1));
        if (!bad)
            return 0;
        for (std::int32_t i = 0; i < n; ++i) {
            const std::size_t j = static_cast<std::size_t>(i);
            const float PerfRhythm =
                PerformanceAmplitude(k.pAmpA, k.pAmpB, k.Rc, m_before[j]) * rhythm[i];
            const float raw = RawEffectiveness(rt[i], k.Rc, PerfRhythm, m_inertia[j]);
            if (Overflowed(sums[i], PerfRhythm, m_inertia[j], rt[i], raw)) {
                failure = "Overflow";
                return first + i;
            }
        }
        return 0;
    }

    std::int32_t withLowCurve(std::int32_t first, std::int32_t n, const float *rhythm,
                              const float *sums)
    {
        for (std::int32_t i = 0; i < n; ++i) {
            const std::int32_t m = first + i;
            const std::size_t j = static_cast<std::size_t>(i);
            const float pAmp = PerformanceAmplitude(k.pAmpA, k.pAmpB, k.Rc, m_before[j]);
            const float PerfRhythm = pAmp * rhythm[i];
            const double sInertia = m_inertia[j];
            const float rt = reservoir[m - 1];
            float raw = 0;
            float low = 0;
            if (rt > 0) {
                raw = RawEffectiveness(rt, k.Rc, PerfRhythm, sInertia);
                if (k.lowDividesByZero) {
                    failure = "Division by zero";
                    return m;
                }
                low = static_cast<float>(
                    (static_cast<double>(schedule.GetLow(rt) + PerfRhythm) + sInertia) / 0.9677);
                float e = raw;
                if (e < 0)
                    e = 0;
                if (e > 120)
                    e = 120;
                eff[m - 1] = e;
            } else {
                eff[m - 1] = 0;
            }
            effLow[m - 1] = low;
            // The low curve is not limited, so it is checked as it is.
            if (Overflowed(sums[i], PerfRhythm, sInertia, rt, raw) || !std::isfinite(low)) {
                failure = "Overflow";
                return m;
            }
        }
        return 0;
    }

    // The inertia and the reservoir before each minute of a block.
    std::array<double, Block> m_inertia;
    std::array<float, Block> m_before;
};

void Append(std::string &line, const std::string &value)
{
    line += value;
    line += ',';
}

} // namespace

std::string Schedule::TraceFileName() const
{
    const std::size_t cut = FileSpec.find_last_of("\\/");
    std::string name = cut == std::string::npos
                           ? "QUAV_trace_" + FileSpec
                           : FileSpec.substr(0, cut + 1) + "QUAV_trace_" + FileSpec.substr(cut + 1);
    return name.substr(0, name.size() - 3) + "csv";
}

float Schedule::GetLow(float RT) const
{
    float z;
    switch (m_app.LowPercentile) {
    case 0:
        return 0.0f;
    case 10:
        z = -1.2816f;
        break;
    case 15:
        z = -1.0364f;
        break;
    case 20:
        z = -0.8416f;
        break;
    case 30:
        z = -0.5244f;
        break;
    case 40:
        z = -0.2533f;
        break;
    default:
        z = 0.0f;
        break;
    }
    if (DialogModel.Rc == 0)
        throw RunError("Division by zero");
    const float c = RT / static_cast<float>(DialogModel.Rc);
    return static_cast<float>(100.0 * (c + z * c / (std::exp(13.48615f * c - 7.83688) + 2.0)));
}

void Schedule::ModelIt()
{
    std::unique_ptr<TraceWriter> trace;
    if (m_app.TraceOn)
        trace = std::make_unique<TraceWriter>(m_app, TraceFileName());

    std::int32_t epoch = 0; // the minute being computed, for the error message
    bool progressShown = false;
    bool busyShown = false;
    try {
        // Shares typed into the minute table are part of the schedule the
        // model runs over.
        view().TableToArray();
        CancelRecalc();
        // The lead-in's nights and a new schedule's body clock come from
        // these two settings: a run over values no day can hold would start
        // from a lead-in no rule asked for, so it stops with their message.
        RequireUsableAutoSleepText(m_app.AutoSlp, AutoSleepBox::BedTime);
        RequireUsableAutoSleepText(m_app.AutoSlp, AutoSleepBox::MaxRDSleep);
        SetBaselineSleep();

        Delay = 1440;
        Advance = 2160;
        ShiftRates.clear();
        SleepRun = 0;
        AwakeMinutes = 0;

        // The main pass writes every element of these arrays, so arrays
        // that already have the schedule's bounds are not zeroed first.
        for (VbArray<float> *a :
             {&Effectiveness, &Reservoir, &Acrophase, &EffLowPct, &SleepIntensity})
            if (a->lower() != 1 || a->upper() != MaxE)
                a->redim(1, MaxE);

        if (Header.Model.fAmp == 0)
            SetDefaultModel();
        // The schedule runs with its own phase-shift setting: the properties
        // dialog's box holds whatever schedule it showed last.
        SetParamsForm();

        ModelParamStore &store = m_app.ModelParams;
        if (store.Value(ModelParamStore::ItemK1) == 0) {
            store.Text[ModelParamStore::ItemK1] = ".22";
            store.Text[ModelParamStore::ItemK2] = ".5";
            store.Text[ModelParamStore::ItemK3] = ".0015";
        }
        // A factor text that is no number reads as 0 and so also gets the
        // design texts back, rather than stopping the run.
        if (store.Value(ModelParamStore::ItemExcellent) == 0) {
            store.Text[ModelParamStore::ItemExcellent] = "1.0";
            store.Text[ModelParamStore::ItemGood] = ".83";
            store.Text[ModelParamStore::ItemFair] = ".67";
            store.Text[ModelParamStore::ItemPoor] = ".5";
        }
        if (AdjustModel())
            SchChanged = true;

        GoalScan();

        view().SetBusyPointer(true);
        busyShown = true;

        const ModelParameterSet &mp = Header.Model;
        float CP = PhaseRef[1];
        const float RT = static_cast<float>(mp.Rc - 350);
        m_app.ui.progressShow("Calculating Model");
        progressShown = true;

        const double K1 = store.Value(ModelParamStore::ItemK1);
        const double K2 = store.Value(ModelParamStore::ItemK2);
        const DivideByK2 overK2(K2);
        const double K3 = store.Value(ModelParamStore::ItemK3);
        const std::array<float, 4> envFactor{1.0f, store.SleepEnvFactor[1], store.SleepEnvFactor[2],
                                             store.SleepEnvFactor[3]};
        const float Rc = static_cast<float>(mp.Rc);
        const float absFAmp = std::fabs(mp.fAmp);
        const std::int16_t lowPercentile = m_app.LowPercentile;
        // The parameters do not change within the run: read once into
        // registers rather than from the header at every minute.
        const float Beta = mp.Beta, P12 = mp.P12, pAmpA = mp.pAmpA, pAmpB = mp.pAmpB,
                    Mesor = mp.Mesor, sAmp = mp.sAmp, sMax = mp.sMax, iTC = mp.iTC, iMax = mp.iMax,
                    Kawake = mp.K;
        // The first minute divides by the capacity: a zero capacity stops the
        // run there, before anything of that minute is written.
        if (MaxE >= 1 && mp.Rc == 0) {
            epoch = 1;
            throw RunError("Division by zero");
        }

        // The minutes go through three passes a block at a time: the
        // acrophase and the rhythm, the reservoir, the effectiveness (see
        // below for how they overlap). The passes keep their counters apart
        // from the schedule's and put them back at the end.
        RhythmPass rhythmPass(Status.data().data(), PhaseRef.data().data(), ShiftRates, CP, Delay,
                              Advance, AwakeMinutes, SleepRun, Beta, P12);
        ReservoirPass reservoirPass{RT, Rc, 0, SleepRun};
        const ReservoirPass::Constants reservoirConstants{
            K1, K3, overK2, envFactor, Rc, absFAmp, Mesor, sAmp, sMax, Kawake};
        EffectivenessPass effectivenessPass(
            *this,
            {Rc, pAmpA, pAmpB, iTC, iMax, lowPercentile, lowPercentile > 0 && DialogModel.Rc == 0},
            Status.data().data(), SleepIntensity.data().data(), Reservoir.data().data(),
            Effectiveness.data().data(), EffLowPct.data().data(), RT, AwakeMinutes);
        const auto putBack = [&] {
            Delay = rhythmPass.delay();
            Advance = rhythmPass.advance();
            SleepRun = reservoirPass.sleepRun;
            AwakeMinutes = effectivenessPass.awake;
            AdjustedCapacity = reservoirPass.adjustedCapacity;
        };

        // Two blocks are in hand at a time: the reservoir of one is worked out
        // beside the cosines of the next (the reservoir waits for the minute
        // before at every minute; the cosines wait for nothing), then its
        // effectiveness follows.
        std::array<std::array<float, Block>, 2> rhythm, sums;
        std::array<std::unique_ptr<TraceColumns>, 2> columns;
        if (trace && trace->active())
            for (auto &c : columns)
                c = std::make_unique<TraceColumns>();

        std::int32_t nextProgress = static_cast<std::int32_t>(std::ceil(0.5 * MaxE / 100.0));
        double shownPct = 0;
        // The bar shows the rounded percentage done, each value once:
        // nextProgress is the first minute that rounds to a higher one.
        const auto progressTo = [&](std::int32_t done) {
            while (nextProgress <= done) {
                const std::int32_t m = nextProgress;
                const double pct = RoundHalfEven(m * 100.0 / MaxE);
                if (pct != shownPct) {
                    shownPct = pct;
                    m_app.ui.progressSet(static_cast<int>(pct));
                }
                nextProgress = static_cast<std::int32_t>(std::ceil((pct + 0.5) * MaxE / 100.0));
                if (nextProgress <= m)
                    nextProgress = m + 1;
            }
        };
        // The trace lines of minutes first..last of the block in slot.
        const auto traceLines = [&](std::int32_t first, std::int32_t last, int slot) {
            const TraceColumns *cols = columns[static_cast<std::size_t>(slot)].get();
            for (std::int32_t m = first; m <= last && cols && trace->active(); ++m) {
                const std::size_t i = static_cast<std::size_t>(m - first);
                const std::int16_t flags = Status.data()[static_cast<std::size_t>(m - 1)];
                std::string &line = trace->line();
                std::int32_t at = m;
                EpochToDate(at);
                const DateTime zulu = m_app.ZuluDateTime;
                const DateTime local = m_app.LocalDateTime;
                double sza = -1;
                double light = -1;
                if (m >= FirstMinute) {
                    if (LatTrack.contains(m) && LonTrack.contains(m)) {
                        if (auto angle = PublicStuff::SolarZenithAngle(m_app, zulu, LatTrack[m],
                                                                       LonTrack[m]))
                            sza = *angle;
                    }
                    light = (flags & Flag::Light) ? ((flags & Flag::Daylight) ? 1.0 : 0.5) : 0.0;
                }
                const float rt = Reservoir[m];
                Append(line, GeneralText(m - FirstMinute));
                Append(line, FormatDateTime(zulu, "MM/dd/yyyy HH:mm"));
                Append(line, FormatDateTime(local, "MM/dd/yyyy HH:mm"));
                Append(line, (flags & Flag::Asleep) ? "50" : "100");
                Append(line, GeneralText(Effectiveness[m]));
                Append(line, GeneralText(sza));
                Append(line, GeneralText(light));
                Append(line, GeneralText(PhaseRef[m]));
                Append(line, GeneralText(Acrophase[m]));
                Append(line, GeneralText(cols->adjustedCapacity[i]));
                Append(line, cols->frag[i] ? "1" : "0");
                Append(line, GeneralText(rt)); // the reservoir before the next minute
                Append(line, GeneralText(rt));
                Append(line, GeneralText(static_cast<float>(m / 60.0)));
                Append(line, GeneralText(rhythm[static_cast<std::size_t>(slot)][i]));
                Append(line, GeneralText(cols->pAmp[i]));
                Append(line, GeneralText(cols->perfRhythm[i]));
                Append(line, GeneralText(cols->slpWkCyc[i]));
                Append(line, GeneralText(SleepIntensity[m]));
                Append(line, GeneralText(cols->SQ[i]));
                Append(line, GeneralText(cols->P[i]));
                Append(line, GeneralText(cols->S[i]));
                Append(line, GeneralText(cols->siAwakening[i]));
                Append(line, GeneralText(cols->Si[i]));
                Append(line, GeneralText(cols->SInertia[i]));
                Append(line, GeneralText(cols->advance[i]));
                line += GeneralText(cols->delay[i]);
                trace->writeLine();
            }
        };

        // The trace converts every minute's date.
        const ZonesKept zones(*this);
        ClearUpperVectorState();
        try {
            std::int32_t waitingFirst = 1, waitingCount = 0;
            for (std::int32_t first = 1, slot = 0;; first += Block, slot ^= 1) {
                const std::size_t now = static_cast<std::size_t>(slot),
                                  before = static_cast<std::size_t>(slot ^ 1);
                const std::int32_t last = std::min(MaxE, first + (Block - 1));
                float *acrophase = Acrophase.data().data();
                TraceColumns *traced = columns[before].get();
                // The waiting block's reservoir, one minute at each call; it
                // stops at a sleep minute that would divide by a zero K2.
                std::int32_t reservoirDone = 0;
                bool stopped = false;
                const auto reservoirMinute = [&](std::int32_t) {
                    if (reservoirDone >= waitingCount || stopped)
                        return;
                    const std::int32_t m = waitingFirst + reservoirDone;
                    const std::size_t i = static_cast<std::size_t>(reservoirDone);
                    const auto step = [&](auto withTrace) {
                        return reservoirPass.minute<decltype(withTrace)::value>(
                            reservoirConstants, m, i, Status.data().data(), acrophase,
                            rhythm[before].data(), SleepIntensity.data().data(),
                            Reservoir.data().data(), sums[before].data(), traced);
                    };
                    const bool ok = traced ? step(std::true_type{}) : step(std::false_type{});
                    if (ok)
                        ++reservoirDone;
                    else
                        stopped = true;
                };
                rhythmPass.run(first, last, acrophase, rhythm[now].data(), columns[now].get(),
                               reservoirMinute);
                while (reservoirDone < waitingCount && !stopped)
                    reservoirMinute(0);

                if (waitingCount > 0) {
                    // A sleep minute that would divide by a zero K2 stops the
                    // run there; the minutes before it are finished first,
                    // as a run one minute at a time would have.
                    const std::int32_t done = waitingFirst + reservoirDone - 1;
                    const std::int32_t failedAt = effectivenessPass.run(
                        waitingFirst, done, rhythm[before].data(), sums[before].data(), traced);
                    progressTo(failedAt ? failedAt - 1 : done);
                    traceLines(waitingFirst, failedAt ? failedAt - 1 : done, slot ^ 1);
                    if (failedAt) {
                        epoch = failedAt;
                        throw RunError(effectivenessPass.failure);
                    }
                    if (stopped) {
                        epoch = done + 1;
                        throw RunError("Division by zero");
                    }
                }
                if (first > MaxE)
                    break;
                waitingFirst = first;
                waitingCount = last - first + 1;
            }
        } catch (...) {
            putBack();
            throw;
        }
        putBack();

        if (trace)
            trace->close();
        m_app.ui.progressHide();
        progressShown = false;
        view().FillTable();
        DisChanged = true;
    } catch (const std::exception &e) {
        // The run is abandoned: no half-computed curve is left to be
        // trusted, and the schedule waits for the next run. Every other open
        // schedule stays as it is. The trace keeps the minutes written up to
        // the failure: it is the one record of what went wrong.
        if (trace)
            trace->close();
        if (progressShown)
            m_app.ui.progressHide();
        Effectiveness.redim(1, MaxE);
        Reservoir.redim(1, MaxE);
        Acrophase.redim(1, MaxE);
        EffLowPct.redim(1, MaxE);
        SleepIntensity.redim(1, MaxE);
        if (busyShown)
            view().SetBusyPointer(false);
        m_app.ui.message("Error calculating model at epoch" + std::to_string(epoch) + ": " +
                             e.what(),
                         "QUAV", platform::Buttons::OK, platform::Icon::Critical);
        DisChanged = true;
        RecalcNeeded = true;
        skipOnFailure([&] {
            EnableRecalc();
            view().FillTable();
            if (!view().TableView())
                view().DrawSched();
        });
        return;
    }

    // The redraw's own failures do not undo a finished run.
    skipOnFailure([&] {
        if (!view().TableView())
            view().DrawSched();
    });
    view().SetBusyPointer(false);
}

} // namespace quav
