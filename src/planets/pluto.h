// Pluto from J. Chapront's 1995 series: a cubic polynomial and mixed Poisson terms in a
// normalised time, heliocentric, mean equator and equinox of J2000.
#ifndef QARN_PLANETS_PLUTO_H
#define QARN_PLANETS_PLUTO_H

#include <cstdint>

namespace qarn {

constexpr int kPlutoTerms = 106;

struct PlutoSeries {
    std::int32_t groupSizes[3];         // periodic terms multiplied by c^0, c^1, c^2
    double firstJD, lastJD, span;       // the interval of validity, both ends included; days
    double polynomial[3][4];            // x, y, z: coefficients of c^0..c^3, 1e-10 AU
    double frequency[kPlutoTerms];      // radians per day, groups in order
    double coefficients[6][kPlutoTerms];  // Cx, Sx, Cy, Sy, Cz, Sz, 1e-10 AU
};

extern const PlutoSeries plutoSeries;

// Heliocentric state of Pluto (AU, AU/day; mean equator and equinox of J2000) at a Julian
// date in dynamical time.  Returns true, with "PLUTO : Date out of range" in qarn_error and
// out untouched, for a date outside the series' interval (or not a number).
bool plutoState(double jd, double* out);

}  // namespace qarn

#endif
