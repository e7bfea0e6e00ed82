#include "earth/nutation.h"

#include <cmath>

#include "core/angles.h"
#include "core/series_kernel.h"

namespace qarn {
namespace {

const double kTenthMilliarcsecond = 4.84813681109536e-10;  // 0.0001", radians
const double kMicroarcsecond = 4.84813681109536e-12;   // radians
const double kMicroarcsecondPerCenturyInDays = 1.3273475184381546e-16;  // 1 uas/cy over 36525

// The Delaunay arguments of Simon et al. (1994), arcseconds, coefficients of T^0..T^4 (T in
// Julian centuries): l, l', F, D, Omega.
const double kDelaunay[5][5] = {
    {485868.249036, 1717915923.2178, 31.8792, 0.051635, -0.0002447},
    {1287104.79305, 129596581.0481, -0.5532, -0.000136, -0.00001149},
    {335779.526232, 1739527262.8478, -12.7512, -0.001037, 0.00000417},
    {1072260.70369, 1602961601.209, -6.3706, 0.006593, -0.00003169},
    {450160.398036, -6962890.5431, 7.4722, 0.007702, -0.00005939},
};

// The five arguments (radians) and their rates (radians per day).
struct FundamentalArguments {
    double value[5];
    double rate[5];
};

FundamentalArguments fundamentalArguments(double T) {
    FundamentalArguments a;
    for (int k = 0; k < 5; ++k) {
        const double* c = kDelaunay[k];
        const double p = c[0] + T * (c[1] + T * (c[2] + T * (c[3] + T * c[4])));
        const double rate = c[1] + T * (2.0 * c[2] + T * (3.0 * c[3] + T * 4.0 * c[4]));
        a.value[k] = std::fmod(p, 1296000.0) * kArcsecond;
        // A daily motion is less than a turn, which fmod returns unchanged: the call is left
        // to the dates far out or not finite.
        const double daily = rate / 36525.0;
        a.rate[k] = (std::fabs(daily) < 1296000.0 ? daily : std::fmod(daily, 1296000.0)) * kArcsecond;
    }
    return a;
}

// 2pi in two parts: the high part has 40 significant bits, so that n times it is exact for any
// n below 8192; the low part (8 significant bits) is the rest, exactly.
constexpr double kTwoPiHigh = 0x1.921fb54442p+2;
constexpr double kTwoPiLow = 0x1.a3p-39;
static_assert(kTwoPiHigh + kTwoPiLow == kTwoPi, "the two parts must add up to 2pi");

// The remainder of x by 2pi, sign kept: std::fmod(x, kTwoPi) to the last bit.  Below 2pi in size
// x is its own remainder (the rates of the arguments always are).  Below 8192 the remainder is
// formed here, without the library call.  With n the quotient |x| / 2pi rounded then truncated,
// |x| - n 2pi is exactly representable, as every remainder of fmod is, and so is each step to
// it: n times either part, |x| minus the first product (two multiples of 2^-50 less than 8
// apart), then minus the second.  When |x| lies just below a multiple of 2pi the rounded
// quotient can be one too large; the difference is then negative, and adding 2pi is exact too.
inline double reduceTwoPi(double x) {
    const double ax = std::fabs(x);
    if (ax < kTwoPi) return x;
    if (!(ax < 8192.0)) return std::fmod(x, kTwoPi);
    const double n = static_cast<int>(ax / kTwoPi);
    double r = (ax - n * kTwoPiHigh) - n * kTwoPiLow;
    if (r < 0.0) r += kTwoPi;
    return x < 0.0 ? -r : r;
}

// The last result of each variant, keyed on t[0] + t[1]; a NaN key (empty) matches no date.
struct NutationCache {
    double key;
    double angles[4];
};
NutationCache nutationCaches[2] = {{NAN, {0, 0, 0, 0}}, {NAN, {0, 0, 0, 0}}};

// Within this many centuries of J2000 the vector kernels sum the series: every argument of a
// term stays inside their limit.  The planetary series of the IERS model is the one whose
// arguments are not reduced to a turn, and its fastest term moves 5.4e4 radians per century.
// Beyond the limit, and on the portable path, the term-by-term loops below.
constexpr double kBlockFormTimeLimit = 500.0;

bool blockForm(double T) {
    return std::fabs(T) <= kBlockFormTimeLimit && activeSeriesKernel() != SeriesKernel::Portable;
}

// The IAU 1980 series, summed from its last term to its first; T in Julian centuries and tau
// in Julian millennia.  The arguments of all the terms are formed and reduced first, in a loop
// of their own, so that no sine and cosine waits on its argument in the loop of the sums.
void iau1980Nutation(double T, double tau, double* out) {
    const FundamentalArguments a = fundamentalArguments(T);
    if (blockForm(T)) {
        double ratePerMillennium[5];
        for (int k = 0; k < 5; ++k) ratePerMillennium[k] = a.rate[k] * 365250.0;
        const NutationSums s = sumNutationTerms(iau1980Blocks, kIau1980BlockCount, a.value, ratePerMillennium, tau);
        out[0] = s.psi * kTenthMilliarcsecond;
        out[1] = s.epsilon * kTenthMilliarcsecond;
        out[2] = s.psiRate * (kTenthMilliarcsecond / 365250.0);
        out[3] = s.epsilonRate * (kTenthMilliarcsecond / 365250.0);
        return;
    }
    double theta[kIau1980TermCount], thetaRate[kIau1980TermCount];
    for (int n = 0; n < kIau1980TermCount; ++n) {
        const std::int8_t* m = iau1980Multipliers[n].multiplier;
        double value = 0.0, rate = 0.0;
        for (int i = 0; i < 5; ++i) {
            value += m[i] * a.value[i];
            rate += m[i] * a.rate[i];
        }
        theta[n] = reduceTwoPi(value);
        thetaRate[n] = reduceTwoPi(rate);
    }
    double dpsi = 0.0, deps = 0.0, dpsiRate = 0.0, depsRate = 0.0;
    for (int n = kIau1980TermCount - 1; n >= 0; --n) {
        const Iau1980NutationCoefficients& k = iau1980Coefficients[n];
        const double s = std::sin(theta[n]), c = std::cos(theta[n]);
        const double psiAmplitude = k.A + k.A1 * tau, epsAmplitude = k.B + k.B1 * tau;
        dpsi += psiAmplitude * s;
        deps += epsAmplitude * c;
        dpsiRate += k.A1 * s * kTenthMilliarcsecond / 365250.0 + psiAmplitude * c * thetaRate[n] * kTenthMilliarcsecond;
        depsRate += k.B1 * c * kTenthMilliarcsecond / 365250.0 - epsAmplitude * s * thetaRate[n] * kTenthMilliarcsecond;
    }
    out[0] = dpsi * kTenthMilliarcsecond;
    out[1] = deps * kTenthMilliarcsecond;
    out[2] = dpsiRate;
    out[3] = depsRate;
}

// The planetary arguments of the IERS (1996) series (radians, not reduced): the mean
// longitudes of Venus, the Earth, Mars, Jupiter and Saturn, the general precession, and the
// linear parts of D, F, l, Omega; arcseconds, tau in Julian millennia.
void planetaryArguments(double T, double* arg) {
    const double tau = T / 10.0;
    const double arcseconds[10] = {
        181.97980085 * 3600.0 + 2106691666.31989 * tau,
        100.46645683 * 3600.0 + 1296027711.03429 * tau,
        355.43299958 * 3600.0 + 689101069.33069 * tau,
        34.35151874 * 3600.0 + 109306899.89453 * tau,
        50.0774443 * 3600.0 + 44046398.47038 * tau,
        50288.2 * tau + 111.2022 * tau * tau,
        1072260.70369 + 1602961601.209 * T,
        335779.526232 + 1739527262.8478 * T,
        485868.249036 + 1717915923.2178 * T,
        450160.398036 - 6962890.5431 * T,
    };
    for (int k = 0; k < 10; ++k) arg[k] = arcseconds[k] / 1296000.0 * kTwoPi;
}

// The IERS (1996) model from the sums of its two series (milliarcseconds) and the rates of the
// luni-solar series (radians per day): the free-core nutation and the corrections to the
// precession constant and the obliquity rate added.
void iers1996Total(double jd, double T, double dpsiLs, double depsLs, double dpsiPl, double depsPl,
                   const double rates[2], double* out) {
    // Free-core nutation, a retrograde motion of about 430 days in space, milliarcseconds.
    double X, Y;
    freeCoreAmplitudes(jd, &X, &Y);
    const double phi = (1.0 + -1.00231887299) * (jd - 2451545.0) * -6.300388096780781;
    const double dpsiFcn = (Y * std::cos(phi) - X * std::sin(phi)) / 0.3977771203;
    const double depsFcn = -X * std::cos(phi) - Y * std::sin(phi);

    // Corrections to the precession constant and the obliquity rate: -0.2957"/cy, -0.0227"/cy.
    const double dpsiPr = -0.2957 * T * 1000.0;
    const double depsPr = -0.0227 * T * 1000.0;

    const double dpsi = dpsiPr + dpsiFcn + dpsiPl + dpsiLs;
    const double deps = depsPr + depsFcn + depsPl + depsLs;
    out[0] = dpsi / 1000.0 * kArcsecond;
    out[1] = deps / 1000.0 * kArcsecond;
    out[2] = rates[0];
    out[3] = rates[1];
}

// The IERS Conventions (1996) model: luni-solar and planetary series, free-core nutation and
// the corrections to the precession and the obliquity rate.
void iers1996Nutation(double jd, double T, double* out) {
    const FundamentalArguments a = fundamentalArguments(T);
    double arg[10];
    planetaryArguments(T, arg);
    if (blockForm(T)) {
        double ratePerCentury[5];
        for (int k = 0; k < 5; ++k) ratePerCentury[k] = a.rate[k] * 36525.0;
        const NutationSums ls =
            sumNutationTerms(iers1996LunisolarBlocks, kIers1996LunisolarBlockCount, a.value, ratePerCentury, T);
        const double noRates[10] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        const NutationSums pl =
            sumNutationTerms(iers1996PlanetaryBlocks, kIers1996PlanetaryBlockCount, arg, noRates, 0.0);
        const double rates[2] = {ls.psiRate * kMicroarcsecondPerCenturyInDays,
                                 ls.epsilonRate * kMicroarcsecondPerCenturyInDays};
        iers1996Total(jd, T, ls.psi * 0.001, ls.epsilon * 0.001, pl.psi * 0.001, pl.epsilon * 0.001, rates, out);
        return;
    }

    // Luni-solar series, from the last record to the first, in microarcseconds.
    double dpsiLs = 0.0, depsLs = 0.0, dpsiRate = 0.0, depsRate = 0.0;
    for (int n = kIers1996LunisolarCount - 1; n >= 0; --n) {
        const Iers1996LunisolarTerm& term = iers1996Lunisolar[n];
        double theta = 0.0, thetaRate = 0.0;
        for (int i = 0; i < 5; ++i) {
            theta += term.multiplier[i] * a.value[i];
            thetaRate += term.multiplier[i] * a.rate[i];
        }
        theta = reduceTwoPi(theta);
        thetaRate = reduceTwoPi(thetaRate);
        const double s = std::sin(theta), c = std::cos(theta);
        const double psiAmplitude = term.S + term.Sdot * T, epsAmplitude = term.C + term.Cdot * T;
        dpsiLs += psiAmplitude * s + term.Cpsi * c;
        depsLs += epsAmplitude * c + term.Seps * s;
        dpsiRate += term.Sdot * s * kMicroarcsecondPerCenturyInDays +
                    (psiAmplitude * c - term.Cpsi * s) * thetaRate * kMicroarcsecond;
        depsRate += term.Cdot * c * kMicroarcsecondPerCenturyInDays +
                    (term.Seps * c - epsAmplitude * s) * thetaRate * kMicroarcsecond;
    }
    dpsiLs *= 0.001;  // milliarcseconds
    depsLs *= 0.001;

    // Planetary series, from the last record to the first, in milliarcseconds.
    double dpsiPl = 0.0, depsPl = 0.0;
    for (int n = kIers1996PlanetaryCount - 1; n >= 0; --n) {
        const Iers1996PlanetaryTerm& term = iers1996Planetary[n];
        double theta = 0.0;
        for (int i = 0; i < 10; ++i) theta += term.multiplier[i] * arg[i];
        theta = reduceTwoPi(theta);
        if (!(theta > 0.0)) theta += kTwoPi;
        const double s = std::sin(theta), c = std::cos(theta);
        dpsiPl += (term.psiSine * s + term.psiCosine * c) * 0.001;
        depsPl += (term.epsilonSine * s + term.epsilonCosine * c) * 0.001;
    }
    const double rates[2] = {dpsiRate, depsRate};
    iers1996Total(jd, T, dpsiLs, depsLs, dpsiPl, depsPl, rates, out);
}

}  // namespace

void freeCoreAmplitudes(double jd, double* X, double* Y) {
    const FreeCoreNutationEpoch* table = iers1996FreeCore;
    const int last = kFreeCoreEpochCount - 1;
    if (jd <= table[0].jd) {
        *X = table[0].X;
        *Y = table[0].Y;
    } else if (jd >= table[last].jd) {
        *X = table[last].X;
        *Y = table[last].Y;
    } else if (jd > table[0].jd) {
        int k = 0;
        while (k < last - 1 && !(jd < table[k + 1].jd)) ++k;
        const double f = (jd - table[k].jd) / (table[k + 1].jd - table[k].jd);
        *X = table[k].X + f * (table[k + 1].X - table[k].X);
        *Y = table[k].Y + f * (table[k + 1].Y - table[k].Y);
    } else {
        // Not a number: no epoch to choose.
        *X = *Y = NAN;
    }
}

void nutationAngles(EarthModel model, double t0, double t1, double* out) {
    NutationCache& cache = nutationCaches[static_cast<int>(model)];
    const double jd = t0 + t1;
    if (jd == cache.key) {
        for (int k = 0; k < 4; ++k) out[k] = cache.angles[k];
        return;
    }
    const double T = ((t0 - 2451545.0) + t1) / 36525.0;
    if (model == EarthModel::IAU)
        iau1980Nutation(T, ((t0 - 2451545.0) + t1) / 365250.0, out);
    else
        iers1996Nutation(jd, T, out);
    cache.key = jd;
    for (int k = 0; k < 4; ++k) cache.angles[k] = out[k];
}

}  // namespace qarn
