// Phobos and Deimos: Chapront-Touze's semi-analytical theories ESAPHO and ESADE.  Each element
// is a polynomial in time plus a series in six angles; the elements are referred to the
// satellite's Laplace plane, and Kepler's equation gives the position on it.
#include "satellites/martian.h"

#include <cmath>

#include "core/angles.h"

namespace qarn {
namespace {

const double kKilometresPerAU = 149597870.66;
const double kEccentricityUnit = 206264.8;  // the e series are in 1/206264.8

// The velocity is the difference of the positions kHalfStep days after and before the date,
// times kInverseStep = 1 / (2 kHalfStep).
const double kHalfStep = 0.001;
const double kInverseStep = 500.0;

// The sum of one element series of a satellite at the arguments arg, terms in stored order.
// Only the sine amplitudes are read when sineOnly is set.
double sumSeries(const MartianSeries& series, int element, const MartianArguments& arg, bool sineOnly) {
    int first = 0;
    for (int k = 0; k < element; ++k) first += series.count[k];
    const int end = first + series.count[element];
    double sum = 0.0;
    for (int n = first; n < end; ++n) {
        const std::int16_t* k = series.multipliers[n].k;
        const double phi =
            k[0] * arg.theta + k[1] * arg.g + k[2] * arg.D + k[3] * arg.F + k[4] * arg.l + k[5] * arg.Mprime;
        const MartianSeriesTerm::Amplitudes& amplitude = series.amplitudes[n];
        sum += amplitude.sine * std::sin(phi);
        if (!sineOnly) sum += amplitude.cosine * std::cos(phi);
    }
    return sum;
}

// The arguments that both satellites share: the rotation of Mars, the slow angle and Mars's
// mean anomaly.
void sharedArguments(double t, MartianArguments* arg) {
    arg->theta = 3.6400918492151617 + 6.124220518195079 * t;
    arg->g = 1.2392762713663297 + 3.093266231931322e-7 * t;
    arg->Mprime = 0.3381226359888615 + 0.00914588656360545 * t;
}

// Deimos's own angles D, F and l (radians); Phobos's theory uses D and F in one term.
void deimosAngles(double t, double* D, double* F, double* l) {
    const double acceleration = 3.77e-10 * t * t;  // degrees
    *D = (124.8388 + 284.6378363 * t - acceleration) * kDegree;
    *F = (204.02 + 285.179876 * t - acceleration) * kDegree;
    *l = (351.21 + 285.143868 * t - acceleration) * kDegree;
}

// The position on the Laplace plane from the orbit: Kepler's equation, then the turn through
// the orbit's inclination and the Laplace plane's.
void positionFromOrbit(const MartianOrbit& orbit, double* position) {
    // The mean anomaly in (0, 2pi) with a remainder of 0 from a non-positive M taken as 2pi;
    // the position is the same either way.
    double M = orbit.meanLongitude - orbit.pericentre;
    M = M > 0.0 ? std::fmod(M, kTwoPi) : std::fmod(M, kTwoPi) + kTwoPi;
    const double e = orbit.e;
    const double E = solveKepler(M, e);

    const double V = orbit.a * (std::cos(E) - e);
    const double W = orbit.a * std::sin(E) * std::sqrt(1.0 - e * e);
    const double r = std::sqrt(W * W + V * V);
    double nu = std::atan2(W, V);
    if (!(nu > 0.0)) nu += kTwoPi;

    // The longitude of pericentre runs along the equator to the Laplace plane's node and then
    // along that plane: without the first leg it is an angle in the Laplace plane from its
    // node, as the orbit's node is.
    const double u = nu + orbit.pericentre - orbit.laplaceNode;
    laplacePlanePosition(r, u, orbit.i, orbit.node, orbit.laplaceNode, orbit.laplaceInclination, position);
}

}  // namespace

void phobosPosition(double t, double* position, MartianOrbit* orbit) {
    const double secular = 1.6612043820482028e-10 * t * t;  // the secular acceleration, radians
    MartianArguments arg;
    sharedArguments(t, &arg);
    arg.D = 1.4230995841741285 + 19.692911599926326 * t + secular;
    arg.F = 0.8035495876181893 + 19.7096678603029 * t + secular;
    arg.l = 3.2986722862692828 + 19.694460021132112 * t + secular;
    const double marsLongitude = 6.203481356228761 + 0.00914609774844494 * t;
    const double jupiterLongitude = 0.5995467779988322 + 0.0014502150194331124 * t;
    const double A = 2.0 * marsLongitude - jupiterLongitude + arg.D - arg.F;
    const double sinA = std::sin(A), cosA = std::cos(A);

    // The one term in an angle of Deimos.
    double deimosD, deimosF, deimosL;
    deimosAngles(t, &deimosD, &deimosF, &deimosL);
    const double deimosTerm = 2.276 * std::sin(deimosD + arg.g - deimosF + arg.Mprime);

    const MartianSeries& s = phobosSeries;
    MartianOrbit o;
    o.a = (9378.5412 + sumSeries(s, kMartianA, arg, false)) / kKilometresPerAU;
    o.e = sumSeries(s, kMartianE, arg, false) / kEccentricityUnit + 0.015148636;
    o.i = (sumSeries(s, kMartianI, arg, false) + 0.2195 * sinA + 0.0048 * cosA) * kArcsecond + 0.0186340426655025;
    o.node = (169.13 - 0.436028 * t) * kDegree +
             (sumSeries(s, kMartianNode, arg, false) + 10.9515 * cosA - 0.2417 * sinA) * kArcsecond;
    o.pericentre =
        1.2885765867474135 + 0.007597662580026595 * t + sumSeries(s, kMartianPericentre, arg, false) * kArcsecond;
    o.meanLongitude =
        19.70205769767477 * t +
        (sumSeries(s, kMartianLongitude, arg, false) + 2.7834 * cosA - 0.0614 * sinA + deimosTerm) * kArcsecond +
        secular + 4.5874303872589035;
    o.laplaceNode = (47.6706 - 0.000002959 * t) * kDegree;
    o.laplaceInclination = 0.6476567788300558 + 2.9321531433504738e-8 * t;

    positionFromOrbit(o, position);
    if (orbit) *orbit = o;
}

void deimosPosition(double t, double* position, MartianOrbit* orbit) {
    MartianArguments arg;
    sharedArguments(t, &arg);
    deimosAngles(t, &arg.D, &arg.F, &arg.l);

    const MartianSeries& s = deimosSeries;
    MartianOrbit o;
    o.a = (23458.9405 + sumSeries(s, kMartianA, arg, false)) / kKilometresPerAU;
    o.e = sumSeries(s, kMartianE, arg, false) / kEccentricityUnit + 0.000204524;
    o.i = sumSeries(s, kMartianI, arg, false) * kArcsecond + 0.031223957771471078;
    o.node = sumSeries(s, kMartianNode, arg, true) * kArcsecond + (55.27 - 0.018004 * t) * kDegree;
    o.pericentre =
        0.00031417671865149925 * t + sumSeries(s, kMartianPericentre, arg, false) * kArcsecond + 5.493074754801754;
    o.meanLongitude = sumSeries(s, kMartianLongitude, arg, false) * kArcsecond +
                      (285.1618691 * t + 305.9387 - 3.77e-10 * t * t) * kDegree;
    o.laplaceNode = (46.6494 - 0.000002869 * t) * kDegree;
    o.laplaceInclination = 0.6364692183247721 + 2.881538595042638e-8 * t;

    positionFromOrbit(o, position);
    if (orbit) *orbit = o;
}

void laplacePlanePosition(double r, double u, double i, double node, double laplaceNode, double laplaceInclination,
                          double* position) {
    // The point in the Laplace plane, turned through i about the orbit's line of nodes
    // (cos node, sin node, 0): it keeps its angle from the node and lands on the orbit.
    const double x0 = r * std::cos(u), y0 = r * std::sin(u);
    const double sinNode = std::sin(node), cosNode = std::cos(node);
    const double sinI = std::sin(i), C = 1.0 - std::cos(i);
    const double x1 = (1.0 - C * sinNode * sinNode) * x0 + C * sinNode * cosNode * y0;
    const double y1 = C * sinNode * cosNode * x0 + (1.0 - C * cosNode * cosNode) * y0;
    const double z1 = -sinNode * sinI * x0 + cosNode * sinI * y0;

    // From the Laplace plane (x towards its ascending node on the equator) to the equator.
    const double sinL = std::sin(laplaceNode), cosL = std::cos(laplaceNode);
    const double sinIL = std::sin(laplaceInclination), cosIL = std::cos(laplaceInclination);
    position[0] = cosL * x1 - sinL * cosIL * y1 + sinL * sinIL * z1;
    position[1] = sinL * x1 + cosL * cosIL * y1 - cosL * sinIL * z1;
    position[2] = sinIL * y1 + cosIL * z1;
}

double solveKepler(double M, double e) {
    // The plain iteration never ends for a NaN or infinite M (every correction is NaN); the
    // pass limit ends it there.  Eccentricities below 0.02 need a few passes.
    double E = M;
    for (int pass = 0; pass < 50; ++pass) {
        const double delta = (e * std::sin(E) + M - E) / (1.0 - e * std::cos(E));
        E += delta;
        if (std::fabs(delta) <= 1e-12) break;
    }
    return E;
}

void martianSatelliteState(double t, int satellite, double* out) {
    void (*position)(double, double*, MartianOrbit*) = satellite == 1 ? phobosPosition : deimosPosition;
    double before[3], after[3];
    position(t, out, nullptr);
    position(t - kHalfStep, before, nullptr);
    position(t + kHalfStep, after, nullptr);
    for (int j = 0; j < 3; ++j) out[3 + j] = (after[j] - before[j]) * kInverseStep;
}

}  // namespace qarn
