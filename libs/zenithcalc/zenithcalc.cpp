// The solar zenith angle from low-precision solar coordinates: mean anomaly,
// ecliptic longitude with a two-term equation of centre, fixed obliquity
// factors, and Greenwich sidereal time with a one-term equation of the
// equinoxes. No state: every call depends on its arguments alone.

#include <cmath>
#include <limits>

namespace {

constexpr double DegToRad = 0.017453292519943295;
constexpr double RadToDeg = 57.29577951308232;

// The angle reductions below give exactly what repeated additions or
// subtractions of the period would give (each such step is exact in binary
// floating point), but in constant time, so far-off dates cannot stall a call.

// "while x < 0 add p; then while x >= p subtract p"
double reduceLowFirst(double x, double p)
{
    if (x < 0) {
        double r = -std::fmod(-x, p);
        if (r < 0)
            r += p; // may round up to p itself for a tiny negative x
        if (r >= p)
            r -= p;
        return r;
    }
    if (x >= p)
        return std::fmod(x, p);
    return x;
}

// "while x >= p subtract p; then while x < 0 add p"
double reduceHighFirst(double x, double p)
{
    if (x >= p)
        return std::fmod(x, p);
    if (x < 0) {
        const double r = -std::fmod(-x, p);
        return r < 0 ? r + p : r; // a tiny negative x ends at p itself
    }
    return x;
}

// "while x > p subtract p (p itself stays); then while x < 0 add p"
double reduceStrict(double x, double p)
{
    if (x > p) {
        const double r = std::fmod(x, p);
        return r == 0 ? p : r;
    }
    if (x < 0) {
        const double r = -std::fmod(-x, p);
        return r < 0 ? r + p : r;
    }
    return x;
}

} // namespace

extern "C" __attribute__((visibility("default"))) double COMPUTESZA(int year, int month, int day, double seconds,
                                                                    double latitude, double longitude)
{
    if (!std::isfinite(seconds) || !std::isfinite(latitude) || !std::isfinite(longitude))
        return std::numeric_limits<double>::quiet_NaN();

    const double y = year;
    const double m = month;
    const double d = day;

    // Day number (no century correction).
    const double D = 367.0 * y - std::trunc(1.75 * (std::trunc((m + 9.0) * (1.0 / 12.0)) + y))
                     + std::trunc(275.0 * m * (1.0 / 9.0)) + d;

    // Julian centuries from J2000.0, for the moment and for the start of the day.
    const double T = (D + seconds / 86400.0 - 730531.5) * (1.0 / 36525.0);
    const double T0 = (D - 730531.5) * (1.0 / 36525.0);

    // Mean anomaly and ecliptic longitude, degrees.
    const double g = reduceLowFirst(357.528 + 35999.05 * T, 360.0);
    const double L = reduceLowFirst(280.46 + 36000.772 * T + 1.916 * std::sin(g * DegToRad)
                                        + 0.02 * std::sin(2.0 * g * DegToRad),
                                    360.0);

    // Right ascension, brought into the quadrant of L.
    const int qL = static_cast<int>(std::trunc(L * (1.0 / 90.0))) + 1;
    double a = std::atan(0.91747 * std::tan(L * DegToRad)) * RadToDeg;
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

    // Declination, radians.
    const double delta = std::asin(0.3978 * std::sin(L * DegToRad));

    // Greenwich mean sidereal time, hours.
    const double gmst = reduceStrict(6.69737456 + 2400.051336 * T0 + 0.0000258622 * T0 * T0
                                         + (seconds / 3600.0) * 1.002737909,
                                     24.0);

    // Longitude of the Moon's ascending node and the apparent sidereal time.
    const double omega = reduceHighFirst(125.04452 - 1934.13626 * T + 0.002071 * T * T, 360.0);
    const double gast = gmst - 0.00029 * std::sin(omega * DegToRad);

    // Local hour angle, degrees (not reduced).
    const double H = (gast - a * (1.0 / 15.0)) * 15.0 + longitude;

    double cosz = std::sin(latitude * DegToRad) * std::sin(delta)
                  + std::cos(latitude * DegToRad) * std::cos(delta) * std::cos(H * DegToRad);
    // Rounding can carry the cosine just past +-1 with the sun at the zenith
    // or the nadir; the angle is then 0 or 180.
    if (cosz > 1.0)
        cosz = 1.0;
    else if (cosz < -1.0)
        cosz = -1.0;
    return std::acos(cosz) * RadToDeg;
}
