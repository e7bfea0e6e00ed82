// The exported satellite theories.
#include "qarn.h"
#include "satellites/galilean.h"
#include "satellites/jupiter_faint.h"
#include "satellites/martian.h"
#include "satellites/saturnian.h"
#include "satellites/uranian.h"

extern "C" {

QARN_API void JupiterSat(double t, int satellite, double* out) { qarn::galileanSatelliteState(t, satellite, out); }
QARN_API void JupiterFaint(double jd, int satellite, double* out) { qarn::faintSatelliteState(jd, satellite, out); }
QARN_API void MarsSat(double t, int satellite, double* out) { qarn::martianSatelliteState(t, satellite, out); }
// t is in days, turned into Julian years from JD 2444240.0; tHyperion, days from JD 2451545.0,
// drives only Hyperion (satellite 7); a number outside 1..8 leaves out all zero.
QARN_API void SaturnSat(double t, double tHyperion, int satellite, double* out) {
    qarn::saturnianSatelliteState(t, tHyperion, satellite, out);
}
// A number outside 1..kUranianSatelliteCount gives six zeros; otherwise AU and AU per day,
// precessed from B1950.0 to J2000.0.
QARN_API void UranusSat(double t, int satellite, double* out) { qarn::uranianSatelliteState(t, satellite, out); }

}  // extern "C"
