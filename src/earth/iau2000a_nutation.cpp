// The IAU 2000A nutation (MHB2000: Mathews, Herring and Buffett 2002; IERS Conventions 2010,
// tables 5.3a and 5.3b) and its IAU 2006 form.  The luni-solar series takes the IERS 2003
// Delaunay arguments, the planetary series MHB2000's own linear arguments; each argument but
// the general precession p_A is reduced to one turn before the terms combine them.
//
// On the portable path both series are summed term by term from their last term to their
// first, as ERFA's description of the model does; the vector paths sum the same terms from
// block tables (see core/series_kernel.h) and agree with it to 1e-15 of the nutation.
#include <cmath>

#include "core/angles.h"
#include "core/series_kernel.h"
#include "earth/iau2000a_tables.h"
#include "earth/iau2006.h"
#include "earth/tables/iau2000a_blocks.h"

namespace qarn {
namespace {

constexpr double kJ2000 = 2451545.0;
constexpr double kDaysPerCentury = 36525.0;
constexpr double kTurn = 1296000.0;                        // arcseconds
constexpr double kTenthMicroarcsecond = kArcsecond * 1e-7;  // the unit of the tables, radians

// The Delaunay arguments l, l', F, D, Omega (IERS Conventions 2003), arcseconds, coefficients of
// t^0 .. t^4 with t in Julian centuries of TT.
constexpr double kDelaunay[5][5] = {
    {485868.249036, 1717915923.2178, 31.8792, 0.051635, -0.00024470},
    {1287104.793048, 129596581.0481, -0.5532, 0.000136, -0.00001149},
    {335779.526232, 1739527262.8478, -12.7512, -0.001037, 0.00000417},
    {1072260.703692, 1602961601.2090, -6.3706, 0.006593, -0.00003169},
    {450160.398036, -6962890.5431, 7.4722, 0.007702, -0.00005939},
};

// The arguments of the planetary series, radians and radians per century: MHB2000's linear l,
// F, D, Omega (l' has no planetary term), the mean longitudes of Mercury .. Neptune (Neptune's
// MHB2000 value), then the general precession in longitude p_A, which is left unreduced.
constexpr int kPlanetaryAngles = 14;
constexpr double kPlanetaryLinear[13][2] = {
    {2.35555598, 8328.6914269554},  {6.24006013, 628.301955},       {1.627905234, 8433.466158131},
    {5.198466741, 7771.3771468121}, {2.18243920, -33.757045},       {4.402608842, 2608.7903141574},
    {3.176146697, 1021.3285546211}, {1.753470314, 628.3075849991},  {6.203480913, 334.0612426700},
    {0.599546497, 52.9690962641},   {0.874016757, 21.3299104960},   {5.481293872, 7.4781598567},
    {5.321159000, 3.8127774000},
};
constexpr double kPrecessionRate = 0.024381750, kPrecessionAcceleration = 0.00000538691;

struct Arguments {
    double value[kPlanetaryAngles];
    double rate[kPlanetaryAngles];  // radians per Julian century
};

Arguments lunisolarArguments(double t) {
    Arguments a;
    iersDelaunayArguments(t, a.value, a.rate);
    return a;
}

Arguments planetaryArguments(double t) {
    Arguments a;
    for (int k = 0; k < 13; ++k) {
        a.value[k] = std::fmod(kPlanetaryLinear[k][0] + kPlanetaryLinear[k][1] * t, kTwoPi);
        a.rate[k] = kPlanetaryLinear[k][1];
    }
    a.value[13] = (kPrecessionRate + kPrecessionAcceleration * t) * t;
    a.rate[13] = kPrecessionRate + 2.0 * kPrecessionAcceleration * t;
    return a;
}

// Within this many centuries of J2000 every argument of a term stays far inside the vector
// kernels' limit: the angles are reduced to one turn except p_A, which stays below 2.6 radians.
// Beyond it (the model means nothing there) the portable loop serves.
constexpr double kBlockFormTimeLimit = 100.0;

NutationSums lunisolarTermByTerm(const Arguments& a, double t) {
    NutationSums s = {0.0, 0.0, 0.0, 0.0};
    for (int n = kIau2000aLunisolarCount - 1; n >= 0; --n) {
        const Iau2000aLunisolarTerm& term = iau2000aLunisolar[n];
        const std::int8_t* m = term.multiplier;
        double theta = 0.0, thetaRate = 0.0;
        for (int i = 0; i < 5; ++i) {
            theta += m[i] * a.value[i];
            thetaRate += m[i] * a.rate[i];
        }
        theta = std::fmod(theta, kTwoPi);
        const double sine = std::sin(theta), cosine = std::cos(theta);
        const double psiAmplitude = term.A + term.A1 * t, epsilonAmplitude = term.B + term.B1 * t;
        s.psi += psiAmplitude * sine + term.A2 * cosine;
        s.epsilon += epsilonAmplitude * cosine + term.B2 * sine;
        s.psiRate += term.A1 * sine + (psiAmplitude * cosine - term.A2 * sine) * thetaRate;
        s.epsilonRate += term.B1 * cosine + (term.B2 * cosine - epsilonAmplitude * sine) * thetaRate;
    }
    return s;
}

NutationSums planetaryTermByTerm(const Arguments& a) {
    NutationSums s = {0.0, 0.0, 0.0, 0.0};
    for (int n = kIau2000aPlanetaryCount - 1; n >= 0; --n) {
        const Iau2000aPlanetaryTerm& term = iau2000aPlanetary[n];
        const std::int8_t* m = term.multiplier;
        double theta = 0.0, thetaRate = 0.0;
        for (int i = 0; i < kPlanetaryAngles; ++i) {
            theta += m[i] * a.value[i];
            thetaRate += m[i] * a.rate[i];
        }
        theta = std::fmod(theta, kTwoPi);
        const double sine = std::sin(theta), cosine = std::cos(theta);
        s.psi += term.psiSine * sine + term.psiCosine * cosine;
        s.epsilon += term.epsilonSine * sine + term.epsilonCosine * cosine;
        s.psiRate += (term.psiSine * cosine - term.psiCosine * sine) * thetaRate;
        s.epsilonRate += (term.epsilonSine * cosine - term.epsilonCosine * sine) * thetaRate;
    }
    return s;
}

// The planetary series from its blocks, which leave out l' (no term has it).
NutationSums planetaryBlocks(const Arguments& a) {
    double angle[13], angleRate[13];
    angle[0] = a.value[0];
    angleRate[0] = a.rate[0];
    for (int k = 2; k < kPlanetaryAngles; ++k) {
        angle[k - 1] = a.value[k];
        angleRate[k - 1] = a.rate[k];
    }
    return sumNutationTerms(iau2000aPlanetaryBlocks, kIau2000aPlanetaryBlockCount, angle, angleRate, 0.0);
}

}  // namespace

void iersDelaunayArguments(double t, double value[5], double rate[5]) {
    for (int k = 0; k < 5; ++k) {
        const double* c = kDelaunay[k];
        const double p = c[0] + t * (c[1] + t * (c[2] + t * (c[3] + t * c[4])));
        value[k] = std::fmod(p, kTurn) * kArcsecond;
        rate[k] = (c[1] + t * (2.0 * c[2] + t * (3.0 * c[3] + t * 4.0 * c[4]))) * kArcsecond;
    }
}

void iersFundamentalArguments(double t, double arg[14]) {
    // The mean longitudes of the planets (IERS Conventions 2003, Souchay et al. 1999), radians and
    // radians per century; Neptune's differs from the one of the planetary nutation.
    static const double longitude[8][2] = {
        {4.402608842, 2608.7903141574}, {3.176146697, 1021.3285546211}, {1.753470314, 628.3075849991},
        {6.203480913, 334.0612426700},  {0.599546497, 52.9690962641},   {0.874016757, 21.3299104960},
        {5.481293872, 7.4781598567},    {5.311886287, 3.8133035638},
    };
    double rate[5];
    iersDelaunayArguments(t, arg, rate);
    for (int k = 0; k < 8; ++k) arg[5 + k] = std::fmod(longitude[k][0] + longitude[k][1] * t, kTwoPi);
    arg[13] = (kPrecessionRate + kPrecessionAcceleration * t) * t;
}

void iau2000aNutation(double t0, double t1, double out[4]) {
    const double t = ((t0 - kJ2000) + t1) / kDaysPerCentury;
    const Arguments lunisolarAngles = lunisolarArguments(t), planetaryAngles = planetaryArguments(t);
    NutationSums lunisolar, planetary;
    if (std::fabs(t) <= kBlockFormTimeLimit && activeSeriesKernel() != SeriesKernel::Portable) {
        lunisolar = sumNutationTerms(iau2000aLunisolarBlocks, kIau2000aLunisolarBlockCount, lunisolarAngles.value,
                                     lunisolarAngles.rate, t);
        planetary = planetaryBlocks(planetaryAngles);
    } else {
        lunisolar = lunisolarTermByTerm(lunisolarAngles, t);
        planetary = planetaryTermByTerm(planetaryAngles);
    }
    out[0] = lunisolar.psi * kTenthMicroarcsecond + planetary.psi * kTenthMicroarcsecond;
    out[1] = lunisolar.epsilon * kTenthMicroarcsecond + planetary.epsilon * kTenthMicroarcsecond;
    const double ratePerDay = kTenthMicroarcsecond / kDaysPerCentury;
    out[2] = (lunisolar.psiRate + planetary.psiRate) * ratePerDay;
    out[3] = (lunisolar.epsilonRate + planetary.epsilonRate) * ratePerDay;
}

void iau2006Nutation(double t0, double t1, double out[4]) {
    // The IAU 2006 precession changed the rate of the obliquity (J2 falls with time, factor f)
    // and the value of the precession constant behind the MHB2000 amplitudes (0.4697e-6).
    const double t = ((t0 - kJ2000) + t1) / kDaysPerCentury;
    const double f = -2.7774e-6 * t, fRate = -2.7774e-6 / kDaysPerCentury;
    double n[4];
    iau2000aNutation(t0, t1, n);
    out[0] = n[0] + n[0] * (0.4697e-6 + f);
    out[1] = n[1] + n[1] * f;
    out[2] = n[2] + n[2] * (0.4697e-6 + f) + n[0] * fRate;
    out[3] = n[3] + n[3] * f + n[1] * fRate;
}

}  // namespace qarn
