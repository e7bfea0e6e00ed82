// The exported entry point to the analytical theories of the Sun, the planets, Pluto and the
// minor planets.
#include "planets/planet.h"
#include "qarn.h"

extern "C" QARN_API bool Planet(TimeVector& t, int body, double* out) {
    return qarn::planetState(t[0], t[1], body, out);
}
