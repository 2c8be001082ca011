// The fatigue model run: a sleep reservoir filled in sleep and drained while
// awake, a circadian performance rhythm whose acrophase drifts towards the
// goal of the goal scan, and sleep inertia after waking, combined into the
// predicted effectiveness of every minute.

#include "core/Convert.h"
#include "core/Schedule.h"
#include "core/SkipOnFailure.h"
#include "core/SolarZenith.h"
#include "files/AtomicFile.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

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
        m_app.ui.message("The model trace file " + m_path + " could not be written: " + why, "QUAV",
                         platform::Buttons::OK, platform::Icon::Exclamation);
    }

    AppState &m_app;
    std::string m_path;
    std::unique_ptr<files::AtomicFile> m_file;
    std::string m_line;
};

// The acrophase drifts towards the goal at the rates in force; a goal more
// than 12 hours away is reached the other way round.
inline float Drift(float CP, float GP, float Delay, float Advance)
{
    if (CP < GP) {
        const float d = GP - CP;
        if (d > 1.0f) {
            if (d > 12.0f)
                return CP + 24.0f - 1.0f / Advance;
            return CP + 1.0f / Delay;
        }
        return CP + (GP - CP) / Advance;
    }
    if (CP > GP) {
        const float d = CP - GP;
        if (d > 1.0f) {
            if (d > 12.0f)
                return CP - 24.0f + 1.0f / Delay;
            return CP - 1.0f / Advance;
        }
        return CP + (GP - CP) / Advance;
    }
    return CP;
}

// Drift with its last arguments and result kept: once the acrophase has
// come as close to the goal as float steps allow it stops moving, and from
// then on each minute asks the same question again. Arguments are compared
// bit for bit, so a signed zero or a NaN is never taken for another value.
struct DriftMemo
{
    std::uint32_t cp = 0, gp = 0, delay = 0, advance = 0;
    float result = 0;
    bool known = false;

    float operator()(float CP, float GP, float Delay, float Advance)
    {
        const std::uint32_t c = std::bit_cast<std::uint32_t>(CP),
                            g = std::bit_cast<std::uint32_t>(GP),
                            d = std::bit_cast<std::uint32_t>(Delay),
                            a = std::bit_cast<std::uint32_t>(Advance);
        if (!(known && c == cp && g == gp && d == delay && a == advance)) {
            cp = c;
            gp = g;
            delay = d;
            advance = a;
            result = Drift(CP, GP, Delay, Advance);
            known = true;
        }
        return result;
    }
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

// The circadian rhythm value at hour T for the acrophase CP.
inline float Rhythm(float T, float CP, float Beta, float P12)
{
    return static_cast<float>(std::cos(TwoPi * static_cast<double>(T - CP) / 24.0) +
                              static_cast<double>(Beta) *
                                  std::cos(FourPi * static_cast<double>(T - CP - P12) / 24.0));
}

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
        CancelRecalc();
        SetBaselineSleep();

        Delay = 1440;
        Advance = 2160;
        float SlpWkCyc = 0;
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
        Header.PhaseShift = m_app.SchedProperties.optPhaseShift;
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
        float RT = static_cast<float>(mp.Rc - 350);
        float RtP = RT;
        m_app.ui.progressShow("Calculating Model");
        progressShown = true;
        std::int32_t PairIndex = 0;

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

        float SIAwakening = 0, Si = 0, SIntensity = 0, S = 0, P = 0, T = 0, C = 0, pAmp = 0,
              PerfRhythm = 0, SQ = 1;
        double SInertia = 0;
        bool Frag = false;
        AdjustedCapacity = Rc;

        const std::int16_t *status = Status.data().data(); // element m - 1 is minute m
        const float *goal = PhaseRef.data().data();
        float *eff = Effectiveness.data().data();
        float *reservoir = Reservoir.data().data();
        float *acrophase = Acrophase.data().data();
        float *effLow = EffLowPct.data().data();
        float *intensity = SleepIntensity.data().data();
        std::int32_t nextProgress = static_cast<std::int32_t>(std::ceil(0.5 * MaxE / 100.0));
        double shownPct = 0;

        // The acrophase and the rhythm depend on the sleep pattern alone, not
        // on the reservoir, so without a trace they are worked out first, in
        // a pass of their own: there the cosines of one minute need not wait
        // for the reservoir of the minute before. Each minute's rhythm waits
        // in SleepIntensity until the main pass below reads it and writes the
        // minute's intensity over it. The pass keeps its own counters; the
        // main pass below moves the schedule's as always.
        const bool rhythmAhead = !(trace && trace->active());
        if (rhythmAhead) {
            float cp = CP, delay = Delay, advance = Advance, awake = AwakeMinutes;
            std::int32_t sleepRun = SleepRun, pairs = 0;
            DriftMemo drift;
            for (std::int32_t m = 1; m <= MaxE; ++m) {
                cp = drift(cp, goal[m - 1], delay, advance);
                acrophase[m - 1] = cp;
                intensity[m - 1] = Rhythm(static_cast<float>(m / 60.0), cp, Beta, P12);
                if ((status[m - 1] & Flag::Asleep) == 0) {
                    if (awake == 0) {
                        ++pairs;
                        if (sleepRun >= 60 &&
                            pairs <= static_cast<std::int32_t>(ShiftRates.size())) {
                            delay = ShiftRates[pairs - 1].Delay;
                            advance = ShiftRates[pairs - 1].Advance;
                        }
                    }
                    awake += 1;
                    sleepRun = 0;
                } else {
                    ++sleepRun;
                    awake = 0;
                }
            }
        }

        for (std::int32_t m = 1; m <= MaxE; ++m) {
            epoch = m;
            const float GP = goal[m - 1];
            const std::int16_t flags = status[m - 1];

            if (rhythmAhead) {
                CP = acrophase[m - 1];
                C = intensity[m - 1];
            } else {
                CP = Drift(CP, GP, Delay, Advance);
                T = static_cast<float>(m / 60.0);
                acrophase[m - 1] = CP;
                C = Rhythm(T, CP, Beta, P12);
            }
            pAmp = pAmpA + pAmpB * (Rc - RT) / Rc;
            PerfRhythm = pAmp * C;

            const bool asleep = (flags & Flag::Asleep) != 0;
            if (asleep) {
                if (K2 == 0)
                    throw RunError("Division by zero");
                AdjustedCapacity =
                    static_cast<float>(AdjustedCapacity + (1.0 - overK2(SlpWkCyc)) * K1 +
                                       (static_cast<double>(Rc) - AdjustedCapacity) * K3);
            }
            if (AdjustedCapacity > Rc)
                AdjustedCapacity = Rc;
            SlpWkCyc = absFAmp * (AdjustedCapacity - RT);
            SIntensity = Mesor - C * sAmp + SlpWkCyc;
            intensity[m - 1] = SIntensity;

            if (!asleep) {
                if (AwakeMinutes == 0) {
                    SIAwakening = SIntensity;
                    ++PairIndex;
                    // Only a wake after a confirmed sleep takes new rates; the
                    // index advances at every wake.
                    if (SleepRun >= 60 &&
                        PairIndex <= static_cast<std::int32_t>(ShiftRates.size())) {
                        Delay = ShiftRates[PairIndex - 1].Delay;
                        Advance = ShiftRates[PairIndex - 1].Advance;
                    }
                }
                AwakeMinutes += 1;
                SleepRun = 0;
                Frag = false;
                if (AwakeMinutes > 240) {
                    SInertia = 0;
                } else {
                    const float D = SIAwakening > 0 ? SIAwakening : 0.01f;
                    Si = static_cast<float>(std::exp(static_cast<double>(-AwakeMinutes * iTC / D)));
                    SInertia = -iMax * Si;
                }
                P = Kawake;
                S = 0;
            } else {
                ++SleepRun;
                AwakeMinutes = 0;
                // The first five minutes of a sleep run add nothing.
                Frag = SleepRun <= 5;
                P = 0;
                S = SIntensity;
            }
            if (S > sMax)
                S = sMax;
            SQ = envFactor[(flags & Flag::EnvMask) >> 2];

            RT = Frag ? RtP : S * SQ + RtP - P;
            if (RT < 0)
                RT = 0;
            if (RT > Rc)
                RT = Rc;
            RtP = RT;

            float effective;
            if (RT > 0) {
                const double base = static_cast<double>(RT / Rc * 100.0f + PerfRhythm) + SInertia;
                float e = static_cast<float>(base / 0.9677);
                effLow[m - 1] =
                    lowPercentile > 0
                        ? static_cast<float>(
                              (static_cast<double>(GetLow(RT) + PerfRhythm) + SInertia) / 0.9677)
                        : 0.0f;
                if (e < 0)
                    e = 0;
                if (e > 120)
                    e = 120;
                eff[m - 1] = e;
                effective = e;
            } else {
                eff[m - 1] = 0;
                effLow[m - 1] = 0;
                effective = 0;
            }
            reservoir[m - 1] = RT;

            if (!std::isfinite(CP + C + AdjustedCapacity + SIntensity + effective) ||
                !std::isfinite(SInertia))
                throw RunError("Overflow");

            // The bar shows the rounded percentage done, each value once:
            // nextProgress is the first minute that rounds to a higher one.
            if (m >= nextProgress) {
                const double pct = RoundHalfEven(m * 100.0 / MaxE);
                if (pct != shownPct) {
                    shownPct = pct;
                    m_app.ui.progressSet(static_cast<int>(pct));
                }
                nextProgress = static_cast<std::int32_t>(std::ceil((pct + 0.5) * MaxE / 100.0));
                if (nextProgress <= m)
                    nextProgress = m + 1;
            }

            if (trace && trace->active()) {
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
                Append(line, GeneralText(m - FirstMinute));
                Append(line, FormatDateTime(zulu, "MM/dd/yyyy HH:mm"));
                Append(line, FormatDateTime(local, "MM/dd/yyyy HH:mm"));
                Append(line, asleep ? "50" : "100");
                Append(line, GeneralText(eff[m - 1]));
                Append(line, GeneralText(sza));
                Append(line, GeneralText(light));
                Append(line, GeneralText(GP));
                Append(line, GeneralText(CP));
                Append(line, GeneralText(AdjustedCapacity));
                Append(line, Frag ? "1" : "0");
                Append(line, GeneralText(RtP));
                Append(line, GeneralText(RT));
                Append(line, GeneralText(T));
                Append(line, GeneralText(C));
                Append(line, GeneralText(pAmp));
                Append(line, GeneralText(PerfRhythm));
                Append(line, GeneralText(SlpWkCyc));
                Append(line, GeneralText(SIntensity));
                Append(line, GeneralText(SQ));
                Append(line, GeneralText(P));
                Append(line, GeneralText(S));
                Append(line, GeneralText(SIAwakening));
                Append(line, GeneralText(Si));
                Append(line, GeneralText(SInertia));
                Append(line, GeneralText(Advance));
                line += GeneralText(Delay);
                trace->writeLine();
            }
        }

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
