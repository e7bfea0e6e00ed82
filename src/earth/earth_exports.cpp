// The exported Earth-orientation functions: each IAU/IERS pair is one internal function with
// the model as its first argument.
#include "earth/frames.h"
#include "earth/nutation.h"
#include "earth/obliquity.h"
#include "earth/precession.h"
#include "qarn.h"

using qarn::EarthModel;

extern "C" {

QARN_API void IAUnutation(TimeVector& t, double* out) { qarn::nutationAngles(EarthModel::IAU, t[0], t[1], out); }
QARN_API void IERSnutation(TimeVector& t, double* out) { qarn::nutationAngles(EarthModel::IERS, t[0], t[1], out); }

QARN_API double IAUmeanEps(TimeVector& t) { return qarn::meanObliquity(EarthModel::IAU, t[0], t[1]); }
QARN_API double IERSmeanEps(TimeVector& t) { return qarn::meanObliquity(EarthModel::IERS, t[0], t[1]); }
QARN_API double IAUtrueEps(TimeVector& t) { return qarn::trueObliquity(EarthModel::IAU, t[0], t[1]); }
QARN_API double IERStrueEps(TimeVector& t) { return qarn::trueObliquity(EarthModel::IERS, t[0], t[1]); }

QARN_API void IAUobliquity(TimeVector& t, double* out) {
    qarn::obliquityQuantities(EarthModel::IAU, t[0], t[1], out);
}
QARN_API void IERSobliquity(TimeVector& t, double* out) {
    qarn::obliquityQuantities(EarthModel::IERS, t[0], t[1], out);
}

QARN_API void IAUequaNut(TimeVector& t, double (*m)[3]) {
    qarn::equatorialNutationMatrix(EarthModel::IAU, t[0], t[1], m);
}
QARN_API void IERSequaNut(TimeVector& t, double (*m)[3]) {
    qarn::equatorialNutationMatrix(EarthModel::IERS, t[0], t[1], m);
}
QARN_API void IAUecliNut(TimeVector& t, double (*m)[3]) {
    qarn::eclipticNutationMatrix(EarthModel::IAU, t[0], t[1], m);
}
QARN_API void IERSecliNut(TimeVector& t, double (*m)[3]) {
    qarn::eclipticNutationMatrix(EarthModel::IERS, t[0], t[1], m);
}

QARN_API void IAUprecession(TimeVector& t0, TimeVector& t1, std::vector<double>& out, int first, int last) {
    qarn::precessionQuantities(EarthModel::IAU, t0[0], t0[1], t1[0], t1[1], out, first, last);
}
QARN_API void IERSprecession(TimeVector& t0, TimeVector& t1, std::vector<double>& out, int first, int last) {
    qarn::precessionQuantities(EarthModel::IERS, t0[0], t0[1], t1[0], t1[1], out, first, last);
}
QARN_API void IAUequaPre(TimeVector& t0, TimeVector& t1, double (*m)[3]) {
    qarn::equatorialPrecessionMatrix(EarthModel::IAU, t0[0], t0[1], t1[0], t1[1], m);
}
QARN_API void IERSequaPre(TimeVector& t0, TimeVector& t1, double (*m)[3]) {
    qarn::equatorialPrecessionMatrix(EarthModel::IERS, t0[0], t0[1], t1[0], t1[1], m);
}
QARN_API void IAUecliPre(TimeVector& t0, TimeVector& t1, double (*m)[3]) {
    qarn::eclipticPrecessionMatrix(EarthModel::IAU, t0[0], t0[1], t1[0], t1[1], m);
}
QARN_API void IERSecliPre(TimeVector& t0, TimeVector& t1, double (*m)[3]) {
    qarn::eclipticPrecessionMatrix(EarthModel::IERS, t0[0], t0[1], t1[0], t1[1], m);
}
QARN_API void IAUpreOrb(TimeVector& t0, TimeVector& t1, double& i, double& node, double& peri) {
    qarn::precessOrbit(EarthModel::IAU, t0[0], t0[1], t1[0], t1[1], i, node, peri);
}
QARN_API void IERSpreOrb(TimeVector& t0, TimeVector& t1, double& i, double& node, double& peri) {
    qarn::precessOrbit(EarthModel::IERS, t0[0], t0[1], t1[0], t1[1], i, node, peri);
}

QARN_API void FK5toTrueExIAU(TimeVector& t, double* in, double* out) {
    qarn::fk5ToTrueOfDate(EarthModel::IAU, t[0], t[1], in, out);
}
QARN_API void FK5toTrueExIERS(TimeVector& t, double* in, double* out) {
    qarn::fk5ToTrueOfDate(EarthModel::IERS, t[0], t[1], in, out);
}
QARN_API void EquaToEcli2000Ex(double* in, double* out) { qarn::equatorialToEcliptic2000(in, out); }

}  // extern "C"
