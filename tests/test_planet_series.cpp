// The VSOP87 series evaluator: agreement with the authors' check file, the states at J2000.0
// as returned, and the one-entry result cache.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "data_dir.h"
#include "planets/planet.h"
#include "planets/tables/vsop87_tables.h"
#include "qarn.h"

namespace {

// The inverse of the fixed rotation to FK5 J2000, to take results back to the ecliptic frame
// of the check file.  The printed matrix is orthogonal only to about 1e-12, so it is inverted
// rather than transposed.
void eclipticOf(const double* in, double* out) {
    const double(&m)[3][3] = qarn::kVsop87ToFk5;
    double inv[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const int r1 = (c + 1) % 3, r2 = (c + 2) % 3, c1 = (r + 1) % 3, c2 = (r + 2) % 3;
            inv[r][c] = m[r1][c1] * m[r2][c2] - m[r1][c2] * m[r2][c1];
        }
    const double det = m[0][0] * inv[0][0] + m[0][1] * inv[1][0] + m[0][2] * inv[2][0];
    for (int h = 0; h < 2; ++h)
        for (int r = 0; r < 3; ++r) {
            double s = 0;
            for (int c = 0; c < 3; ++c) s += inv[r][c] / det * in[3 * h + c];
            out[3 * h + r] = s;
        }
}

TEST(PlanetSeries, AgreesWithTheAuthorsCheckFile) {
    // vsop87.chk (Bretagnon and Francou, VSOP87 distribution): x, y, z, x', y', z' of every
    // body at ten dates 1099..2000, ecliptic and equinox J2000, printed to ten decimals.  Only
    // the version A records and the Sun of version E are series of this library.
    REQUIRE_DATA_FOLDER();
    const std::string path = dataFile("vsop87/vsop87.chk");
    std::ifstream in(path);
    ASSERT_TRUE(in) << "missing " << path;
    const std::map<std::string, int> codes = {
        {"VSOP87A MERCURY", 100}, {"VSOP87A VENUS", 200},  {"VSOP87A EARTH", 300},
        {"VSOP87A EARTH-MOON", 302}, {"VSOP87A MARS", 400}, {"VSOP87A JUPITER", 500},
        {"VSOP87A SATURN", 600},  {"VSOP87A URANUS", 700}, {"VSOP87A NEPTUNE", 800},
        {"VSOP87E SUN", 1}};
    std::map<int, int> records;
    double worstPosition = 0, worstVelocity = 0;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream header(line);
        std::string version, body, date;
        header >> version >> body >> date;
        const auto found = codes.find(version + " " + body);
        if (found == codes.end()) continue;
        ASSERT_EQ(date.compare(0, 2, "JD"), 0) << line;
        const double jd = std::stod(date.substr(2));
        double printed[6];
        for (int row = 0; row < 2; ++row) {
            ASSERT_TRUE(std::getline(in, line)) << path;
            std::istringstream fields(line);
            std::string name, unit;
            for (int k = 0; k < 3; ++k) fields >> name >> printed[3 * row + k] >> unit;
            ASSERT_TRUE(fields) << line;
        }
        TimeVector t = {jd, 0.0};
        double state[6], ecliptic[6];
        ASSERT_FALSE(Planet(t, found->second, state));
        eclipticOf(state, ecliptic);
        for (int k = 0; k < 6; ++k) {
            const double d = std::fabs(ecliptic[k] - printed[k]);
            (k < 3 ? worstPosition : worstVelocity) = std::fmax(k < 3 ? worstPosition : worstVelocity, d);
            // Half a unit of the tenth decimal, and the rounding of a 30 AU sum.
            EXPECT_LE(d, 5.0e-11 + 1e-13) << version << " " << body << " JD " << jd << " element " << k;
        }
        ++records[found->second];
    }
    EXPECT_EQ(records.size(), 10u);
    for (const auto& r : records) EXPECT_EQ(r.second, 10) << "body " << r.first;
    std::printf("vsop87.chk: largest difference %.2e AU, %.2e AU/day (100 states)\n", worstPosition,
                worstVelocity);
}

TEST(PlanetSeries, StatesAtJ2000AsReturned) {
    // At T = 0 in the FK5 J2000 frame, summed in double precision from the published files
    // (vsop87/PROVENANCE.md; the Earth's values are also those of the series' description).
    struct Case {
        int code;
        double s[6];
    };
    const Case cases[] = {
        {1, {-0.0071415292, -0.0026400926, -0.0009199390, 0.000005377398, -0.000006758585, -0.000003032993}},
        {100, {-0.1300936038, -0.4005937169, -0.2004893149, 0.021366395867, -0.004926300249, -0.004847431283}},
        {200, {-0.7183023019, -0.0462742125, 0.0246406364, 0.000798117248, -0.018491838157, -0.008369735178}},
        {300, {-0.1771350327, 0.8874285483, 0.3847428766, -0.017207625363, -0.002898165922, -0.001256395158}},
        {302, {-0.1771587180, 0.8874068847, 0.3847366957, -0.017203108878, -0.002902841024, -0.001258510423}},
        {400, {1.3907159271, 0.0014011596, -0.0369600461, 0.000671499605, 0.013814037077, 0.006317900333}},
        {500, {4.0011753402, 2.7365808955, 1.0755151147, -0.004568319748, 0.005881460042, 0.002632300970}},
        {600, {6.4064098209, 6.1746583500, 2.2747705974, -0.004292352528, 0.003528346389, 0.001641933380}},
        {700, {14.4318874133, -12.5062692694, -5.6816860924, 0.002678102433, 0.002461997175, 0.001040406839}},
        {800, {16.8121006280, -22.9800173279, -9.8243871663, 0.002579257237, 0.001668450294, 0.000618827728}},
    };
    for (const Case& c : cases) {
        TimeVector t = {2451545.0, 0.0};
        double s[6];
        ASSERT_FALSE(Planet(t, c.code, s));
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(s[k], c.s[k], 0.6e-10) << c.code << " x" << k;
        for (int k = 3; k < 6; ++k) EXPECT_NEAR(s[k], c.s[k], 0.6e-12) << c.code << " v" << k - 3;
    }
    // Before the rotation the Earth is where the check file puts it (ecliptic frame).
    TimeVector t = {2451545.0, 0.0};
    double s[6], e[6];
    Planet(t, 300, s);
    eclipticOf(s, e);
    const double earth[6] = {-0.1771355, 0.9672416, -0.0000039, -0.0172076, -0.0031588, 0.0000001};
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(e[k], earth[k], 0.5e-7) << k;
}

TEST(PlanetSeries, EarthAndBarycentreDifferByTheMonthlyTerm) {
    // The Earth goes round the Earth-Moon barycentre at about 4700 km (3.1e-5 AU) each month.
    for (double jd : {2451545.0, 2451552.4, 2455000.5, 2440000.5}) {
        TimeVector t = {jd, 0.0};
        double earth[6], emb[6];
        Planet(t, 300, earth);
        Planet(t, 302, emb);
        const double d = std::sqrt(std::pow(earth[0] - emb[0], 2) + std::pow(earth[1] - emb[1], 2) +
                                   std::pow(earth[2] - emb[2], 2));
        EXPECT_GT(d, 2.8e-5) << jd;
        EXPECT_LT(d, 3.4e-5) << jd;
    }
}

TEST(PlanetSeries, OneEntryCacheRepeatsAndAlternates) {
    // A cached answer is recognisable: with the same term array, a hit returns the stored state
    // even when the counts given name no terms at all, while a miss would sum nothing.
    const qarn::PlanetSeriesCounts none = {};
    const double T = 0.0123456789;
    double first[6], again[6], hit[6], miss[6], other[6];
    qarn::evaluatePlanetSeries(qarn::vsop87MarsTerms, qarn::vsop87MarsCounts, first, T);
    qarn::evaluatePlanetSeries(qarn::vsop87MarsTerms, none, hit, T);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(hit[k], first[k]) << "repeat is a cache hit, element " << k;

    // Another body in between: the next call for Mars recomputes, to the same bits.
    qarn::evaluatePlanetSeries(qarn::vsop87VenusTerms, qarn::vsop87VenusCounts, other, T);
    qarn::evaluatePlanetSeries(qarn::vsop87MarsTerms, qarn::vsop87MarsCounts, again, T);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(again[k], first[k]) << k;
    qarn::evaluatePlanetSeries(qarn::vsop87VenusTerms, qarn::vsop87VenusCounts, other, T);
    qarn::evaluatePlanetSeries(qarn::vsop87MarsTerms, none, miss, T);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(miss[k], 0.0) << "after another body the cache misses, element " << k;

    // Another time misses too, and a NaN time never hits.
    qarn::evaluatePlanetSeries(qarn::vsop87MarsTerms, qarn::vsop87MarsCounts, first, T);
    qarn::evaluatePlanetSeries(qarn::vsop87MarsTerms, none, miss, std::nextafter(T, 1.0));
    EXPECT_EQ(miss[0], 0.0);
    const double nan = std::nan("");
    qarn::evaluatePlanetSeries(qarn::vsop87MarsTerms, qarn::vsop87MarsCounts, first, nan);
    qarn::evaluatePlanetSeries(qarn::vsop87MarsTerms, none, miss, nan);
    EXPECT_EQ(miss[0], 0.0);
}

TEST(PlanetSeries, VelocityIsTheDerivativeOfThePosition) {
    // Five-point differences over 1/32 day, for every series and dates far from J2000 where the
    // T^k groups matter.  (The rounding of T itself, about 3e-11 day, limits the comparison to
    // some 1e-9 of the velocity.)
    for (int code : {1, 100, 200, 300, 302, 400, 500, 600, 700, 800}) {
        for (double jd : {2451545.0, 2200000.5, 2700000.5}) {
            const double h = 1.0 / 32;
            double s[6], p[4][6];
            TimeVector t = {jd, 0.0};
            Planet(t, code, s);
            const double steps[4] = {-2 * h, -h, h, 2 * h};
            for (int n = 0; n < 4; ++n) {
                TimeVector d = {jd, steps[n]};
                Planet(d, code, p[n]);
            }
            for (int k = 0; k < 3; ++k) {
                const double numeric = (p[0][k] - 8 * p[1][k] + 8 * p[2][k] - p[3][k]) / (12 * h);
                EXPECT_NEAR(s[3 + k], numeric, 1e-8 * std::fabs(s[3 + k]) + 1e-13) << code << " " << jd << " " << k;
            }
        }
    }
}

}  // namespace
