// The solar zenith angle from low-precision solar coordinates: mean anomaly,
// ecliptic longitude with a two-term equation of centre, fixed obliquity
// factors, and Greenwich sidereal time with a one-term equation of the
// equinoxes. Every call depends on its arguments alone; the one thing kept
// between calls is a thread's last latitude with its sine and cosine.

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

// "while x < 0 add p; then while x >= p subtract p"
inline double reduceLowFirst(double x, double p)
{
    if (x < 0) {
        double r = -remainderOf(-x, p, 1.0 / p);
        if (r < 0)
            r += p; // may round up to p itself for a tiny negative x
        if (r >= p)
            r -= p;
        return r;
    }
    if (x >= p)
        return remainderOf(x, p, 1.0 / p);
    return x;
}

// "while x >= p subtract p; then while x < 0 add p"
inline double reduceHighFirst(double x, double p)
{
    if (x >= p)
        return remainderOf(x, p, 1.0 / p);
    if (x < 0) {
        const double r = -remainderOf(-x, p, 1.0 / p);
        return r < 0 ? r + p : r; // a tiny negative x ends at p itself
    }
    return x;
}

// "while x > p subtract p (p itself stays); then while x < 0 add p"
inline double reduceStrict(double x, double p)
{
    if (x > p) {
        const double r = remainderOf(x, p, 1.0 / p);
        return r == 0 ? p : r;
    }
    if (x < 0) {
        const double r = -remainderOf(-x, p, 1.0 / p);
        return r < 0 ? r + p : r;
    }
    return x;
}

// The sine and cosine of the observer's latitude. A light/dark pass asks
// for minute after minute at one place, so a thread keeps its last latitude
// (compared bit for bit) and the two values computed for it.
struct LatitudeTrig
{
    std::uint64_t bits = 0;
    bool known = false;
    double sinLat = 0;
    double cosLat = 0;
};

inline const LatitudeTrig &latitudeTrig(double latitude)
{
    thread_local LatitudeTrig last;
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(latitude);
    if (!last.known || last.bits != bits) {
        last.sinLat = std::sin(latitude * DegToRad);
        last.cosLat = std::cos(latitude * DegToRad);
        last.bits = bits;
        last.known = true;
    }
    return last;
}

} // namespace

extern "C" __attribute__((visibility("default"))) double
COMPUTESZA(int year, int month, int day, double seconds, double latitude, double longitude)
{
    if (!std::isfinite(seconds) || !std::isfinite(latitude) || !std::isfinite(longitude))
        return std::numeric_limits<double>::quiet_NaN();

    const double y = year;
    const double m = month;
    const double d = day;

    // Day number (no century correction).
    const double D = 367.0 * y - std::trunc(1.75 * (std::trunc((m + 9.0) * (1.0 / 12.0)) + y)) +
                     std::trunc(275.0 * m * (1.0 / 9.0)) + d;

    // Julian centuries from J2000.0, for the moment and for the start of the day.
    const double T = (D + seconds / 86400.0 - 730531.5) * (1.0 / 36525.0);
    const double T0 = (D - 730531.5) * (1.0 / 36525.0);

    // The steps that do not wait for the sun's longitude come first in each
    // stage, so that the processor works on them while the long chain from
    // the mean anomaly to the hour angle waits for its results. Every value
    // is the same as in the formula's own order.

    // Mean anomaly, degrees; the Moon's ascending node, degrees; the
    // observer's latitude.
    const double g = reduceLowFirst(357.528 + 35999.05 * T, 360.0);
    const double omega = reduceHighFirst(125.04452 - 1934.13626 * T + 0.002071 * T * T, 360.0);
    const double sinG = std::sin(g * DegToRad);
    const double sin2G = std::sin(2.0 * g * DegToRad);
    const double sinOmega = std::sin(omega * DegToRad);
    const LatitudeTrig &place = latitudeTrig(latitude);
    const double sinLat = place.sinLat;
    const double cosLat = place.cosLat;

    // Greenwich mean sidereal time, hours, and the apparent sidereal time.
    const double gmst = reduceStrict(6.69737456 + 2400.051336 * T0 + 0.0000258622 * T0 * T0 +
                                         (seconds / 3600.0) * 1.002737909,
                                     24.0);
    const double gast = gmst - 0.00029 * sinOmega;

    // Ecliptic longitude, degrees.
    const double L = reduceLowFirst(280.46 + 36000.772 * T + 1.916 * sinG + 0.02 * sin2G, 360.0);

    // Right ascension, brought into the quadrant of L, and the declination
    // (radians).
    const double tanL = std::tan(L * DegToRad);
    const double sinL = std::sin(L * DegToRad);
    const int qL = static_cast<int>(std::trunc(L * (1.0 / 90.0))) + 1;
    double a = std::atan(0.91747 * tanL) * RadToDeg;
    const double delta = std::asin(0.3978 * sinL);
    if (a < 0)
        a += 360.0;
    int qa = static_cast<int>(std::trunc(a / 90.0)) + 1;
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

    double cosz = sinLat * std::sin(delta) + cosLat * std::cos(delta) * std::cos(H * DegToRad);
    // Rounding can carry the cosine just past +-1 with the sun at the zenith
    // or the nadir; the angle is then 0 or 180.
    if (cosz > 1.0)
        cosz = 1.0;
    else if (cosz < -1.0)
        cosz = -1.0;
    return std::acos(cosz) * RadToDeg;
}
