// The Galilean satellites (Sampson-Lieske theory in Lieske's form): for each satellite three
// trigonometric series in days from JD 2443000.5 give the relative perturbation of the
// radius, the perturbation of the longitude and the latitude above Jupiter's equator.
#ifndef QARN_SATELLITES_GALILEAN_H
#define QARN_SATELLITES_GALILEAN_H

#include <cstdint>

namespace qarn {

// One term: amplitude * cos (radius) or * sin (longitude, latitude) of phase + frequency * t.
struct GalileanSeriesTerm {
    std::int32_t amplitude;  // 1e-7 (dimensionless for the radius, radians otherwise)
    double phase;            // radians at t = 0
    double frequency;        // radians per day
};

struct GalileanTermList {
    const GalileanSeriesTerm* terms;
    int count;
};

// The three series of one satellite.
struct GalileanSeries {
    GalileanTermList radius, longitude, latitude;
};

struct GalileanOrbitConstants {
    double meanLongitude;  // at t = 0, radians
    double meanMotion;     // radians per day
    double semiMajorAxis;  // AU
};

constexpr int kGalileanSatellites = 4;

// Io, Europa, Ganymede, Callisto: the series (generated from the data set) and the orbits.
extern const GalileanSeries galileanSeries[kGalileanSatellites];
extern const GalileanOrbitConstants galileanOrbitConstants[kGalileanSatellites];

// Longitude of the ascending node of Jupiter's equator, psi = kJupiterEquatorNode -
// kJupiterEquatorNodeRate * t (radians, t in days), and of Jupiter's orbit on the ecliptic of
// B1950.0.
constexpr double kJupiterEquatorNode = 5.523968845344598;
constexpr double kJupiterEquatorNodeRate = 4.328416544945938e-8;
constexpr double kJupiterOrbitNode = 1.7452863168947306;

// R1(-I): Jupiter's equator to its orbit (I = 3.12072198984 deg).
extern const double JupiterEquatorToOrbit[3][3];
// R1(-eps) R3(-Omega_J) R1(-i_J): Jupiter's orbit, X axis at its node on the ecliptic, to the
// mean equator and equinox of B1950.0 (i_J = 1.30673618097 deg, eps = 23.4457888889 deg).
extern const double JupiterOrbitToEquatorB1950[3][3];

// The matrix from Jupiter's equatorial frame at t (X axis towards the node psi(t)) to the mean
// equator and equinox of J2000.0.
void galileanFrameMatrix(double t, double out[3][3]);

// See the export in qarn.h.
void galileanSatelliteState(double t, int satellite, double* out);

}  // namespace qarn

#endif
