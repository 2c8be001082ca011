/*
 * Computes distances, courses and points along a great circle between two route points. Distance
 * comes first: it converts the points to radians and leaves LastDistance, which InitialCourse uses
 * to recognise coincident points. RouteFromPoints then gathers the course and its sines and
 * cosines once, and PointAlong uses them for each arc length. Failed steps travel as NaN until
 * PointAlong turns them into false.
 */
#include "core/GreatCircles.h"

#include <cmath>
#include <limits>

namespace quav {

namespace {
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
}

double GreatCircles::ArcSin(double x)
{
    // Rounding can carry the haversine term a hair past 1 for antipodal
    // points; anything further out is a genuine failure.
    if (x > 1 && x < 1 + 1e-12)
        x = 1;
    if (x < -1 && x > -1 - 1e-12)
        x = -1;
    // Written as a negation so that a NaN input fails the test as well.
    if (!(x >= -1 && x <= 1))
        return NaN;
    // The half-angle form needs only an arc tangent and has no division by zero at the ends: x = 1
    // gives 2 * atan(1), a quarter turn.
    return 2 * std::atan(x / (1 + std::sqrt(1 - x * x)));
}

double GreatCircles::ArcTan2(double y, double x)
{
    // Divides by the larger of the two, so the quotient stays within -1 to 1. For y = 1, x = -2 it
    // is atan(-0.5) + Pi, about 2.678.
    if (std::fabs(x) > std::fabs(y)) {
        if (x > 0)
            return std::atan(y / x);
        if (y >= 0)
            return std::atan(y / x) + Pi;
        return std::atan(y / x) - Pi;
    }
    if (y == 0)
        return NaN; // both zero: no direction
    const double sign = y > 0 ? 1.0 : -1.0;
    return sign * HalfPi - std::atan(x / y);
}

double GreatCircles::FMod(double y, double x)
{
    // The floor gives the result the sign of x, unlike std::fmod: FMod(-1, 3) is 2.
    return y - x * std::floor(y / x);
}

double GreatCircles::NormalizeCourse(double tc)
{
    // Due north comes out as TwoPi, not 0.
    return TwoPi - FMod(TwoPi - tc, TwoPi);
}

double GreatCircles::NormalizeLongitude(double lon)
{
    return FMod(lon + Pi, TwoPi) - Pi;
}

void GreatCircles::PointsToRadians()
{
    Lat1Rad = DegToRad(Lat1);
    Lat2Rad = DegToRad(Lat2);
    Lon1Rad = -DegToRad(Lon1);
    Lon2Rad = -DegToRad(Lon2);
}

double GreatCircles::Distance()
{
    PointsToRadians();
    const double a = std::sin((Lat1Rad - Lat2Rad) / 2);
    const double b = std::sin((Lon1Rad - Lon2Rad) / 2);
    const double h = a * a + std::cos(Lat1Rad) * std::cos(Lat2Rad) * b * b;
    LastDistance = 2 * ArcSin(std::sqrt(h));
    return LastDistance;
}

double GreatCircles::InitialCourse() const
{
    // Relies on Distance having run for the present points; a stale LastDistance would misjudge
    // them.
    if (LastDistance < 1e-16)
        return 0;
    if (std::fabs(std::cos(Lat1Rad)) < 1e-16)
        return (3 - std::sin(Lat1Rad)) * Pi / 2;
    const double y = std::sin(Lon1Rad - Lon2Rad) * std::cos(Lat2Rad);
    const double x = std::cos(Lat1Rad) * std::sin(Lat2Rad) -
                     std::sin(Lat1Rad) * std::cos(Lat2Rad) * std::cos(Lon1Rad - Lon2Rad);
    return NormalizeCourse(ArcTan2(y, x));
}

GreatCircles::Route GreatCircles::RouteFromPoints()
{
    PointsToRadians();
    Route r;
    r.lat1Rad = Lat1Rad;
    r.lon1Rad = Lon1Rad;
    r.course = InitialCourse();
    r.sinLat1 = std::sin(Lat1Rad);
    r.cosLat1 = std::cos(Lat1Rad);
    r.sinCourse = std::sin(r.course);
    r.cosCourse = std::cos(r.course);
    return r;
}

bool GreatCircles::PointAlong(double d, double &latOut, double &lonOut)
{
    return PointAlong(RouteFromPoints(), d, latOut, lonOut);
}

bool GreatCircles::PointAlong(const Route &r, double d, double &latOut, double &lonOut)
{
    if (!std::isfinite(r.course))
        return false;
    const double sinD = std::sin(d);
    const double cosD = std::cos(d);
    const double lat = ArcSin(sinD * r.cosLat1 * r.cosCourse + cosD * r.sinLat1);
    if (!std::isfinite(lat))
        return false;
    const double dlon = ArcTan2(sinD * r.sinCourse * r.cosLat1, cosD - r.sinLat1 * std::sin(lat));
    if (!std::isfinite(dlon))
        return false;
    // Longitudes are west-positive here, so an eastward step is subtracted; the sign turns back on
    // output.
    const double lon = NormalizeLongitude(r.lon1Rad - dlon);
    // The outputs are written only once every step has succeeded, so a false return leaves them
    // untouched.
    latOut = RadToDeg(lat);
    lonOut = -RadToDeg(lon);
    return true;
}

} // namespace quav
