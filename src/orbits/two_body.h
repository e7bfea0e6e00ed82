// Two-body orbits: universal-variable propagation and the conversion between a state vector
// and classical orbital elements.
#ifndef QARN_ORBITS_TWO_BODY_H
#define QARN_ORBITS_TWO_BODY_H

namespace qarn {

struct StumpffValues {
    double c0, c1, c2, c3;
};

// Stumpff functions c0..c3 of x, continued analytically to x <= 0.  A non-finite x gives NaN
// in all four (the argument reduction would never end for an infinite x).
StumpffValues stumpffFunctions(double x);

// Propagate state0 at t0 to t; false when neither iteration converged (state untouched).
bool propagateUniversal(double t, double t0, double mu, const double* state0, double* state);

void stateToElements(const double* state, double* elements, double mu);
void elementsToState(const double* elements, double* state, double mu);

}  // namespace qarn

#endif
