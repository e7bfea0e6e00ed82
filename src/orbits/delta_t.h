// Delta T: the interpolation table and its evaluation.
#ifndef QARN_ORBITS_DELTA_T_H
#define QARN_ORBITS_DELTA_T_H

namespace qarn {

// Yearly values 1620..1971, monthly 1972..2000, quarterly 2001..2014 January 1, after a
// sentinel row (date 0, value 0) below every valid date.
const int kDeltaTRows = 754;
extern const double deltaTDates[kDeltaTRows];
extern const float deltaTValues[kDeltaTRows];

// Delta T = TT - UT in seconds for a Julian date.
double deltaT(double jd);

}  // namespace qarn

#endif
