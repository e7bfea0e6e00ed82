// The obliquity of the ecliptic and the nutation matrices.
#ifndef QARN_EARTH_OBLIQUITY_H
#define QARN_EARTH_OBLIQUITY_H

#include "earth/earth_model.h"

namespace qarn {

// Mean obliquity of the date t0 + t1 (radians).
double meanObliquity(EarthModel model, double t0, double t1);
// Mean obliquity plus the variant's deps (radians).
double trueObliquity(EarthModel model, double t0, double t1);
// Mean and true obliquity (rad), their rates (rad/day), then the variant's nutation.
void obliquityQuantities(EarthModel model, double t0, double t1, double* out);
// Mean equator and equinox of date to true equator and equinox of date.
void equatorialNutationMatrix(EarthModel model, double t0, double t1, double m[3][3]);
// The same matrix, R1(-(eps + deps)) R3(-dpsi) R1(eps), from the mean obliquity and the
// nutation angles (radians).
void nutationMatrixFromAngles(double epsilon, double dpsi, double deps, double m[3][3]);
// R1(-deps) R3(-dpsi).
void eclipticNutationMatrix(EarthModel model, double t0, double t1, double m[3][3]);

}  // namespace qarn

#endif
