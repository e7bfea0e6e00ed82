// The observer's geometry and the refraction: the WGS84 site against eraGd2gc, its state of
// date against eraPvtob, hour angle, azimuth and altitude against eraHd2ae and eraAe2hd, the
// refraction constants against eraRefco; and what ERFA does not have: the zenith and the pole
// under polar motion, the refraction's joins, its monotony, its inversion, the refusals.
#include <gtest/gtest.h>

#include <erfa.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <vector>

#include "core/errors.h"
#include "earth/sidereal.h"
#include "places/observer.h"
#include "places/refraction.h"

namespace {

const double kPi = 3.141592653589793;
const double kDeg = kPi / 180.0;
const double kArcsec = 4.84813681109536e-6;
const double kMas = kArcsec / 1e3;
const double kUas = kArcsec / 1e6;
const double kAU = 149597870700.0;  // m
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

struct Geodetic {
    double latitude, longitude, height;  // deg, deg east, m
};

// Sites over the whole ellipsoid: both poles, the equator, the date line, a deep mine, a high
// observatory and a geostationary height.
const Geodetic kSites[] = {
    {0.0, 0.0, 0.0},        {51.4769, -0.0005, 46.0}, {-30.2407, -70.7366, 2715.0}, {19.8207, -155.468, 4205.0},
    {90.0, 0.0, 0.0},       {-90.0, 123.0, 2835.0},   {-26.2, 27.9, -3900.0},       {0.0, 180.0, 35786e3},
    {89.999, -45.0, 10.0},  {35.0, 359.0, -12000.0},  {-45.0, -359.0, 1e8},
};

// Polar motions of the bulletins' size (x_p, y_p in arcseconds) at dates of TT.
struct PolarCase {
    double xp, yp, tt;
};
const PolarCase kPolar[] = {
    {0.0, 0.0, 2451545.0}, {0.0345, 0.4128, 2460676.5}, {-0.1021, 0.2875, 2444239.5}, {0.2410, 0.5010, 2469807.5}};

qarn::PolarMotion polarMotionOf(const PolarCase& c) {
    return {c.xp * kArcsec, c.yp * kArcsec, qarn::tioLocator(c.tt, 0.0)};
}

// The difference of two angles brought to -pi .. pi.
double angleDifference(double a, double b) { return std::remainder(a - b, 2.0 * kPi); }

// ---- The site -------------------------------------------------------------------------------

TEST(ObserverSite, GeocentricPositionAgainstEraGd2gc) {
    // The same closed formula: agreement to the rounding of a few thousand kilometres (a few nm;
    // limit 1 um).
    double worst = 0.0;
    for (const Geodetic& g : kSites) {
        qarn::Site site;
        ASSERT_FALSE(qarn::makeSite(g.latitude * kDeg, g.longitude * kDeg, g.height, site)) << qarn::lastFailure();
        double e[3];
        ASSERT_EQ(eraGd2gc(1, g.longitude * kDeg, g.latitude * kDeg, g.height, e), 0);
        for (int k = 0; k < 3; ++k) worst = std::fmax(worst, std::fabs(site.itrs[k] * kAU - e[k]));
    }
    std::printf("site position against eraGd2gc: %.3g m\n", worst);
    EXPECT_LT(worst, 1e-6);
}

TEST(ObserverSite, StateOfDateAgainstEraPvtob) {
    // eraPvtob is CIO based: its position is R3(-ERA) W r in the celestial intermediate frame.
    // The true equator and equinox of date is that frame turned by the equation of the origins,
    // R3(-GAST) = R3(EO) R3(-ERA); so eraPvtob given ERA, turned by R3(eraEo06a), is compared
    // with the library given its own GAST (the two sidereal times agree within 1 uas, 3e-5 m at
    // the surface), and given ERA with eraPvtob as it is.  Limits 1 mm and 1e-6 m/s.
    double worstPosition = 0.0, worstVelocity = 0.0;
    for (const PolarCase& c : kPolar) {
        const qarn::PolarMotion polar = polarMotionOf(c);
        const double ut = c.tt - 69.0 / 86400.0;
        const double era = qarn::earthRotationAngle(ut, 0.0);
        const double gast = qarn::greenwichApparentSiderealTime2006(ut, 0.0, c.tt, 0.0);
        const double eo = eraEo06a(c.tt, 0.0);
        for (const Geodetic& g : kSites) {
            qarn::Site site;
            ASSERT_FALSE(qarn::makeSite(g.latitude * kDeg, g.longitude * kDeg, g.height, site));
            double pv[2][3];
            eraPvtob(g.longitude * kDeg, g.latitude * kDeg, g.height, polar.xp, polar.yp, polar.sPrime, era, pv);
            double turned[2][3];
            for (int i = 0; i < 2; ++i) {
                turned[i][0] = std::cos(eo) * pv[i][0] + std::sin(eo) * pv[i][1];
                turned[i][1] = -std::sin(eo) * pv[i][0] + std::cos(eo) * pv[i][1];
                turned[i][2] = pv[i][2];
            }
            struct {
                double angle;
                double (*reference)[3];
            } forms[] = {{era, pv}, {gast, turned}};
            for (const auto& form : forms) {
                double state[6];
                ASSERT_FALSE(qarn::siteStateOfDate(site, form.angle, &polar, state)) << qarn::lastFailure();
                for (int k = 0; k < 3; ++k) {
                    worstPosition = std::fmax(worstPosition, std::fabs(state[k] * kAU - form.reference[0][k]));
                    worstVelocity =
                        std::fmax(worstVelocity, std::fabs(state[3 + k] * kAU / 86400.0 - form.reference[1][k]));
                }
            }
        }
    }
    std::printf("site state against eraPvtob: %.3g m, %.3g m/s\n", worstPosition, worstVelocity);
    EXPECT_LT(worstPosition, 1e-3);
    EXPECT_LT(worstVelocity, 1e-6);
}

TEST(ObserverSite, PolarMotionAndTioLocatorAgainstErfa) {
    // eraPom00 returns the turn from the terrestrial intermediate frame to the ITRS, W^T; eraSp00
    // the same s' line.
    for (const PolarCase& c : kPolar) {
        const qarn::PolarMotion polar = polarMotionOf(c);
        EXPECT_NEAR(polar.sPrime, eraSp00(c.tt, 0.0), 1e-22);
        double W[3][3], rpom[3][3];
        qarn::polarMotionMatrix(polar, W);
        eraPom00(polar.xp, polar.yp, polar.sPrime, rpom);
        for (int i = 0; i < 3; ++i)
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(W[i][k], rpom[k][i], 1e-17);
    }
}

// ---- Hour angle, azimuth, altitude ------------------------------------------------------------

TEST(ObserverHorizontal, AgainstEraHd2aeAndEraAe2hd) {
    // A grid over the sphere and the latitudes, both ways: within 1 uas (the azimuth and the hour
    // angle as arcs, times the cosine of their altitude or declination).
    double worst[4] = {0, 0, 0, 0};
    for (double lat = -89.5; lat <= 90.0; lat += 14.75)
        for (double dec = -89.0; dec <= 90.0; dec += 11.3)
            for (double ha = -179.0; ha <= 180.0; ha += 17.9) {
                const double phi = lat * kDeg;
                double az, alt, eaz, ealt;
                qarn::horizontalOfHourAngle(ha * kDeg, dec * kDeg, phi, az, alt);
                eraHd2ae(ha * kDeg, dec * kDeg, phi, &eaz, &ealt);
                worst[0] = std::fmax(worst[0], std::fabs(angleDifference(az, eaz)) * std::cos(alt));
                worst[1] = std::fmax(worst[1], std::fabs(alt - ealt));
                EXPECT_TRUE(az >= 0.0 && az < 2.0 * kPi) << az;
                // The same numbers read as azimuth and altitude.
                double h, d, eh, ed;
                qarn::hourAngleOfHorizontal(ha * kDeg, dec * kDeg, phi, h, d);
                eraAe2hd(ha * kDeg, dec * kDeg, phi, &eh, &ed);
                worst[2] = std::fmax(worst[2], std::fabs(angleDifference(h, eh)) * std::cos(d));
                worst[3] = std::fmax(worst[3], std::fabs(d - ed));
                EXPECT_TRUE(h >= -kPi && h <= kPi) << h;
            }
    std::printf("against eraHd2ae: azimuth %.3g uas, altitude %.3g uas; eraAe2hd: %.3g uas, %.3g uas\n",
                worst[0] / kUas, worst[1] / kUas, worst[2] / kUas, worst[3] / kUas);
    for (double w : worst) EXPECT_LT(w, 1 * kUas);
}

TEST(ObserverHorizontal, DirectionsOfDateAgainstEraHd2aeAndBack) {
    // A direction of date at right ascension a seen at local sidereal time L has the hour angle
    // L - a; its azimuth and altitude as eraHd2ae gives them, and directionOfHorizontal takes
    // them back to the direction.
    double worst = 0.0, worstBack = 0.0;
    for (const Geodetic& g : kSites) {
        for (double last = 0.3; last < 2.0 * kPi; last += 1.7) {
            qarn::LocalFrame frame;
            ASSERT_FALSE(qarn::makeLocalFrame(last, g.latitude * kDeg, g.longitude * kDeg, nullptr, frame));
            for (double ra = 0.1; ra < 2.0 * kPi; ra += 0.77)
                for (double dec = -1.5; dec < 1.56; dec += 0.41) {
                    // Any length will do.
                    const double v[3] = {3 * std::cos(dec) * std::cos(ra), 3 * std::cos(dec) * std::sin(ra),
                                         3 * std::sin(dec)};
                    qarn::HorizontalPlace place;
                    qarn::horizontalOfDirection(frame, v, place);
                    double eaz, ealt;
                    eraHd2ae(last - ra, dec, g.latitude * kDeg, &eaz, &ealt);
                    worst = std::fmax(worst, std::fabs(angleDifference(place.azimuth, eaz)) * std::cos(ealt));
                    worst = std::fmax(worst, std::fabs(place.altitude - ealt));
                    worst = std::fmax(worst, std::fabs(angleDifference(place.hourAngle, last - ra)) * std::cos(dec));
                    worst = std::fmax(worst, std::fabs(place.declination - dec));
                    double back[3];
                    qarn::directionOfHorizontal(frame, place.azimuth, place.altitude, back);
                    for (int k = 0; k < 3; ++k) worstBack = std::fmax(worstBack, std::fabs(back[k] - v[k] / 3));
                }
        }
    }
    std::printf("directions against eraHd2ae: %.3g uas; back to the direction: %.3g\n", worst / kUas, worstBack);
    EXPECT_LT(worst, 1 * kUas);
    EXPECT_LT(worstBack, 1e-14);
}

TEST(ObserverHorizontal, PolarMotionKeepsTheZenithAndThePoleOfTheSite) {
    // The site's ellipsoid normal, carried to the true equator of date by the site's own turn
    // (siteStateOfDate at two heights), must stand at altitude 90 degrees in the local frame of
    // the same sidereal time and polar motion, and the ITRS pole at altitude = latitude, azimuth
    // 0.  Without polar motion in the local frame the zenith is off by up to the pole's offset
    // (0.41" here, less where the site lies near the axis of that small turn), which shows that
    // both paths apply it, and the same way.
    const PolarCase& c = kPolar[1];
    const qarn::PolarMotion polar = polarMotionOf(c);
    const double gast = 1.234;
    for (const Geodetic& g : kSites) {
        if (std::fabs(g.latitude) > 89.0) continue;  // the azimuth of the pole is undefined there
        const double phi = g.latitude * kDeg, lambda = g.longitude * kDeg;
        qarn::Site low, high, pole;
        ASSERT_FALSE(qarn::makeSite(phi, lambda, 0.0, low));
        ASSERT_FALSE(qarn::makeSite(phi, lambda, 1e6, high));
        ASSERT_FALSE(qarn::makeSite(0.5 * kPi, 0.0, 0.0, pole));
        double a[6], b[6], p[6];
        ASSERT_FALSE(qarn::siteStateOfDate(low, gast, &polar, a));
        ASSERT_FALSE(qarn::siteStateOfDate(high, gast, &polar, b));
        ASSERT_FALSE(qarn::siteStateOfDate(pole, gast, &polar, p));
        const double normal[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};

        qarn::LocalFrame frame, plain;
        ASSERT_FALSE(qarn::makeLocalFrame(gast + lambda, phi, lambda, &polar, frame));
        ASSERT_FALSE(qarn::makeLocalFrame(gast + lambda, phi, lambda, nullptr, plain));
        qarn::HorizontalPlace zenith, north, zenithPlain;
        qarn::horizontalOfDirection(frame, normal, zenith);
        qarn::horizontalOfDirection(frame, p, north);
        qarn::horizontalOfDirection(plain, normal, zenithPlain);
        EXPECT_NEAR(zenith.altitude, 0.5 * kPi, 1 * kUas) << g.latitude;
        EXPECT_NEAR(north.altitude, phi, 1 * kUas) << g.latitude;
        EXPECT_NEAR(angleDifference(north.azimuth, 0.0), 0.0, 1 * kUas) << g.latitude;
        EXPECT_GT(0.5 * kPi - zenithPlain.altitude, 0.01 * kArcsec) << g.latitude;
        EXPECT_LT(0.5 * kPi - zenithPlain.altitude, 0.42 * kArcsec) << g.latitude;
    }
}

// ---- Refusals of the site and the frame ---------------------------------------------------------

TEST(ObserverSite, RefusesValuesOutsideTheirRanges) {
    struct Case {
        double latitude, longitude, height;  // rad, rad, m
        const char* named;
    } cases[] = {
        {1.5708, 0.0, 0.0, "latitude"},       {-1.5708, 0.0, 0.0, "latitude"},
        {51.5, 0.0, 0.0, "latitude"},         {kNaN, 0.0, 0.0, "latitude"},
        {0.5, 6.3, 0.0, "longitude"},         {0.5, -kInf, 0.0, "longitude"},
        {0.5, 0.1, -12000.5, "height"},       {0.5, 0.1, 1.0000001e8, "height"},
        {0.5, 0.1, kNaN, "height"},
    };
    for (const Case& c : cases) {
        qarn::Site site;
        std::memset(&site, 0x5a, sizeof site);
        const qarn::Site before = site;
        EXPECT_TRUE(qarn::makeSite(c.latitude, c.longitude, c.height, site)) << c.named;
        EXPECT_NE(std::strstr(qarn::lastFailure(), c.named), nullptr) << qarn::lastFailure();
        EXPECT_EQ(std::memcmp(&site, &before, sizeof site), 0) << c.named;
        qarn::LocalFrame frame;
        if (std::strcmp(c.named, "height") != 0) {
            EXPECT_TRUE(qarn::makeLocalFrame(1.0, c.latitude, c.longitude, nullptr, frame)) << c.named;
        }
    }
    // The ends of the ranges are sites.
    qarn::Site site;
    EXPECT_FALSE(qarn::makeSite(0.5 * kPi, 2 * kPi, -12000.0, site));
    EXPECT_FALSE(qarn::makeSite(-0.5 * kPi, -2 * kPi, 1e8, site));

    // The state of date and the local frame refuse a sidereal time that is not finite, and polar
    // motion given in arcseconds or not finite; nothing written.
    ASSERT_FALSE(qarn::makeSite(0.5, 0.1, 0.0, site));
    const qarn::PolarMotion bad[] = {{0.3, 0.0, 0.0}, {0.0, kNaN, 0.0}, {0.0, 0.0, 1.0}};
    double state[6] = {7, 7, 7, 7, 7, 7};
    qarn::LocalFrame frame;
    std::memset(&frame, 0x5a, sizeof frame);
    for (const qarn::PolarMotion& polar : bad) {
        EXPECT_TRUE(qarn::siteStateOfDate(site, 1.0, &polar, state));
        EXPECT_TRUE(std::strstr(qarn::lastFailure(), "polar motion") != nullptr ||
                    std::strstr(qarn::lastFailure(), "TIO locator") != nullptr)
            << qarn::lastFailure();
        EXPECT_TRUE(qarn::makeLocalFrame(1.0, 0.5, 0.1, &polar, frame));
    }
    EXPECT_TRUE(qarn::siteStateOfDate(site, kNaN, nullptr, state));
    EXPECT_NE(std::strstr(qarn::lastFailure(), "sidereal time"), nullptr) << qarn::lastFailure();
    EXPECT_TRUE(qarn::makeLocalFrame(kInf, 0.5, 0.1, nullptr, frame));
    for (double s : state) EXPECT_EQ(s, 7.0);
    qarn::LocalFrame untouched;
    std::memset(&untouched, 0x5a, sizeof untouched);
    EXPECT_EQ(std::memcmp(&frame, &untouched, sizeof frame), 0);
}

// ---- Refraction ---------------------------------------------------------------------------------

struct Conditions {
    double temperature, pressure, humidity, wavelength;  // C, hPa, 0..1, um
};

// Ordinary nights, a high site, the infrared, the radio (dry and humid), and the ends of the
// accepted ranges (water boiling at the site, a pressure of 2000 hPa at -150 C, no air).
const Conditions kOrdinary[] = {
    {10.0, 1010.0, 0.0, 0.574}, {15.0, 1013.25, 0.5, 0.55}, {-20.0, 620.0, 0.1, 0.45}, {30.0, 1000.0, 0.9, 2.2},
    {5.0, 740.0, 0.3, 1e4},     {25.0, 1005.0, 0.8, 2e5},   {0.0, 1013.25, 1.0, 0.1},
};
const Conditions kExtremes[] = {{200.0, 2000.0, 1.0, 1e6}, {200.0, 900.0, 0.4, 0.6}, {-150.0, 2000.0, 0.0, 0.1},
                                {-150.0, 0.0, 1.0, 0.5},   {40.0, 1050.0, 1.0, 1e6}};

std::vector<Conditions> allConditions() {
    std::vector<Conditions> all(std::begin(kOrdinary), std::end(kOrdinary));
    all.insert(all.end(), std::begin(kExtremes), std::end(kExtremes));
    return all;
}

qarn::Refraction refractionOf(const Conditions& c) {
    qarn::Refraction r;
    EXPECT_FALSE(qarn::makeRefraction(c.temperature, c.pressure, c.humidity, c.wavelength, r)) << qarn::lastFailure();
    return r;
}

TEST(Refraction, AgainstEraRefcoAboveFifteenDegrees) {
    // The same model from the same published formulas: the refraction at observed altitudes of
    // 15 .. 90 degrees against A tan z + B tan^3 z with eraRefco's A and B, limit 1 mas.
    double worst = 0.0;
    for (const Conditions& c : kOrdinary) {
        const qarn::Refraction r = refractionOf(c);
        double a, b;
        eraRefco(c.pressure, c.temperature, c.humidity, c.wavelength, &a, &b);
        for (double h = 15.0; h <= 90.0; h += 0.25) {
            const double t = std::tan((90.0 - h) * kDeg);
            worst = std::fmax(worst, std::fabs(qarn::refractionAtObserved(r, h * kDeg) - (a * t + b * t * t * t)));
        }
    }
    std::printf("refraction above 15 degrees against eraRefco: %.3g mas\n", worst / kMas);
    EXPECT_LT(worst, 1 * kMas);
}

TEST(Refraction, ContinuousInValueAndSlopeAndItsSlopeIsTheRate) {
    // Across the joins (15 and 5 degrees, where the blend starts and ends, and -1 degree, where
    // the levelling starts) the value does not jump and the one-sided difference quotients
    // agree; everywhere the slope returned is the difference quotient (the iteration uses it).
    const double joins[] = {15.0 * kDeg, 5.0 * kDeg, -1.0 * kDeg};
    const double d = 1e-7;
    for (const Conditions& c : kOrdinary) {
        const qarn::Refraction r = refractionOf(c);
        for (double j : joins) {
            const double at = qarn::refractionAtObserved(r, j);
            const double below = qarn::refractionAtObserved(r, j - 1e-12);
            const double above = qarn::refractionAtObserved(r, j + 1e-12);
            // The slope alone moves the value by up to 3e-13 over 1e-12 rad; a jump would be
            // the arcseconds between the models.
            EXPECT_NEAR(below, at, 1e-12) << j / kDeg;
            EXPECT_NEAR(above, at, 1e-12) << j / kDeg;
            const double left = (at - qarn::refractionAtObserved(r, j - d)) / d;
            const double right = (qarn::refractionAtObserved(r, j + d) - at) / d;
            EXPECT_NEAR(left, right, 1e-4 * std::fabs(left) + 1e-9) << j / kDeg << " C " << c.temperature;
        }
        for (double h = -20.0; h <= 89.0; h += 0.37) {
            double slope;
            qarn::refractionAtObserved(r, h * kDeg, &slope);
            const double quotient =
                (qarn::refractionAtObserved(r, h * kDeg + d) - qarn::refractionAtObserved(r, h * kDeg - d)) / (2 * d);
            EXPECT_NEAR(slope, quotient, 1e-6 * std::fabs(slope) + 1e-10) << h;
        }
    }
}

TEST(Refraction, GrowsSteadilyFromTheZenithDownAndStaysBounded) {
    // Falling with the altitude from -90 to 90 degrees for every set of conditions, the extremes
    // too; zero at the zenith; at Bennett's own conditions 34.5' at the horizon (his formula) and
    // about 1' at 45 degrees; bounded below the horizon.
    for (const Conditions& c : allConditions()) {
        const qarn::Refraction r = refractionOf(c);
        const bool noAir = c.pressure == 0.0;
        double previous = qarn::refractionAtObserved(r, -90.0 * kDeg);
        EXPECT_TRUE(std::isfinite(previous));
        for (double h = -90.0 + 0.01; h <= 90.0; h += 0.01) {
            const double value = qarn::refractionAtObserved(r, h * kDeg);
            // Far below the horizon the levelling-off reaches its limit within the rounding.
            if (noAir) {
                EXPECT_EQ(value, 0.0) << h;
            } else if (h > -10.0) {
                EXPECT_LT(value, previous) << h << " at " << c.temperature << " C";
            } else {
                EXPECT_LE(value, previous) << h << " at " << c.temperature << " C";
            }
            previous = value;
        }
        EXPECT_NEAR(qarn::refractionAtObserved(r, 90.0 * kDeg), 0.0, 1e-18);
    }
    const qarn::Refraction standard = refractionOf(kOrdinary[0]);
    EXPECT_NEAR(qarn::refractionAtObserved(standard, 0.0) / (kArcsec * 60), 34.5, 0.1);
    EXPECT_NEAR(qarn::refractionAtObserved(standard, 45 * kDeg) / kArcsec, 58.5, 1.5);
    EXPECT_LT(qarn::refractionAtObserved(standard, -90 * kDeg) / (kArcsec * 60), 70.0);
}

TEST(Refraction, ObservedAndGeometricAltitudesInvert) {
    // Geometric -> observed by iteration, back directly: the same altitude within 1e-13 rad from
    // 30 degrees below the horizon to the zenith; no air, no change.
    double worst = 0.0;
    for (const Conditions& c : allConditions()) {
        const qarn::Refraction r = refractionOf(c);
        for (double h = -30.0; h <= 90.0; h += 0.173) {
            const double observed = qarn::observedAltitude(r, h * kDeg);
            EXPECT_GE(observed, h * kDeg);
            worst = std::fmax(worst, std::fabs(qarn::geometricAltitude(r, observed) - h * kDeg));
            if (c.pressure == 0.0) {
                EXPECT_EQ(observed, h * kDeg);
            }
        }
    }
    std::printf("observed -> geometric -> observed: %.3g rad\n", worst);
    EXPECT_LT(worst, 1e-13);
    const qarn::Refraction standard = refractionOf(kOrdinary[0]);
    EXPECT_NEAR(qarn::observedAltitude(standard, 0.5 * kPi), 0.5 * kPi, 1e-15);
}

TEST(Refraction, RefusesConditionsOutsideTheirRanges) {
    struct Case {
        Conditions c;
        const char* named;
    } cases[] = {
        {{-150.5, 1000, 0.5, 0.5}, "temperature"}, {{200.5, 1000, 0.5, 0.5}, "temperature"},
        {{kNaN, 1000, 0.5, 0.5}, "temperature"},   {{10, -1, 0.5, 0.5}, "pressure"},
        {{10, 2000.5, 0.5, 0.5}, "pressure"},      {{10, kInf, 0.5, 0.5}, "pressure"},
        {{10, 1000, -0.01, 0.5}, "humidity"},      {{10, 1000, 50, 0.5}, "humidity"},
        {{10, 1000, 0.5, 0.09}, "wavelength"},     {{10, 1000, 0.5, 1.1e6}, "wavelength"},
        {{10, 1000, 0.5, kNaN}, "wavelength"},
    };
    for (const Case& k : cases) {
        qarn::Refraction r = {1, 2, 3};
        EXPECT_TRUE(qarn::makeRefraction(k.c.temperature, k.c.pressure, k.c.humidity, k.c.wavelength, r)) << k.named;
        EXPECT_NE(std::strstr(qarn::lastFailure(), k.named), nullptr) << qarn::lastFailure();
        EXPECT_TRUE(r.a == 1 && r.b == 2 && r.lowScale == 3) << k.named;
    }
}

}  // namespace
