// The exported entry points to the analytical theories of the Sun, the Moon, the planets,
// Pluto and the minor planets.
#include "planets/libration.h"
#include "planets/lunar_theory.h"
#include "planets/planet.h"
#include "qarn.h"

extern "C" QARN_API bool Planet(TimeVector& t, int body, double* out) {
    return qarn::planetState(t[0], t[1], body, out);
}

extern "C" QARN_API void MoonOrbit(double jd, double* elements) { qarn::moonOrbitElements(jd, elements); }

extern "C" QARN_API void librate(double jd, double* angles) { qarn::lunarLibration(jd, angles); }
