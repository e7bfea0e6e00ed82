// TASS 1.7: seven long-period series shared by all satellites, the satellite's own element
// series, an orbit in Saturn's equatorial plane, then the ecliptic and the equator of J2000.
#include "satellites/saturnian.h"

#include <cmath>

#include "core/angles.h"
#include "core/rotation.h"

namespace qarn {

const double SaturnEquatorToEclipticJ2000[3][3] = {
    {-0.9833473364922413, -0.16038715936156495, 0.08546329577978411},
    {0.1817361158757799, -0.8678312794665075, 0.4624292968291582},
    {0.0, 0.4702603847778936, 0.8825277165667645},
};

namespace {

const double kDaysPerYear = 365.25;
const int kHyperion = 7;

// The turn from the ecliptic to the equator of J2000 by the obliquity 84381.412", and the rate
// that the theory gives that turn (rad per Julian year).
const double kObliquityJ2000 = 0.40909262968940374;
const double kObliquityRate = 2.26937890431606e-6;

// Newton's method on Kepler's equation gains digits quadratically at the theory's eccentricities
// (Hyperion's, about 0.1, are the largest), so a few passes reach the tolerance; the pass limit
// only matters for input that is not a number.
const double kKeplerTolerance = 1e-14;
const int kKeplerPasses = 30;

// Adds A cos(theta) to *cosSum and A sin(theta) to *sinSum (either may be null) over count
// terms, theta = phi + nu t + sum of k_j L_j (no such sum when multipliers is null).
void sumSeries(const SaturnSeriesTerm* terms, const SaturnMultipliers* multipliers, int count, double t,
               const double* L, double* cosSum, double* sinSum) {
    for (int n = 0; n < count; ++n) {
        double theta = terms[n].phi + terms[n].nu * t;
        if (multipliers) {
            // k7 and L7 are zero: Hyperion has no long-period series.
            for (int j = 0; j < 8; ++j) theta += multipliers[n].k[j] * L[j];
        }
        if (cosSum) *cosSum += terms[n].A * std::cos(theta);
        if (sinSum) *sinSum += terms[n].A * std::sin(theta);
    }
}

}  // namespace

void saturnianLongPeriodSeries(double tau, double L[8]) {
    for (int s = 1; s <= 8; ++s) {
        const SaturnianSeriesLayout& layout = tass17Layout[s - 1];
        const SaturnSeriesTerm* terms = tass17Terms + layout.firstTerm + layout.count[kSaturnianP];
        L[s - 1] = 0.0;
        sumSeries(terms, nullptr, layout.count[kSaturnianLongPeriod], tau, nullptr, nullptr, &L[s - 1]);
    }
}

void saturnianElements(int satellite, double tau, double tHyperion, const double L[8], SaturnianElements elements) {
    const SaturnianSeriesLayout& layout = tass17Layout[satellite - 1];
    const SaturnianConstants& c = tass17Constants[satellite - 1];
    const bool hyperion = satellite == kHyperion;
    const double t = hyperion ? tHyperion : tau;

    // Where each series starts; the long-period terms, summed already, have no multipliers.
    const int* count = layout.count;
    const SaturnSeriesTerm* pTerms = tass17Terms + layout.firstTerm;
    const SaturnSeriesTerm* lambdaTerms = pTerms + count[kSaturnianP] + count[kSaturnianLongPeriod];
    const SaturnSeriesTerm* zTerms = lambdaTerms + count[kSaturnianLambda];
    const SaturnSeriesTerm* zetaTerms = zTerms + count[kSaturnianZ];
    const SaturnMultipliers* pK = nullptr;
    const SaturnMultipliers* lambdaK = nullptr;
    const SaturnMultipliers* zK = nullptr;
    const SaturnMultipliers* zetaK = nullptr;
    if (!hyperion) {
        pK = tass17Multipliers + layout.firstMultipliers;
        lambdaK = pK + count[kSaturnianP];
        zK = lambdaK + count[kSaturnianLambda];
        zetaK = zK + count[kSaturnianZ];
    }

    double p = c.p0;
    sumSeries(pTerms, pK, count[kSaturnianP], t, L, &p, nullptr);

    double lambda;
    if (hyperion) {
        lambda = c.lambda0;
        sumSeries(lambdaTerms, nullptr, count[kSaturnianLambda], t, L, nullptr, &lambda);
        lambda = std::fmod(lambda + c.n * tHyperion, kTwoPi);
        if (lambda <= 0.0) lambda += kTwoPi;
    } else {
        lambda = L[satellite - 1] + c.lambda0;
        sumSeries(lambdaTerms, lambdaK, count[kSaturnianLambda], t, L, nullptr, &lambda);
        lambda += c.n * tau;
        lambda = std::atan2(std::sin(lambda), std::cos(lambda));
    }

    double k = 0.0, h = 0.0, q = 0.0, pPrime = 0.0;
    sumSeries(zTerms, zK, count[kSaturnianZ], t, L, &k, &h);
    sumSeries(zetaTerms, zetaK, count[kSaturnianZeta], t, L, &q, &pPrime);

    elements[0] = p;
    elements[1] = lambda;
    elements[2] = k;
    elements[3] = h;
    elements[4] = q;
    elements[5] = pPrime;
}

void saturnianElementsToState(int satellite, const SaturnianElements elements, double* state) {
    const SaturnianConstants& c = tass17Constants[satellite - 1];
    const double lambda = elements[1], k = elements[2], h = elements[3], q = elements[4], p = elements[5];
    const double n = (1.0 + elements[0]) * c.n0;
    const double a = std::pow((1.0 + c.mass) * kSaturnGM / (n * n), 0.3333333333333333);

    // Kepler's equation for the eccentric longitude F: lambda = F - k sin F + h cos F.
    double F = lambda - k * std::sin(lambda) + h * std::cos(lambda);
    for (int pass = 0; pass < kKeplerPasses; ++pass) {
        const double sinF = std::sin(F), cosF = std::cos(F);
        const double step = (k * sinF + lambda - F - h * cosF) / (1.0 - k * cosF - h * sinF);
        F += step;
        if (!(std::fabs(step) > kKeplerTolerance)) break;  // a correction that is not a number ends it too
    }
    const double sinF = std::sin(F), cosF = std::cos(F);

    // Position and velocity in the plane of the orbit.
    const double beta = std::sqrt(1.0 - k * k - h * h);
    const double D = 1.0 / (1.0 + beta);
    const double C = 1.0 / (1.0 - k * cosF - h * sinF);
    const double G = D * (h * cosF - k * sinF);
    const double J = -D * (k * cosF + h * sinF);
    const double plane[4] = {
        a * (cosF - k - h * G),
        a * (sinF - h + k * G),
        n * a * C * (-sinF - h * J),
        n * a * C * (cosF + k * J),
    };

    // Into Saturn's equatorial frame: the turn by i about the line of nodes, in q and p'.
    const double R = 2.0 * std::sqrt(1.0 - p * p - q * q);
    for (int half = 0; half < 2; ++half) {
        const double X = plane[2 * half], Y = plane[2 * half + 1];
        double* v = state + 3 * half;
        v[0] = (1.0 - 2.0 * p * p) * X + 2.0 * p * q * Y;
        v[1] = 2.0 * p * q * X + (1.0 - 2.0 * q * q) * Y;
        v[2] = R * (q * Y - p * X);
    }
}

void saturnianSatelliteState(double t, double tHyperion, int satellite, double* out) {
    for (int i = 0; i < 6; ++i) out[i] = 0.0;
    const double tau = t / kDaysPerYear;
    double L[8];
    saturnianLongPeriodSeries(tau, L);
    if (satellite >= 1 && satellite <= 8) {
        SaturnianElements elements;
        saturnianElements(satellite, tau, tHyperion, L, elements);
        double equatorial[6];
        saturnianElementsToState(satellite, elements, equatorial);
        applyMatrixToState(SaturnEquatorToEclipticJ2000, equatorial, out);
    }
    // The velocity is still per Julian year, as the rate of the turn is.
    rotateStateAboutAxis(out, 'x', -kObliquityJ2000, kObliquityRate);
    for (int i = 3; i < 6; ++i) out[i] /= kDaysPerYear;
}

}  // namespace qarn
