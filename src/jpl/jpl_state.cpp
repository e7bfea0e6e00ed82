// States, nutations and librations from the Chebyshev series of the open JPL ephemeris.
#include "jpl/jpl_state.h"

#include <cmath>

#include "core/errors.h"
#include "jpl/jpl_reader.h"

namespace qarn {
namespace {

// JPLeph's body codes.
enum JplBodyCode {
    kMercuryCode = 1,
    kEarthCode = 3,
    kPlutoCode = 9,
    kMoonCode = 10,
    kSunCode = 11,
    kBarycentreCode = 12,
    kEarthMoonBarycentreCode = 13,
    kNutationsCode = 14,
    kLibrationsCode = 15
};

bool isPlanetCode(int code) { return code >= kMercuryCode && code <= kPlutoCode && code != kEarthCode; }
bool isEarthMoonCode(int code) {
    return code == kEarthCode || code == kMoonCode || code == kEarthMoonBarycentreCode;
}

// Evaluate one block of the record held in the buffer into a position and a velocity.
void evaluateBlock(const JplBlockLayout& b, int components, double tau, bool velocities, double scale,
                   double* position, double* velocity) {
    const JplReader& r = jplReader();
    double values[3] = {0.0, 0.0, 0.0}, rates[3] = {0.0, 0.0, 0.0};
    chebyshevInterpolate(r.record.coefficients, b.firstIndex, tau, r.header.span, b.coefficients, components,
                         b.subIntervals, velocities, values, rates);
    for (int i = 0; i < components; ++i) {
        position[i] = values[i] * scale;
        velocity[i] = rates[i] * scale;
    }
}

// The record of the date a + b, loaded into the buffer, and its normalised time; a record that
// cannot be read whole counts as kJplNoRecord.
JplLocateResult placeAndLoad(double a, double b, double& tau) {
    JplRecordPlace place;
    const JplLocateResult located = jplLocate(a, b, place);
    if (located != kJplLocated) return located;
    if (!jplLoadRecord(place.index)) return kJplNoRecord;
    tau = place.tau;
    return kJplLocated;
}

}  // namespace

void chebyshevInterpolate(const double* record, int firstIndex, double tau, double span, int n, int c, int s,
                          bool velocities, double* values, double* rates) {
    // The sub-interval of tau (tau = 1 is the end of the last one) and the Chebyshev argument
    // in it, -1..+1.
    const double d = std::floor(tau);
    int l = int(std::floor(s * tau - d)) + 1;
    if (l < 1) l = 1;
    if (l > s) l = s;
    const double x = 2.0 * (std::fmod(s * tau, 1.0) + d) - 1.0;

    double T[kJplMaxCoefficients];
    T[0] = 1.0;
    if (n > 1) T[1] = x;
    for (int k = 2; k < n; ++k) T[k] = 2.0 * x * T[k - 1] - T[k - 2];

    const double* a = record + (firstIndex - 1) + (l - 1) * c * n;
    for (int i = 0; i < c; ++i) {
        double sum = 0.0;
        for (int k = n - 1; k >= 0; --k) sum += T[k] * a[i * n + k];
        values[i] = sum;
    }
    if (!velocities) return;

    // Derivatives of the Chebyshev polynomials: U0 = 0, U1 = 1, U2 = 4x, ...
    double U[kJplMaxCoefficients];
    U[0] = 0.0;
    if (n > 1) U[1] = 1.0;
    for (int k = 2; k < n; ++k) U[k] = 2.0 * x * U[k - 1] + 2.0 * T[k - 1] - U[k - 2];
    const double perDay = 2.0 * s / span;
    for (int i = 0; i < c; ++i) {
        double sum = 0.0;
        for (int k = n - 1; k >= 1; --k) sum += U[k] * a[i * n + k];
        rates[i] = perDay * sum;
    }
}

bool jplState(const TimeVector& t, const int requests[kJplRequestCount], JplStateResult& result) {
    const double a = t[0] - 0.5;
    const double b = t[1] + 0.5;
    double tau = 0.0;
    switch (placeAndLoad(a, b, tau)) {
        case kJplOutOfRange: return reportFailure("state: epoch out of range.");
        case kJplNotPresent: return reportFailure("state: block not present.");
        case kJplNoRecord: return reportFailure("state: fseek() failed.");
        case kJplLocated: break;
    }
    const JplHeader& h = jplReader().header;
    const double perAu = 1.0 / h.au;

    // The Sun's barycentric state always; a body block only when asked for, and only if the
    // file has it.
    for (int block = 0; block <= kJplSun; ++block) {
        double* state = result.bodies[block];
        for (int k = 0; k < 6; ++k) state[k] = 0.0;
        const bool present = h.blocks[block].coefficients > 0;
        if (requests[block] != 0 && !present) return reportFailure("state: body requested is not on file");
        if (present && (requests[block] != 0 || block == kJplSun))
            evaluateBlock(h.blocks[block], 3, tau, true, perAu, state, state + 3);
    }
    if (requests[kJplNutations] != 0 && h.blocks[kJplNutations].coefficients > 0)
        evaluateBlock(h.blocks[kJplNutations], 2, tau, true, 1.0, result.nutations, result.nutations + 2);
    if (requests[kJplLibrationRequest] != 0 && h.libration.coefficients > 0)
        evaluateBlock(h.libration, 3, tau, true, 1.0, result.librations, result.librations + 3);
    return false;
}

bool jplEphemeris(const TimeVector& t, int target, int centre, double* out) {
    const JplHeader& h = jplReader().header;
    if (t.size() < 2) return reportFailure("JPLeph : Date out of range");
    const double date = t[0] + t[1];
    if (!(h.firstJed <= date && date <= h.lastJed)) return reportFailure("JPLeph : Date out of range");

    int requests[kJplRequestCount] = {0};
    JplStateResult result;
    if (target == kNutationsCode) {
        if (h.blocks[kJplNutations].coefficients <= 0) return reportFailure("PLEPH: no nutation on this file.");
        requests[kJplNutations] = 2;
        if (jplState(t, requests, result)) return true;
        for (int k = 0; k < 4; ++k) out[k] = result.nutations[k];
        out[4] = out[5] = 0.0;
        return false;
    }
    if (target == kLibrationsCode) {
        if (h.libration.coefficients <= 0) return reportFailure("PLEPH: no librations on this file.");
        requests[kJplLibrationRequest] = 2;
        if (jplState(t, requests, result)) return true;
        for (int k = 0; k < 6; ++k) out[k] = result.librations[k];
        return false;
    }
    // Only codes 1..13 name a body.
    if (target < kMercuryCode || target > kEarthMoonBarycentreCode || centre < kMercuryCode ||
        centre > kEarthMoonBarycentreCode)
        return reportFailure("state: body requested is not on file");
    if (target == centre) {
        for (int k = 0; k < 6; ++k) out[k] = 0.0;
        return false;
    }

    // The blocks that the pair needs.
    const bool lunarPair = isEarthMoonCode(target) && isEarthMoonCode(centre);
    for (int code : {target, centre}) {
        if (isPlanetCode(code)) requests[code - 1] = 2;
        if (code == kSunCode) requests[kJplSun] = 2;
        if (code == kEarthCode || code == kMoonCode) requests[kJplMoon] = 2;
        if (isEarthMoonCode(code) && !lunarPair) requests[kJplEarthMoonBarycentre] = 2;
    }
    if (jplState(t, requests, result)) return true;

    const double mu = h.earthMoonRatio;
    const double f = 1.0 / (1.0 + mu);
    const double* moon = result.bodies[kJplMoon];  // geocentric
    double value[6];
    if (lunarPair) {
        // Differences within the Earth-Moon system come from the geocentric Moon alone.
        double factor = 0.0;
        if (target == kMoonCode && centre == kEarthCode) factor = 1.0;
        if (target == kEarthCode && centre == kMoonCode) factor = -1.0;
        if (target == kEarthMoonBarycentreCode && centre == kEarthCode) factor = f;
        if (target == kEarthMoonBarycentreCode && centre == kMoonCode) factor = -mu * f;
        if (target == kEarthCode && centre == kEarthMoonBarycentreCode) factor = -f;
        if (target == kMoonCode && centre == kEarthMoonBarycentreCode) factor = mu * f;
        for (int k = 0; k < 6; ++k) value[k] = factor * moon[k];
    } else {
        double states[2][6];
        const int codes[2] = {target, centre};
        for (int j = 0; j < 2; ++j) {
            const int code = codes[j];
            const double* barycentre = result.bodies[kJplEarthMoonBarycentre];
            for (int k = 0; k < 6; ++k) {
                double v = 0.0;
                if (isPlanetCode(code)) v = result.bodies[code - 1][k];
                if (code == kSunCode) v = result.bodies[kJplSun][k];
                if (code == kEarthCode) v = barycentre[k] - f * moon[k];
                if (code == kMoonCode) v = barycentre[k] + mu * f * moon[k];
                if (code == kEarthMoonBarycentreCode) v = barycentre[k];
                states[j][k] = v;  // the solar-system barycentre stays 0
            }
        }
        for (int k = 0; k < 6; ++k) value[k] = states[0][k] - states[1][k];
    }
    for (int k = 0; k < 6; ++k) out[k] = value[k];
    return false;
}

bool jplBlocks(const TimeVector& t, double (*rows)[3]) {
    if (t.size() < 2) return reportFailure("JPL: Date out of range");
    const double a = t[0] - 0.5;
    const double b = t[1] + 0.5;
    double tau = 0.0;
    switch (placeAndLoad(a, b, tau)) {
        case kJplOutOfRange:
        case kJplNotPresent: return reportFailure("JPL: Date out of range");
        case kJplNoRecord: return reportFailure("state: fseek() failed.\t\n");
        case kJplLocated: break;
    }
    const JplHeader& h = jplReader().header;
    const double perAu = 1.0 / h.au;
    // Row 0 the Sun, rows 1..9 blocks 0..8; a block that the file lacks gives a zero row.
    double positions[10][3] = {};
    double unused[3];
    for (int row = 0; row < 10; ++row) {
        const int block = row == 0 ? int(kJplSun) : row - 1;
        if (h.blocks[block].coefficients > 0)
            evaluateBlock(h.blocks[block], 3, tau, false, perAu, positions[row], unused);
    }
    for (int row = 0; row < 10; ++row)
        for (int k = 0; k < 3; ++k) rows[row][k] = positions[row][k];
    return false;
}

}  // namespace qarn
