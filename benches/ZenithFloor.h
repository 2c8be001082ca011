#pragma once

// The floor of the zenith formula: only the trigonometric calls it has to
// make (four sines, a tangent, an arc tangent, an arc sine, two sine-cosine
// pairs, a cosine and an arc cosine), at the very arguments the formula
// gives them, each call waiting for the results the formula's next step
// needs (a multiplication by zero ties them, as the formula's own
// arithmetic does). The formula's steps are worked out once, beforehand.
// The zenith and light/dark benchmarks report their calls against it.

#include <cmath>

namespace quav::bench {

struct TrigArguments
{
    double g, g2, L, tanL, sinL, lat, omega, delta, H, cosz;
};

// The arguments of one call: a UTC date, the seconds of its day and a place
// in degrees.
inline TrigArguments ZenithArguments(int year, int month, int day, double seconds, double lat,
                                     double lon)
{
    const double rad = 0.017453292519943295, deg = 57.29577951308232;
    const double y = year, m = month;
    const double D = 367 * y - std::trunc(1.75 * (std::trunc((m + 9) * (1.0 / 12)) + y)) +
                     std::trunc(275 * m * (1.0 / 9)) + day;
    const double T = (D + seconds / 86400 - 730531.5) * (1.0 / 36525);
    const double T0 = (D - 730531.5) * (1.0 / 36525);
    TrigArguments a{};
    double g = std::fmod(357.528 + 35999.05 * T, 360.0);
    if (g < 0)
        g += 360;
    a.g = g * rad;
    a.g2 = 2 * g * rad;
    double L =
        std::fmod(280.46 + 36000.772 * T + 1.916 * std::sin(a.g) + 0.02 * std::sin(a.g2), 360.0);
    if (L < 0)
        L += 360;
    a.L = L * rad;
    a.tanL = 0.91747 * std::tan(a.L);
    a.sinL = 0.3978 * std::sin(a.L);
    double ra = std::atan(a.tanL) * deg;
    if (ra < 0)
        ra += 360;
    const int qL = static_cast<int>(L / 90) + 1;
    const int qa = static_cast<int>(ra / 90) + 1;
    ra += 90.0 * (qL - qa);
    a.delta = std::asin(a.sinL);
    a.lat = lat * rad;
    double gmst = std::fmod(6.69737456 + 2400.051336 * T0 + 0.0000258622 * T0 * T0 +
                                (seconds / 3600) * 1.002737909,
                            24.0);
    if (gmst < 0)
        gmst += 24;
    double omega = std::fmod(125.04452 - 1934.13626 * T + 0.002071 * T * T, 360.0);
    if (omega < 0)
        omega += 360;
    a.omega = omega * rad;
    const double gast = gmst - 0.00029 * std::sin(a.omega);
    a.H = ((gast - ra / 15) * 15 + lon) * rad;
    a.cosz =
        std::sin(a.lat) * std::sin(a.delta) + std::cos(a.lat) * std::cos(a.delta) * std::cos(a.H);
    return a;
}

// The calls of one minute; WithLatitude adds the latitude's sine and cosine,
// which the library works out only when the latitude changes.
template <bool WithLatitude = true> inline double TrigOfOneMinute(const TrigArguments &a)
{
    const double sg = std::sin(a.g), sg2 = std::sin(a.g2);
    const double afterL = 0.0 * (sg + sg2);
    const double t = std::tan(a.L + afterL), sL = std::sin(a.L + afterL);
    const double ra = std::atan(a.tanL + 0.0 * t), dec = std::asin(a.sinL + 0.0 * sL);
    const double so = std::sin(a.omega);
    double sl = 0, cl = 0;
    if constexpr (WithLatitude) {
        sl = std::sin(a.lat);
        cl = std::cos(a.lat);
    }
    const double afterDelta = 0.0 * dec;
    const double sd = std::sin(a.delta + afterDelta), cd = std::cos(a.delta + afterDelta);
    const double ch = std::cos(a.H + 0.0 * (ra + so));
    return std::acos(a.cosz + 0.0 * (sl * sd + cl * cd * ch));
}

} // namespace quav::bench
