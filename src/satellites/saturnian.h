// The satellites of Saturn (TASS 1.7 of Vienne and Duriez).
#ifndef QARN_SATELLITES_SATURNIAN_H
#define QARN_SATELLITES_SATURNIAN_H

namespace qarn {

constexpr int kSaturnianTerms = 1674;
// One record for every term of the p, lambda, z and zeta series of all satellites but Hyperion.
constexpr int kSaturnianMultiplierRecords = 965;

// One periodic term: A, phi (rad), nu (rad per Julian year; rad per day in Hyperion's series).
struct SaturnSeriesTerm {
    double A, phi, nu;
};

// The multipliers k1..k8 (small integers) of the long-period series L1..L8 in a term's argument;
// k7 is always zero (Hyperion has no long-period series).
struct SaturnMultipliers {
    double k[8];
};

// The series of one satellite, indexed by these kinds.
enum SaturnianSeriesKind { kSaturnianP, kSaturnianLongPeriod, kSaturnianLambda, kSaturnianZ, kSaturnianZeta };

struct SaturnianSeriesLayout {
    int firstTerm;        // index in tass17Terms of the satellite's first term (its p series)
    int firstMultipliers;  // index in tass17Multipliers of its first record; -1 for Hyperion (none)
    int count[5];          // terms of each series, by SaturnianSeriesKind
};

struct SaturnianConstants {
    double lambda0;     // mean longitude at the epoch, rad
    double n;           // rate of the mean longitude, rad per Julian year (Hyperion: per day)
    double n0;          // mean motion for the semi-major axis, rad per Julian year
    double mass;        // Saturn masses
    double p0;          // constant of the p series (Hyperion only; zero for the others)
};

// The compiled tables (tables/tass17_tables.cpp): the terms in the theory's order (Mimas ...
// Titan, Iapetus, then Hyperion; per satellite p, long-period, lambda, z, zeta), the multiplier
// records of every term that has them in the same order, and per satellite number 1..8 (index
// satellite - 1) the layout and the constants.
extern const SaturnSeriesTerm tass17Terms[kSaturnianTerms];
extern const SaturnMultipliers tass17Multipliers[kSaturnianMultiplierRecords];
extern const SaturnianSeriesLayout tass17Layout[8];
extern const SaturnianConstants tass17Constants[8];

// Saturn's GM in AU^3 per Julian year squared: (k * 365.25)^2 / 3498.79 with Gauss's k, rounded
// to the value that the theory's semi-major axes were computed with.
constexpr double kSaturnGM = 0.011283022536755;

// From Saturn's equator to the ecliptic and equinox of J2000, R3(-Omega) R1(-I) with
// I = 28.0512 deg and Omega = 169.5291 deg, as the theory holds it.
extern const double SaturnEquatorToEclipticJ2000[3][3];

// The elements of one satellite referred to Saturn's equator: p (n = n0 (1 + p)), lambda (rad),
// k = e cos(varpi), h = e sin(varpi), q = sin(i/2) cos(node), p' = sin(i/2) sin(node).
typedef double SaturnianElements[6];

// The long-period series L1..L8 at tau Julian years from JD 2444240.0 (L7 is zero).
void saturnianLongPeriodSeries(double tau, double L[8]);

// The elements of satellite 1..8: tau and L (from saturnianLongPeriodSeries) drive every
// satellite but Hyperion, tHyperion (days from JD 2451545.0) drives Hyperion alone.
void saturnianElements(int satellite, double tau, double tHyperion, const double L[8], SaturnianElements elements);

// The satellite's state from its elements in Saturn's equatorial frame: AU and AU per Julian
// year.  Satellite 1..8.
void saturnianElementsToState(int satellite, const SaturnianElements elements, double* state);

// See the export in qarn.h.
void saturnianSatelliteState(double t, double tHyperion, int satellite, double* out);

}  // namespace qarn

#endif
