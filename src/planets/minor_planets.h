// Ceres, Pallas, Juno and Vesta from Chebyshev approximations: 293 intervals of 100 days,
// degree 7 per coordinate, heliocentric, mean equator and equinox of J2000.
#ifndef QARN_PLANETS_MINOR_PLANETS_H
#define QARN_PLANETS_MINOR_PLANETS_H

namespace qarn {

constexpr int kMinorPlanetCount = 4;          // Ceres, Pallas, Juno, Vesta, in this order
constexpr int kMinorPlanetIntervals = 293;
constexpr double kMinorPlanetFirstJD = 2444200.5;
constexpr double kMinorPlanetLastJD = 2473500.5;
constexpr double kMinorPlanetIntervalDays = 100.0;

// Coefficient c(k, i) of Chebyshev polynomial k = 0..7 for coordinate i = x, y, z in interval
// b is element 24 b + 3 k + i; AU.
struct MinorPlanetTable {
    double coefficients[kMinorPlanetIntervals * 24];
};

extern const MinorPlanetTable minorPlanetTables[kMinorPlanetCount];

// Heliocentric state (AU, AU/day) of the body whose table is given, at a Julian date in
// dynamical time.  Returns true, with "MINOR PLANETS Date out of range" in qarn_error and out
// untouched, for a date outside the tables' interval (or not a number).
bool minorPlanetState(const MinorPlanetTable& table, double jd, double* out);

}  // namespace qarn

#endif
