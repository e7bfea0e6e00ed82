// Exported entry points of the two-body and Delta T functions.
#include "qarn.h"

#include "orbits/delta_t.h"
#include "orbits/two_body.h"

extern "C" {

QARN_API void UniVar(double t, double t0, double mu, const double* state0, double* state) {
    qarn::propagateUniversal(t, t0, mu, state0, state);
}

QARN_API void Classel(const double* state, double* elements, double mu) {
    qarn::stateToElements(state, elements, mu);
}

QARN_API void Posvel(const double* elements, double* state, double mu) {
    qarn::elementsToState(elements, state, mu);
}

QARN_API double newDT(double jd) { return qarn::deltaT(jd); }

}  // extern "C"
