// The observer's geometry: a site on the WGS84 ellipsoid, its place and motion in the true
// equator and equinox of date, and the hour angle, altitude and azimuth of a direction seen from
// it.
//
// Conventions shared by every function here:
// - angles in radians: geodetic latitude (north positive), longitude east positive, hour angle
//   west positive (-pi .. pi), azimuth from the north through the east (0 .. 2 pi);
// - heights in metres above the ellipsoid, positions in AU (149597870700 m), velocities in AU
//   per day of UT1 (the rotation's own day: it differs from a day of TT by the length-of-day
//   excess, some 1e-8);
// - the Earth's orientation is equinox based: the caller gives the Greenwich apparent sidereal
//   time (GAST, the turn from the true equator and equinox of date to the terrestrial
//   intermediate frame) or the local one, GAST plus the east longitude;
// - polar motion, when given, carries the ITRS to the terrestrial intermediate frame by the
//   IERS matrix W = R3(-s') R2(x_p) R1(y_p) (IERS Conventions 2010, eq. 5.3), x_p and y_p the
//   pole's coordinates of the IERS bulletins turned into radians; a null PolarMotion leaves it
//   out (the ITRS pole taken for the celestial intermediate pole, up to 0.5" off);
// - a function that checks its inputs returns true on failure, with the reason in qarn_error
//   (reportFailure), and then writes nothing.
#ifndef QARN_PLACES_OBSERVER_H
#define QARN_PLACES_OBSERVER_H

namespace qarn {

// The WGS84 ellipsoid (NIMA TR8350.2): equatorial radius (m) and flattening; the AU (m).
constexpr double kWgs84EquatorialRadius = 6378137.0;
constexpr double kWgs84Flattening = 1.0 / 298.257223563;
constexpr double kAstronomicalUnitMetres = 149597870700.0;

// The Earth's rotation rate, 1.00273781191135448 turns per day of UT1 (the rate of the Earth
// rotation angle, IERS Conventions 2010 eq. 5.15), in radians per day.
constexpr double kEarthRotationRate = 1.00273781191135448 * 6.283185307179586;

// A site on the WGS84 ellipsoid.
struct Site {
    double latitude;   // geodetic (rad)
    double longitude;  // east (rad)
    double height;     // above the ellipsoid (m)
    double itrs[3];    // geocentric position (AU), ITRS
};

// Make a site from its geodetic latitude (-pi/2 .. pi/2), east longitude (-2 pi .. 2 pi) and
// height (-12 km .. 1e8 m, from the deepest ground to well beyond the geostationary orbit).
// Returns true on failure (a value outside those ranges or not finite), site untouched.
bool makeSite(double latitude, double longitude, double height, Site& site);

// The geocentric position in the ITRS (AU) of geodetic latitude, east longitude and height on the
// WGS84 ellipsoid; no checks.
void geodeticToGeocentric(double latitude, double longitude, double height, double* itrs);

// The pole's position (rad) and the TIO locator s' (rad) of a date.
struct PolarMotion {
    double xp, yp;
    double sPrime;
};

// The TIO locator s' = -47 uas t (t in Julian centuries of TT from J2000; IERS Conventions 2010
// eq. 5.13) at TT t0 + t1, radians.
double tioLocator(double t0, double t1);

// Check a polar motion: finite values, |x_p|, |y_p| and |s'| within 1 arcminute (the pole
// wanders within 1"; larger values are arcseconds or degrees given for radians).  Returns true
// on failure.
bool checkPolarMotion(const PolarMotion& polar);

// The matrix W = R3(-s') R2(x_p) R1(y_p) from the ITRS to the terrestrial intermediate frame.
void polarMotionMatrix(const PolarMotion& polar, double W[3][3]);

// The site's geocentric state in the true equator and equinox of date: position R3(-GAST) W r
// (AU) and velocity omega x position (AU/day), omega the rotation rate above about the pole of
// date.  siderealTime is GAST (rad); polar may be null.  Returns true on failure (a non-finite
// sidereal time or a polar motion that checkPolarMotion refuses), state untouched.
bool siteStateOfDate(const Site& site, double siderealTime, const PolarMotion* polar, double* state);

// Azimuth (0 .. 2 pi) and altitude from hour angle and declination at a latitude, and back (hour
// angle -pi .. pi): the rotation of the sphere about the east-west axis.  No checks.
void horizontalOfHourAngle(double hourAngle, double declination, double latitude, double& azimuth,
                           double& altitude);
void hourAngleOfHorizontal(double azimuth, double altitude, double latitude, double& hourAngle,
                           double& declination);

// The turn from the true equator and equinox of date to a site's local equator (x to the
// meridian, y to the east, z to the pole; the ITRS pole and the site's meridian when polar motion
// is given), with the site's latitude.
struct LocalFrame {
    double turn[3][3];
    double sinLatitude, cosLatitude;
    double latitude;
};

// Make the local frame of the local apparent sidereal time (GAST + east longitude, rad), the
// geodetic latitude and, with polar motion, the east longitude too.  Returns true on failure
// (a value outside makeSite's ranges or not finite, a refused polar motion), frame untouched.
bool makeLocalFrame(double localSiderealTime, double latitude, double longitude, const PolarMotion* polar,
                    LocalFrame& frame);

// Where a direction is seen from the site.
struct HorizontalPlace {
    double hourAngle;    // -pi .. pi, west positive
    double declination;  // from the local equator
    double azimuth;      // 0 .. 2 pi, from the north through the east
    double altitude;     // above the horizon of the ellipsoid's normal (geometric: no refraction)
};

// The hour angle, declination, azimuth and altitude of a direction (any length but zero) in the
// true equator and equinox of date, topocentric and apparent.
void horizontalOfDirection(const LocalFrame& frame, const double* direction, HorizontalPlace& place);

// The unit vector in the true equator and equinox of date of an azimuth and an altitude.
void directionOfHorizontal(const LocalFrame& frame, double azimuth, double altitude, double* direction);

}  // namespace qarn

#endif
