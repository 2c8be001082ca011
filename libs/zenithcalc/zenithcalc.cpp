// The solar zenith angle from low-precision solar coordinates: mean anomaly,
// ecliptic longitude with a two-term equation of centre, fixed obliquity
// factors, and Greenwich sidereal time with a one-term equation of the
// equinoxes. Every result depends on the call's arguments alone. A thread
// keeps what its last calls had in common, because a light/dark pass asks
// for minute after minute of one day at one place: the latitude's sine and
// cosine, the day's own terms, and the whole turns its angle reductions took
// off. Each kept value is exactly what the call would work out again.

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr double DegToRad = 0.017453292519943295;
constexpr double RadToDeg = 57.29577951308232;

// The angle reductions below give exactly what repeated additions or
// subtractions of the period would give (each such step is exact in binary
// floating point), but in constant time, so far-off dates cannot stall a call.

// The remainder of y / p for y >= 0, exactly as fmod gives it. p is 360 or
// 24, both multiples of 8: for y below 2^52 the product q x p of a whole
// quotient q is exact, and so is y - q x p (a multiple of y's last place,
// smaller than y). The quotient from the rounded reciprocal can be one off
// near a whole number; one correction step, also exact, puts that right.
// Larger values, which no date of this world produces, are left to fmod.
inline double remainderOf(double y, double p, double reciprocal)
{
    if (y < p)
        return y;
    if (!(y < 0x1p52))
        return std::fmod(y, p);
    const double q =
        static_cast<double>(static_cast<long long>(y * reciprocal)); // the floor, y > 0
    double r = y - q * p;
    if (r < 0)
        r += p;
    else if (r >= p)
        r -= p;
    return r;
}

// The same remainder, first tried against the whole turns `turns` (a
// multiple of p below 2^52 + p) that the last reduction of this angle took
// off: minute after minute an angle mostly stays within one turn. When
// y - turns lands in [0, p) it is that remainder exactly: the difference of
// y and a multiple of 8 not above it is a multiple of y's last place no
// larger than y, so no rounding happens, and a result below zero or at or
// above p can only come from a difference that is so too. Otherwise the
// remainder is worked out in full and its whole turns are kept (y - r is a
// whole multiple of p below 2^52, so exact).
inline double remainderFrom(double y, double p, double reciprocal, double &turns)
{
    const double r = y - turns;
    if (r >= 0 && r < p)
        return r;
    const double m = remainderOf(y, p, reciprocal);
    turns = y < 0x1p52 ? y - m : 0;
    return m;
}

// "while x < 0 add p; then while x >= p subtract p"
inline double reduceLowFirst(double x, double p, double &turns)
{
    if (x < 0) {
        double r = -remainderFrom(-x, p, 1.0 / p, turns);
        if (r < 0)
            r += p; // may round up to p itself for a tiny negative x
        if (r >= p)
            r -= p;
        return r;
    }
    if (x >= p)
        return remainderFrom(x, p, 1.0 / p, turns);
    return x;
}

// "while x >= p subtract p; then while x < 0 add p"
inline double reduceHighFirst(double x, double p, double &turns)
{
    if (x >= p)
        return remainderFrom(x, p, 1.0 / p, turns);
    if (x < 0) {
        const double r = -remainderFrom(-x, p, 1.0 / p, turns);
        return r < 0 ? r + p : r; // a tiny negative x ends at p itself
    }
    return x;
}

// "while x > p subtract p (p itself stays); then while x < 0 add p"
inline double reduceStrict(double x, double p, double &turns)
{
    if (x > p) {
        const double r = remainderFrom(x, p, 1.0 / p, turns);
        return r == 0 ? p : r;
    }
    if (x < 0) {
        const double r = -remainderFrom(-x, p, 1.0 / p, turns);
        return r < 0 ? r + p : r;
    }
    return x;
}

// The quadrant of the right ascension, trunc(a / 90) + 1 for a in [0, 360],
// by comparisons instead of a division: a correctly rounded quotient only
// grows with a, reaches k at a = 90k exactly, and stays below k for the
// largest double under 90k (checked below), so it is at least k from 90k on
// and below k under it.
constexpr double below(double x)
{
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) - 1);
}
static_assert(below(90.0) / 90.0 < 1.0 && below(180.0) / 90.0 < 2.0 && below(270.0) / 90.0 < 3.0 &&
              below(360.0) / 90.0 < 4.0);
static_assert(90.0 / 90.0 == 1.0 && 180.0 / 90.0 == 2.0 && 270.0 / 90.0 == 3.0 &&
              360.0 / 90.0 == 4.0);

inline int quadrantOf(double a)
{
    return 1 + (a >= 90.0) + (a >= 180.0) + (a >= 270.0) + (a >= 360.0);
}

// What a thread keeps between calls.
struct ThreadMemory
{
    // The last latitude (compared bit for bit) with its sine and cosine.
    std::uint64_t latitudeBits = 0;
    bool latitudeKnown = false;
    double sinLat = 0;
    double cosLat = 0;

    // The last date with its day number, its Julian centuries at the start
    // of the day and the part of the mean sidereal time that depends on the
    // day alone (the formula adds it up first).
    int year = 0;
    int month = 0;
    int day = 0;
    bool dayKnown = false;
    double D = 0;
    double T0 = 0;
    double gmstOfDay = 0;

    // The whole turns each angle reduction took off last time.
    double gTurns = 0;
    double omegaTurns = 0;
    double gmstTurns = 0;
    double LTurns = 0;
};

thread_local ThreadMemory memory;

} // namespace

extern "C" __attribute__((visibility("default"))) double
COMPUTESZA(int year, int month, int day, double seconds, double latitude, double longitude)
{
    // x - x is 0 for a finite x and NaN for an infinite or NaN one: one
    // comparison for the three arguments.
    if ((seconds - seconds) + (latitude - latitude) + (longitude - longitude) != 0)
        return std::numeric_limits<double>::quiet_NaN();

    // The divisions take long and need nothing the thread keeps: they go
    // ahead while its memory is looked up.
    const double dayFraction = seconds / 86400.0;
    const double siderealHours = (seconds / 3600.0) * 1.002737909;

    // The thread's memory is found once: the empty asm hides where the
    // address came from, so the compiler keeps it in a register instead of
    // looking it up again after every library call.
    ThreadMemory *keptAt = &memory;
    asm("" : "+r"(keptAt));
    ThreadMemory &kept = *keptAt;

    if (!kept.dayKnown || kept.year != year || kept.month != month || kept.day != day) {
        const double y = year;
        const double m = month;
        const double d = day;
        // Day number (no century correction).
        kept.D = 367.0 * y - std::trunc(1.75 * (std::trunc((m + 9.0) * (1.0 / 12.0)) + y)) +
                 std::trunc(275.0 * m * (1.0 / 9.0)) + d;
        // Julian centuries from J2000.0 to the start of the day.
        kept.T0 = (kept.D - 730531.5) * (1.0 / 36525.0);
        kept.gmstOfDay = 6.69737456 + 2400.051336 * kept.T0 + 0.0000258622 * kept.T0 * kept.T0;
        kept.year = year;
        kept.month = month;
        kept.day = day;
        kept.dayKnown = true;
    }
    const std::uint64_t latitudeBits = std::bit_cast<std::uint64_t>(latitude);
    if (!kept.latitudeKnown || kept.latitudeBits != latitudeBits) {
        kept.sinLat = std::sin(latitude * DegToRad);
        kept.cosLat = std::cos(latitude * DegToRad);
        kept.latitudeBits = latitudeBits;
        kept.latitudeKnown = true;
    }

    // Julian centuries from J2000.0 for the moment.
    const double T = (kept.D + dayFraction - 730531.5) * (1.0 / 36525.0);

    // The steps that do not wait for the sun's longitude come first in each
    // stage, so that the processor works on them while the long chain from
    // the mean anomaly to the hour angle waits for its results. Every value
    // is the same as in the formula's own order.

    // Mean anomaly, degrees; the Moon's ascending node, degrees.
    const double g = reduceLowFirst(357.528 + 35999.05 * T, 360.0, kept.gTurns);
    const double omega =
        reduceHighFirst(125.04452 - 1934.13626 * T + 0.002071 * T * T, 360.0, kept.omegaTurns);
    const double sinG = std::sin(g * DegToRad);
    const double sin2G = std::sin(2.0 * g * DegToRad);
    const double sinOmega = std::sin(omega * DegToRad);

    // Greenwich mean sidereal time, hours, and the apparent sidereal time.
    const double gmst = reduceStrict(kept.gmstOfDay + siderealHours, 24.0, kept.gmstTurns);
    const double gast = gmst - 0.00029 * sinOmega;

    // Ecliptic longitude, degrees.
    const double L =
        reduceLowFirst(280.46 + 36000.772 * T + 1.916 * sinG + 0.02 * sin2G, 360.0, kept.LTurns);

    // Right ascension, brought into the quadrant of L, and the declination
    // (radians). L is in [0, 360), so the conversion truncates as trunc does.
    const double tanL = std::tan(L * DegToRad);
    const double sinL = std::sin(L * DegToRad);
    const int qL = static_cast<int>(L * (1.0 / 90.0)) + 1;
    double a = std::atan(0.91747 * tanL) * RadToDeg;
    const double delta = std::asin(0.3978 * sinL);
    if (a < 0)
        a += 360.0;
    int qa = quadrantOf(a);
    while (qa > qL) {
        a -= 90.0;
        --qa;
    }
    while (qa < qL) {
        a += 90.0;
        ++qa;
    }

    // Local hour angle, degrees (not reduced).
    const double H = (gast - a * (1.0 / 15.0)) * 15.0 + longitude;

    // The latitude's sine and cosine are read from the thread's memory here,
    // where they are needed, rather than held across all the calls above.
    double cosz =
        kept.sinLat * std::sin(delta) + kept.cosLat * std::cos(delta) * std::cos(H * DegToRad);
    // Rounding can carry the cosine just past +-1 with the sun at the zenith
    // or the nadir; the angle is then 0 or 180.
    if (cosz > 1.0)
        cosz = 1.0;
    else if (cosz < -1.0)
        cosz = -1.0;
    return std::acos(cosz) * RadToDeg;
}
