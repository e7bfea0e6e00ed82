// The observer's geometry: the WGS84 site, its state in the true equator and equinox of date
// (equinox-based Earth orientation with the IERS polar motion), and hour angle, altitude and
// azimuth.  References: NIMA TR8350.2 (WGS84); IERS Conventions (2010), chapter 5.
#include "places/observer.h"

#include <cmath>
#include <cstdio>

#include "core/angles.h"
#include "core/errors.h"
#include "core/rotation.h"

namespace qarn {
namespace {

constexpr double kJ2000 = 2451545.0;
constexpr double kDaysPerCentury = 36525.0;
constexpr double kLowestHeight = -12000.0;  // m
constexpr double kHighestHeight = 1e8;      // m
constexpr double kLargestPolarMotion = 60.0 * kArcsecond;

// Refuse a value outside [low, high] (or not finite), naming it with its unit.
bool outside(const char* what, double value, double low, double high, const char* unit) {
    if (std::isfinite(value) && value >= low && value <= high) return false;
    char message[200];
    std::snprintf(message, sizeof message, "observer: %s %.17g %s outside %g .. %g %s", what, value, unit, low, high,
                  unit);
    return reportFailure(message);
}

bool checkGeodetic(double latitude, double longitude, double height) {
    return outside("latitude", latitude, -0.5 * kPi, 0.5 * kPi, "rad") ||
           outside("east longitude", longitude, -kTwoPi, kTwoPi, "rad") ||
           outside("height", height, kLowestHeight, kHighestHeight, "m");
}

// M v for a 3-vector; out may not alias v.
void apply(const double M[3][3], const double* v, double* out) {
    for (int i = 0; i < 3; ++i) out[i] = M[i][0] * v[0] + M[i][1] * v[1] + M[i][2] * v[2];
}

// M^T v; out may not alias v.
void applyTransposed(const double M[3][3], const double* v, double* out) {
    for (int i = 0; i < 3; ++i) out[i] = M[0][i] * v[0] + M[1][i] * v[1] + M[2][i] * v[2];
}

// Azimuth (0 .. 2 pi) and altitude from a vector in the local equator (x to the meridian, y to
// the east, z to the pole): north, east and up components first.
void horizontalOfLocal(const double* v, double sinLatitude, double cosLatitude, double& azimuth, double& altitude) {
    const double north = -sinLatitude * v[0] + cosLatitude * v[2];
    const double east = v[1];
    const double up = cosLatitude * v[0] + sinLatitude * v[2];
    const double across = std::sqrt(north * north + east * east);
    azimuth = across != 0.0 ? std::atan2(east, north) : 0.0;
    // atan2's -0 and the tiny negatives just west of the north would become 2 pi.
    if (azimuth < 0.0) azimuth += kTwoPi;
    if (azimuth >= kTwoPi) azimuth = 0.0;
    altitude = std::atan2(up, across);
}

// The unit vector in the local equator of an azimuth and an altitude.
void localOfHorizontal(double azimuth, double altitude, double sinLatitude, double cosLatitude, double* v) {
    const double north = std::cos(altitude) * std::cos(azimuth);
    const double east = std::cos(altitude) * std::sin(azimuth);
    const double up = std::sin(altitude);
    v[0] = -sinLatitude * north + cosLatitude * up;
    v[1] = east;
    v[2] = cosLatitude * north + sinLatitude * up;
}

}  // namespace

void geodeticToGeocentric(double latitude, double longitude, double height, double* itrs) {
    // The radius of curvature in the prime vertical N = a / sqrt(1 - e^2 sin^2 phi), written with
    // (1 - f)^2 = 1 - e^2 so that nothing is lost near the poles.
    const double w = (1.0 - kWgs84Flattening) * (1.0 - kWgs84Flattening);
    const double sp = std::sin(latitude), cp = std::cos(latitude);
    const double n = kWgs84EquatorialRadius / std::sqrt(cp * cp + w * sp * sp);
    const double r = (n + height) * cp;
    itrs[0] = r * std::cos(longitude) / kAstronomicalUnitMetres;
    itrs[1] = r * std::sin(longitude) / kAstronomicalUnitMetres;
    itrs[2] = (w * n + height) * sp / kAstronomicalUnitMetres;
}

bool makeSite(double latitude, double longitude, double height, Site& site) {
    if (checkGeodetic(latitude, longitude, height)) return true;
    site.latitude = latitude;
    site.longitude = longitude;
    site.height = height;
    geodeticToGeocentric(latitude, longitude, height, site.itrs);
    return false;
}

double tioLocator(double t0, double t1) {
    const double t = ((t0 - kJ2000) + t1) / kDaysPerCentury;
    return -47e-6 * kArcsecond * t;
}

bool checkPolarMotion(const PolarMotion& polar) {
    const double m = kLargestPolarMotion;
    return outside("polar motion x_p", polar.xp, -m, m, "rad") || outside("polar motion y_p", polar.yp, -m, m, "rad") ||
           outside("TIO locator s'", polar.sPrime, -m, m, "rad");
}

void polarMotionMatrix(const PolarMotion& polar, double W[3][3]) {
    double r[3][3];
    axisRotationMatrix('Z', -polar.sPrime, W);
    axisRotationMatrix('Y', polar.xp, r);
    multiplyMatrix(W, r, W);
    axisRotationMatrix('X', polar.yp, r);
    multiplyMatrix(W, r, W);
}

bool siteStateOfDate(const Site& site, double siderealTime, const PolarMotion* polar, double* state) {
    if (outside("sidereal time", siderealTime, -1e6, 1e6, "rad")) return true;
    if (polar != nullptr && checkPolarMotion(*polar)) return true;
    double tirs[3] = {site.itrs[0], site.itrs[1], site.itrs[2]};
    if (polar != nullptr) {
        double W[3][3];
        polarMotionMatrix(*polar, W);
        apply(W, site.itrs, tirs);
    }
    // R3(-GAST): the terrestrial intermediate frame turned back to the equinox.
    const double c = std::cos(siderealTime), s = std::sin(siderealTime);
    state[0] = c * tirs[0] - s * tirs[1];
    state[1] = s * tirs[0] + c * tirs[1];
    state[2] = tirs[2];
    // The frame of date does not turn with the Earth; the site does, about the pole of date.
    state[3] = -kEarthRotationRate * state[1];
    state[4] = kEarthRotationRate * state[0];
    state[5] = 0.0;
    return false;
}

void horizontalOfHourAngle(double hourAngle, double declination, double latitude, double& azimuth,
                           double& altitude) {
    const double v[3] = {std::cos(declination) * std::cos(hourAngle), -std::cos(declination) * std::sin(hourAngle),
                         std::sin(declination)};
    horizontalOfLocal(v, std::sin(latitude), std::cos(latitude), azimuth, altitude);
}

void hourAngleOfHorizontal(double azimuth, double altitude, double latitude, double& hourAngle,
                           double& declination) {
    double v[3];
    localOfHorizontal(azimuth, altitude, std::sin(latitude), std::cos(latitude), v);
    const double across = std::sqrt(v[0] * v[0] + v[1] * v[1]);
    hourAngle = across != 0.0 ? std::atan2(-v[1], v[0]) : 0.0;
    declination = std::atan2(v[2], across);
}

bool makeLocalFrame(double localSiderealTime, double latitude, double longitude, const PolarMotion* polar,
                    LocalFrame& frame) {
    if (outside("local sidereal time", localSiderealTime, -1e6, 1e6, "rad")) return true;
    if (checkGeodetic(latitude, longitude, 0.0)) return true;
    if (polar != nullptr && checkPolarMotion(*polar)) return true;
    // R3(LAST) alone without polar motion.  With it, R3(lambda) W^T R3(GAST), written
    // R3(lambda) W^T R3(-lambda) R3(LAST) since GAST = LAST - lambda: the ITRS meridian of the
    // site, reached through the terrestrial intermediate frame.
    axisRotationMatrix('Z', localSiderealTime, frame.turn);
    if (polar != nullptr) {
        double W[3][3], m[3][3];
        polarMotionMatrix(*polar, W);
        for (int i = 0; i < 3; ++i)
            for (int k = 0; k < 3; ++k) m[i][k] = W[k][i];
        double r[3][3];
        axisRotationMatrix('Z', -longitude, r);
        multiplyMatrix(m, r, m);
        axisRotationMatrix('Z', longitude, r);
        multiplyMatrix(r, m, m);
        multiplyMatrix(m, frame.turn, frame.turn);
    }
    frame.latitude = latitude;
    frame.sinLatitude = std::sin(latitude);
    frame.cosLatitude = std::cos(latitude);
    return false;
}

void horizontalOfDirection(const LocalFrame& frame, const double* direction, HorizontalPlace& place) {
    double v[3];
    apply(frame.turn, direction, v);
    const double across = std::sqrt(v[0] * v[0] + v[1] * v[1]);
    place.hourAngle = across != 0.0 ? std::atan2(-v[1], v[0]) : 0.0;
    place.declination = std::atan2(v[2], across);
    horizontalOfLocal(v, frame.sinLatitude, frame.cosLatitude, place.azimuth, place.altitude);
}

void directionOfHorizontal(const LocalFrame& frame, double azimuth, double altitude, double* direction) {
    double v[3];
    localOfHorizontal(azimuth, altitude, frame.sinLatitude, frame.cosLatitude, v);
    applyTransposed(frame.turn, v, direction);
}

}  // namespace qarn
