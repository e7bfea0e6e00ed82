// The Earth rotation angle (IAU 2000), Greenwich mean and apparent sidereal time of the IAU
// 2006/2000A models (equinox based), and GMST 1982 with the 1994 equation of the equinoxes.
// Figures from the IERS Conventions (2010), chapter 5, and Aoki et al. (1982); every angle is
// kept to the microarcsecond in doubles over several centuries.
#include "earth/sidereal.h"

#include <cmath>

#include "core/angles.h"
#include "earth/iau2000a_tables.h"
#include "earth/iau2006.h"
#include "earth/nutation.h"

namespace qarn {
namespace {

constexpr double kJ2000 = 2451545.0;
constexpr double kDaysPerCentury = 36525.0;
constexpr double kSecondsPerDay = 86400.0;
constexpr double kArcsecondsPerTurn = 1296000.0;

// The fraction of a turn, 0 <= f < 1 (NaN stays NaN).
double fractionOfTurn(double turns) {
    double f = std::fmod(turns, 1.0);
    if (f < 0.0) f += 1.0;
    if (f >= 1.0) f = 0.0;
    return f;
}

// An angle in radians brought to 0 <= a < 2 pi.
double normalizedAngle(double a) {
    double r = std::fmod(a, kTwoPi);
    if (r < 0.0) r += kTwoPi;
    if (r >= kTwoPi) r = 0.0;
    return r;
}

// An argument in arcseconds, the polynomial in t with its whole turns dropped, in radians.
double delaunayArgument(const double c[5], double t) {
    return std::fmod(c[0] + (c[1] + (c[2] + (c[3] + c[4] * t) * t) * t) * t, kArcsecondsPerTurn) * kArcsecond;
}

// The arguments of the complementary terms of the equation of the equinoxes (IERS Conventions
// 2010, chapter 5, table 5.2e): l, l', F, D, Omega of the IERS 2003, arcseconds, coefficients of t^0 .. t^4 (t in
// Julian centuries of TT); the mean longitudes of Mercury .. Neptune, radians and radians per
// century; the general precession in longitude p_A follows them.
constexpr double kDelaunay[5][5] = {
    {485868.249036, 1717915923.2178, 31.8792, 0.051635, -0.00024470},
    {1287104.793048, 129596581.0481, -0.5532, 0.000136, -0.00001149},
    {335779.526232, 1739527262.8478, -12.7512, -0.001037, 0.00000417},
    {1072260.703692, 1602961601.2090, -6.3706, 0.006593, -0.00003169},
    {450160.398036, -6962890.5431, 7.4722, 0.007702, -0.00005939},
};
constexpr double kPlanetaryLongitude[8][2] = {
    {4.402608842, 2608.7903141574}, {3.176146697, 1021.3285546211}, {1.753470314, 628.3075849991},
    {6.203480913, 334.0612426700},  {0.599546497, 52.9690962641},   {0.874016757, 21.3299104960},
    {5.481293872, 7.4781598567},    {5.311886287, 3.8133035638},
};

// Those arguments at t, radians, each reduced to one turn but p_A.
void complementaryArguments(double t, double arg[14]) {
    for (int k = 0; k < 5; ++k) arg[k] = delaunayArgument(kDelaunay[k], t);
    for (int k = 0; k < 8; ++k) arg[5 + k] = std::fmod(kPlanetaryLongitude[k][0] + kPlanetaryLongitude[k][1] * t, kTwoPi);
    arg[13] = (0.024381750 + 0.00000538691 * t) * t;
}

// The complementary terms (radians): the sum of t^order (S sin + C cos), the smallest first.
double complementaryTerms(double t) {
    double arg[14];
    complementaryArguments(t, arg);
    double constant = 0.0, firstOrder = 0.0;
    for (int n = kEquinoxComplementaryCount - 1; n >= 0; --n) {
        const EquinoxComplementaryTerm& term = equinoxComplementary[n];
        double a = 0.0;
        for (int i = 0; i < 14; ++i) a += term.multiplier[i] * arg[i];
        (term.order == 0 ? constant : firstOrder) += term.S * std::sin(a) + term.C * std::cos(a);
    }
    return (constant + firstOrder * t) * kArcsecond;
}

// The IAU 1976 mean obliquity (Lieske et al. 1977), which the 1994 equation of the equinoxes
// takes, at t (Julian centuries of TT), radians.
double lieskeObliquity(double t) {
    return (84381.448 + (-46.8150 + (-0.00059 + 0.001813 * t) * t) * t) * kArcsecond;
}

}  // namespace

double earthRotationAngle(double u0, double u1) {
    // 2 pi (0.7790572732640 + 1.00273781191135448 Du): the whole days of Du make whole turns, so
    // the fraction of the day of each part is taken before anything is added, and the sidereal
    // excess 0.00273781191135448 Du is reduced to its own fraction of a turn.
    const double du = (u0 - kJ2000) + u1;
    const double dayFraction = std::fmod(u0, 1.0) + std::fmod(u1, 1.0);
    const double excess = std::fmod(0.00273781191135448 * du, 1.0);
    return kTwoPi * fractionOfTurn(dayFraction + 0.7790572732640 + excess);
}

double greenwichMeanSiderealTime2006(double u0, double u1, double t0, double t1) {
    const double t = ((t0 - kJ2000) + t1) / kDaysPerCentury;
    const double precession =
        (0.014506 + (4612.156534 + (1.3915817 + (-0.00000044 + (-0.000029956 - 0.0000000368 * t) * t) * t) * t) * t) *
        kArcsecond;
    return normalizedAngle(earthRotationAngle(u0, u1) + precession);
}

double equationOfEquinoxes2006(double t0, double t1) {
    double nutation[4];
    iau2006Nutation(t0, t1, nutation);
    const double t = ((t0 - kJ2000) + t1) / kDaysPerCentury;
    return nutation[0] * std::cos(iau2006MeanObliquity(t0, t1)) + complementaryTerms(t);
}

double greenwichApparentSiderealTime2006(double u0, double u1, double t0, double t1) {
    return normalizedAngle(greenwichMeanSiderealTime2006(u0, u1, t0, t1) + equationOfEquinoxes2006(t0, t1));
}

double greenwichMeanSiderealTime1982(double u0, double u1) {
    // 24110.54841 s + 8640184.812866 s Tu + 0.093104 s Tu^2 - 6.2e-6 s Tu^3 plus the UT1 of the
    // day; a Julian date starts at noon, hence the constant less half a day.  Tu is taken at the
    // full UT1 date, and the fraction of the day of each part is taken before they are added.
    const double tu = ((u0 - kJ2000) + u1) / kDaysPerCentury;
    const double dayFraction = std::fmod(u0, 1.0) + std::fmod(u1, 1.0);
    const double seconds =
        (24110.54841 - kSecondsPerDay / 2.0) + (8640184.812866 + (0.093104 - 6.2e-6 * tu) * tu) * tu;
    return kTwoPi * fractionOfTurn(seconds / kSecondsPerDay + dayFraction);
}

double equationOfEquinoxes1994(double t0, double t1) {
    // dpsi cos eps + 0.00264" sin Omega + 0.000063" sin 2 Omega, Omega the mean longitude of the
    // Moon's node, 450160.280" - (5 turns + 482890.539") T + 7.455" T^2 + 0.008" T^3, its whole
    // turns kept out of the arcseconds.
    double nutation[4];
    nutationAngles(EarthModel::IAU, t0, t1, nutation);
    const double t = ((t0 - kJ2000) + t1) / kDaysPerCentury;
    const double omega = (450160.280 + (-482890.539 + (7.455 + 0.008 * t) * t) * t) * kArcsecond +
                         std::fmod(-5.0 * t, 1.0) * kTwoPi;
    return nutation[0] * std::cos(lieskeObliquity(t)) +
           (0.00264 * std::sin(omega) + 0.000063 * std::sin(2.0 * omega)) * kArcsecond;
}

}  // namespace qarn
