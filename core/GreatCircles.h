#pragma once

// Great-circle arithmetic for the position track: the distance between two
// route points and the point a given arc along the route from the first.
// Longitudes are east-positive in degrees outside and west-positive inside
// (the sign convention of the course formulas). Pi is the 14-decimal value the
// stored tracks were computed with, not the full double value.
//
// A step whose arc sine or course argument is out of range gives NaN; the
// caller treats a non-finite result as a failed step.

namespace quav {

class GreatCircles
{
public:
    static constexpr double Pi = 3.14159265358979;
    static constexpr double TwoPi = 6.28318530717958;
    static constexpr double HalfPi = 1.570796326794895;

    // Route points in degrees, east-positive longitudes.
    double Lat1 = 0, Lon1 = 0, Lat2 = 0, Lon2 = 0;
    // Radian forms set by PointsToRadians (longitudes negated).
    double Lat1Rad = 0, Lon1Rad = 0, Lat2Rad = 0, Lon2Rad = 0;
    // The last result of Distance, radians of arc.
    double LastDistance = 0;

    static double DegToRad(double x) { return x / 180 * Pi; }
    static double RadToDeg(double x) { return x / Pi * 180; }
    static double ArcSin(double x);
    static double ArcTan2(double y, double x);
    static double FMod(double y, double x);
    static double NormalizeCourse(double tc);
    static double NormalizeLongitude(double lon);

    void PointsToRadians();
    // Distance between the route points in radians of arc; kept in LastDistance.
    double Distance();
    // True course at point 1 towards point 2, in (0, 2 pi]; 0 for coincident
    // points (judged by LastDistance).
    double InitialCourse() const;
    // The point d radians of arc from point 1 towards point 2, in degrees
    // (east-positive longitude). False when a step failed.
    bool PointAlong(double d, double &lat, double &lon);

    // What PointAlong works out from the route points alone (after Distance
    // has judged them), kept for many points along one route: a track asks
    // for a point every minute of a leg.
    struct Route
    {
        double lat1Rad = 0, lon1Rad = 0, course = 0;
        double sinLat1 = 0, cosLat1 = 0, sinCourse = 0, cosCourse = 0;
    };
    Route RouteFromPoints();
    // PointAlong on a route from RouteFromPoints: the same result, bit for bit.
    static bool PointAlong(const Route &route, double d, double &lat, double &lon);
};

} // namespace quav
