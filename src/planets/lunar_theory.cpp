#include "planets/lunar_theory.h"

#include <cmath>

#include "core/rotation.h"

namespace qarn {

// The arguments of ELP2000-82B in arcseconds (W1 = 218°18'59.95571"; D, l', l, F follow from
// W1, W2, W3, the Earth-Moon barycentre and its perihelion as fitted to DE200), stored in
// radians.
const double kLunarArgumentPolynomials[5][5] = {
    {785939.95571 * kArcsecond, 1732559343.73604 * kArcsecond, -5.8883 * kArcsecond, 0.006604 * kArcsecond,
     -0.00003169 * kArcsecond},
    {1072260.73512 * kArcsecond, 1602961601.46024 * kArcsecond, -5.8681 * kArcsecond, 0.006595 * kArcsecond,
     -0.00003184 * kArcsecond},
    {1287104.79306 * kArcsecond, 129596581.0475 * kArcsecond, -0.5529 * kArcsecond, 0.000147 * kArcsecond,
     0.00000015 * kArcsecond},
    {485868.28096 * kArcsecond, 1717915923.47284 * kArcsecond, 32.3893 * kArcsecond, 0.051651 * kArcsecond,
     -0.0002447 * kArcsecond},
    {335779.55755 * kArcsecond, 1739527263.09824 * kArcsecond, -12.2505 * kArcsecond, -0.001021 * kArcsecond,
     0.00000417 * kArcsecond},
};

double lunarArgument(LunarArgument which, double T) {
    const double* c = kLunarArgumentPolynomials[which];
    return c[0] + T * (c[1] + T * (c[2] + T * (c[3] + T * c[4])));
}

namespace {

// zeta, the Moon's mean longitude referred to the mean equinox of date: W1 with the
// precession constant 5029.0966"/cy added to its rate.
const double kZetaAtEpoch = 3.810344430588308;
const double kZetaRate = 8399.709113522267;

// The ratio of the semi-major axis fitted to DE200 to the theory's own.
const double kDistanceScale = 0.9999999999235315;

// The mean ecliptic and equinox of J2000 of the theory to the equator of FK5 J2000.
const double kEclipticToFk5[3][3] = {
    {1.0, 0.000000437913, -0.00000018985859},
    {-0.000000477299, 0.917482137607, -0.397776981701},
    {0.0, 0.397776981701, 0.917482137607},
};

// The Delaunay arguments of one date and their rates (radians, radians per century).
struct DelaunayArguments {
    double value[4];  // D, l', l, F
    double rate[4];
};

// Sums of one coordinate: position terms and rate terms.
struct Sums {
    double position = 0.0;
    double rate = 0.0;
};

// A sin(theta) (or A cos(theta) for the main-problem distance) with theta a combination of
// the full Delaunay polynomials.
void sumMainSeries(const LunarMainSeries& series, const DelaunayArguments& a, bool cosine, Sums& sums) {
    for (int n = 0; n < series.count; ++n) {
        const std::int32_t* i = series.terms[n].multiplier;
        const double theta = i[0] * a.value[0] + i[1] * a.value[1] + i[2] * a.value[2] + i[3] * a.value[3];
        const double thetaRate = i[0] * a.rate[0] + i[1] * a.rate[1] + i[2] * a.rate[2] + i[3] * a.rate[3];
        const double A = series.amplitudes[n];
        const double s = std::sin(theta), c = std::cos(theta);
        if (cosine) {
            sums.position += A * c;
            sums.rate += -A * s * thetaRate;
        } else {
            sums.position += A * s;
            sums.rate += A * c * thetaRate;
        }
    }
}

// A sin(theta) with theta = phase + a combination of zeta and the linear Delaunay arguments.
void sumArgumentSeries(const LunarArgumentSeries& series, double zeta, const DelaunayArguments& a, Sums& sums) {
    for (int n = 0; n < series.count; ++n) {
        const std::int32_t* i = series.terms[n].multiplier;
        const LunarArgumentCoefficients& k = series.coefficients[n];
        const double theta = i[0] * zeta + k.phase + i[1] * a.value[0] + i[2] * a.value[1] + i[3] * a.value[2] +
                             i[4] * a.value[3];
        const double thetaRate =
            i[0] * kZetaRate + i[1] * a.rate[0] + i[2] * a.rate[1] + i[3] * a.rate[2] + i[4] * a.rate[3];
        sums.position += k.amplitude * std::sin(theta);
        sums.rate += k.amplitude * std::cos(theta) * thetaRate;
    }
}

// A sin(phi + nu T).
void sumPlanetarySeries(const LunarPlanetarySeries& series, double T, Sums& sums) {
    for (int n = 0; n < series.count; ++n) {
        const LunarPlanetaryTerm& term = series.terms[n];
        const double theta = term.phase + term.frequency * T;
        sums.position += term.amplitude * std::sin(theta);
        sums.rate += term.amplitude * term.frequency * std::cos(theta);
    }
}

// Add a group's sums, multiplied by T^power (power 0, 1 or 2), and their derivative to
// coordinate c: elements 0..2 of out gather the position terms of V, U, r and 3..5 their rates.
void addGroupSums(const Sums& s, int power, double T, double* out, int c) {
    if (power == 0) {
        out[c] += s.position;
        out[3 + c] += s.rate;
    } else if (power == 1) {
        out[c] += T * s.position;
        out[3 + c] += s.position + T * s.rate;
    } else {
        out[c] += T * T * s.position;
        out[3 + c] += 2.0 * T * s.position + T * T * s.rate;
    }
}

// The groups of the theory in their order, each added to its coordinate.  main(c),
// zeta(power, c) and planetary(table, c) give a group's sums; planetaryT(c) those of both
// planetary tables in T, which share one product with T.
template <class Main, class Zeta, class Planetary, class PlanetaryT>
void sumLunarGroups(double T, double* out, Main main, Zeta zeta, Planetary planetary, PlanetaryT planetaryT) {
    for (int c = 0; c < 3; ++c) addGroupSums(main(c), 0, T, out, c);
    for (int power = 0; power < 3; ++power)
        for (int c = 0; c < 3; ++c) addGroupSums(zeta(power, c), power, T, out, c);
    for (int table = 0; table < 2; ++table)
        for (int c = 0; c < 3; ++c) addGroupSums(planetary(table, c), 0, T, out, c);
    for (int c = 0; c < 3; ++c) addGroupSums(planetaryT(c), 1, T, out, c);
}

// Every group summed term by term with the C library's sine and cosine.
void sumLunarTables(const LunarTheoryTables& tables, const DelaunayArguments& full, const DelaunayArguments& linear,
                    double zeta, double T, double* out) {
    sumLunarGroups(
        T, out,
        [&](int c) {
            Sums s;
            sumMainSeries(tables.main[c], full, c == 2, s);
            return s;
        },
        [&](int power, int c) {
            Sums s;
            sumArgumentSeries(tables.zeta[power][c], zeta, linear, s);
            return s;
        },
        [&](int table, int c) {
            Sums s;
            sumPlanetarySeries(tables.planetary[table][c], T, s);
            return s;
        },
        [&](int c) {
            Sums s;
            sumPlanetarySeries(tables.planetaryT[0][c], T, s);
            sumPlanetarySeries(tables.planetaryT[1][c], T, s);
            return s;
        });
}

// Within this many centuries of J2000 every argument of the theory stays inside the vector
// kernels' limit (the fastest, the planetary terms, turn at below 1e5 radians per century).
constexpr double kBlockFormTimeLimit = 500.0;

Sums sumsOf(const SeriesSums& s) {
    Sums sums;
    sums.position = s.value;
    sums.rate = s.rate;
    return sums;
}

// The groups of the compiled-in selection summed by the vector kernel, into the same sums as
// the term-by-term loops above.
void sumLunarBlocks(const LunarTheoryBlocks& blocks, const DelaunayArguments& full, const DelaunayArguments& linear,
                    double zeta, double T, double* out) {
    const double angle[5] = {zeta, linear.value[0], linear.value[1], linear.value[2], linear.value[3]};
    const double angleRate[5] = {kZetaRate, linear.rate[0], linear.rate[1], linear.rate[2], linear.rate[3]};
    auto planetarySums = [T](const LunarTheoryBlocks::Planetary& group) {
        return sumSineTerms(group.blocks, group.count, T);
    };
    sumLunarGroups(
        T, out,
        [&](int c) {
            return sumsOf(sumFourAngleTerms(blocks.main[c].blocks, blocks.main[c].count, full.value, full.rate, c == 2));
        },
        [&](int power, int c) {
            const LunarTheoryBlocks::Argument& group = blocks.zeta[power][c];
            return sumsOf(sumFiveAngleTerms(group.blocks, group.count, angle, angleRate));
        },
        [&](int table, int c) { return sumsOf(planetarySums(blocks.planetary[table][c])); },
        [&](int c) {
            const SeriesSums a = planetarySums(blocks.planetaryT[0][c]), b = planetarySums(blocks.planetaryT[1][c]);
            return sumsOf({a.value + b.value, a.rate + b.rate});
        });
}

}  // namespace

void evaluateLunarTheory(const LunarTheoryTables& tables, double* out, bool sphericalOfDate, double T) {
    for (int k = 0; k < 6; ++k) out[k] = 0.0;
    const double T2 = T * T, T3 = T2 * T, T4 = T3 * T;

    // The main problem takes the full polynomials, every other series their linear parts.
    DelaunayArguments full, linear;
    for (int k = 0; k < 4; ++k) {
        const double* c = kLunarArgumentPolynomials[kD + k];
        full.value[k] = c[0] + c[1] * T + c[2] * T2 + c[3] * T3 + c[4] * T4;
        full.rate[k] = c[1] + 2.0 * c[2] * T + 3.0 * c[3] * T2 + 4.0 * c[4] * T3;
        linear.value[k] = c[0] + c[1] * T;
        linear.rate[k] = c[1];
    }
    const double zeta = kZetaAtEpoch + kZetaRate * T;

    const bool blockForm = &tables == &elp2000Tables && std::fabs(T) <= kBlockFormTimeLimit &&
                           activeSeriesKernel() != SeriesKernel::Portable;
    if (blockForm) sumLunarBlocks(elp2000Blocks, full, linear, zeta, T, out);
    else sumLunarTables(tables, full, linear, zeta, T, out);

    // Close the spherical coordinates: mean ecliptic of date, longitude from the departure
    // point of J2000, rates per century.
    const double* w1 = kLunarArgumentPolynomials[kW1];
    double V = w1[0] + w1[1] * T + w1[2] * T2 + w1[3] * T3 + w1[4] * T4 + out[0] * kArcsecond;
    const double Vrate = w1[1] + 2.0 * w1[2] * T + 3.0 * w1[3] * T2 + 4.0 * w1[4] * T3 + out[3] * kArcsecond;
    const double U = out[1] * kArcsecond;
    const double Urate = out[4] * kArcsecond;
    const double r = out[2] * kDistanceScale;
    const double rRate = out[5] * kDistanceScale;

    if (sphericalOfDate) {
        // From the mean equinox of date: add the general precession in longitude (its rate is
        // left out), and reduce the longitude to [0, 2pi).
        const double pA = T * (5029.0966 + T * (1.112 + T * (0.000077 - T * 0.00002353)));
        V += pA * kPi / (180.0 * 3600.0);
        V = std::fmod(V, kTwoPi);
        if (V < 0.0) V += kTwoPi;
        out[0] = V;
        out[1] = U;
        out[2] = r;
        out[3] = Vrate;
        out[4] = Urate;
        out[5] = rRate;
        return;
    }

    // Rectangular coordinates on the mean ecliptic of date, and their rates per century.
    const double cosU = std::cos(U), sinU = std::sin(U), cosV = std::cos(V), sinV = std::sin(V);
    const double x = r * cosU * cosV, y = r * cosU * sinV, z = r * sinU;
    double state[6] = {
        x,
        y,
        z,
        rRate * cosU * cosV - r * sinU * Urate * cosV - y * Vrate,
        rRate * cosU * sinV - r * sinU * Urate * sinV + x * Vrate,
        r * cosU * Urate + rRate * sinU,
    };

    // The mean ecliptic of date to the ecliptic of J2000 (Laskar's P and Q).
    const double P = T * (1.0180391e-5 + T * (4.7020439e-7 + T * (-5.417367e-10 + T * (-2.507948e-12 + T * 4.63486e-15))));
    const double Q =
        T * (-1.13469002e-4 + T * (1.2372674e-7 + T * (1.265417e-9 + T * (-1.371808e-12 + T * -3.20334e-15))));
    const double s = std::sqrt(1.0 - P * P - Q * Q);
    const double toJ2000[3][3] = {
        {1.0 - 2.0 * P * P, 2.0 * P * Q, 2.0 * P * s},
        {2.0 * P * Q, 1.0 - 2.0 * Q * Q, -2.0 * Q * s},
        {-2.0 * P * s, 2.0 * Q * s, 1.0 - 2.0 * P * P - 2.0 * Q * Q},
    };
    applyMatrixToState(toJ2000, state, state);
    for (int k = 3; k < 6; ++k) state[k] /= kDaysPerCentury;
    applyMatrixToState(kEclipticToFk5, state, state);
    for (int k = 0; k < 6; ++k) out[k] = state[k] / kLunarKmPerAu;
}

void evaluateLunarTheory(double* out, bool sphericalOfDate, double T) {
    evaluateLunarTheory(elp2000Tables, out, sphericalOfDate, T);
}

}  // namespace qarn
