// The satellites of Uranus (GUST86, Laskar and Jacobson 1987): six mean elements per satellite
// as trigonometric series of fifteen secular arguments, turned into a two-body state in
// Uranus's equatorial frame, then referred to the mean equator and equinox of B1950.0 and, by
// precession, of J2000.0.
#ifndef QARN_SATELLITES_URANIAN_H
#define QARN_SATELLITES_URANIAN_H

#include <cstdint>

namespace qarn {

constexpr int kUranianSatelliteCount = 5;   // 1 Miranda, 2 Ariel, 3 Umbriel, 4 Titania, 5 Oberon
constexpr int kUranianArgumentCount = 15;   // an1..an5, ae1..ae5, ai1..ai5
constexpr double kUranianEpochJD = 2444239.5;  // 1980 January 1.0; t counts days from it

// The theory's mass of Uranus without its satellites (km^3/s^2); a satellite moves on the
// two-body orbit of this plus its own mass.
constexpr double kUranusGM = 5793950.0;

// A periodic term of a mean element: its argument is the sum of the multipliers times the
// fifteen arguments.  N terms are A cos(arg) (rad/day), L terms A sin(arg) (rad), z = k + i h
// and zeta = q + i p terms A exp(i arg).
struct UranianTerm {
    double coefficient;
    std::int8_t multiplier[kUranianArgumentCount];
};

// The lists of a satellite's terms, in this order inside its term array.
enum UranianSeriesList { kUranianN, kUranianL, kUranianZ, kUranianZeta, kUranianListCount };

struct UranianSatellite {
    double meanMotion, meanMotionPhase;                // an = meanMotion t + phase (rad/day, rad)
    double eccentricityFrequency, eccentricityPhase;   // ae: degrees per Julian year, rad
    double inclinationFrequency, inclinationPhase;     // ai: degrees per Julian year, rad
    double gm;                                         // km^3/s^2
    double n0, l0, lRate;                              // N = n0 + sum; L = l0 + lRate t + sum
    std::int32_t termCount[kUranianListCount];         // N, L, z, zeta
    const UranianTerm* terms;                          // the four lists one after the other
};

extern const UranianSatellite gust86Satellites[kUranianSatelliteCount];

// The rotation from Uranus's equatorial frame (X axis towards the ascending node of Uranus's
// equator on the B1950.0 equator) to the mean equator and equinox of B1950.0.
extern const double UranusEquatorToB1950[3][3];

// An angle brought into one turn: [0, 2pi) when positive, (0, 2pi] when zero or negative.
double reduceUranianAngle(double angle);

// The fifteen secular arguments an1..an5, ae1..ae5, ai1..ai5 (rad) at t days from the epoch.
void uranianArguments(double t, double arguments[kUranianArgumentCount]);

// The mean elements of one satellite at t from the fifteen arguments: N (rad/day), L (rad, not
// reduced), k = e cos(varpi), h = e sin(varpi), q = sin(i/2) cos(node), p = sin(i/2) sin(node),
// referred to Uranus's equator.
void uranianElementSeries(const UranianSatellite& satellite, double t, const double arguments[kUranianArgumentCount],
                          double elements[6]);

// Solve F - k sin F + h cos F = L for the eccentric longitude F (rad).  Newton's method with
// step halving, at most 20 passes; the last iterate when it has not converged.
double solveKeplerKH(double L, double k, double h);

// The two-body state of elements (a km, L, k, h, q, p) about a mass mu (km^3/s^2): position in
// km, velocity in km/s, in the frame of the elements.
void ellipticToState(const double elements[6], double mu, double position[3], double velocity[3]);

// See the export in qarn.h.
void uranianSatelliteState(double t, int satellite, double* out);

}  // namespace qarn

#endif
