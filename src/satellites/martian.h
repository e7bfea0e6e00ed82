// Phobos and Deimos (Chapront-Touze's ESAPHO and ESADE).
#ifndef QARN_SATELLITES_MARTIAN_H
#define QARN_SATELLITES_MARTIAN_H

#include <cstdint>

namespace qarn {

// One term of an element series, kept in two parallel arrays: the k-th multipliers go with
// the k-th amplitudes.  The term adds sine * sin(phi) + cosine * cos(phi), where phi is the
// sum of the multipliers times the arguments theta, g, D, F, l, M'.
struct MartianSeriesTerm {
    struct Multipliers {
        std::int16_t k[6];  // of theta, g, D, F, l, M'
    };
    struct Amplitudes {
        double sine, cosine;
    };
};

// The six element series of a satellite, stored one after the other in this order.
enum MartianElement {
    kMartianA,           // semi-major axis, km
    kMartianE,           // eccentricity, 1/206264.8
    kMartianI,           // inclination on the Laplace plane, arcseconds
    kMartianNode,        // node on the Laplace plane, arcseconds (Deimos: sine terms only)
    kMartianPericentre,  // longitude of pericentre, arcseconds
    kMartianLongitude,   // mean longitude, arcseconds
    kMartianElementCount
};

struct MartianSeries {
    std::int32_t count[kMartianElementCount];  // terms of each series
    const MartianSeriesTerm::Multipliers* multipliers;
    const MartianSeriesTerm::Amplitudes* amplitudes;
};

extern const MartianSeries phobosSeries, deimosSeries;

// The arguments of the series at one date, radians, in the order of the multipliers.
struct MartianArguments {
    double theta;    // rotation of Mars
    double g;        // slow angle
    double D, F, l;  // the satellite's own angles
    double Mprime;   // mean anomaly of Mars
};

// The elements of a satellite's orbit at one date, series included: a in AU; the angles in radians.  i and
// node are counted on the Laplace plane from its ascending node on the Earth's mean equator
// of J2000.0; the longitudes of pericentre and the mean longitude are counted from the
// equinox along the equator to that node and then along the Laplace plane.
struct MartianOrbit {
    double a, e, i, node, pericentre, meanLongitude;
    double laplaceNode, laplaceInclination;  // the Laplace plane on the mean equator of J2000.0
};

// The satellite's position (AU; mean equator and equinox of J2000.0, centre of Mars) at t
// days from J2000.0, and the orbit it comes from when orbit is not null.
void phobosPosition(double t, double* position, MartianOrbit* orbit);
void deimosPosition(double t, double* position, MartianOrbit* orbit);

// The position of a body at distance r and argument u (radians, counted in the Laplace plane
// from its node on the equator) on an orbit of inclination i and node `node` on that plane,
// carried to the equatorial frame of a Laplace plane with node laplaceNode and inclination
// laplaceInclination.
void laplacePlanePosition(double r, double u, double i, double node, double laplaceNode, double laplaceInclination,
                          double* position);

// The eccentric anomaly of mean anomaly M (radians) and eccentricity e < 1.  Newton's
// iteration stops once a correction is at most 1e-12, or after 50 passes (a NaN or infinite M
// gives NaN).
double solveKepler(double M, double e);

// See the export in qarn.h.
void martianSatelliteState(double t, int satellite, double* out);

}  // namespace qarn

#endif
