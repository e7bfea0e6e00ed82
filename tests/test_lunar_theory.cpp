// The lunar theory ELP2000-82B: the compiled tables against the published files, the theory
// against the authors' check positions and its own published values, the truncation error,
// the Moon through Planet and against DE405, and the osculating orbit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "data_dir.h"
#include "elp2000_files.h"
#include "jpl_test_support.h"
#include "planets/lunar_theory.h"
#include "planets/tables/elp2000_tables.h"
#include "qarn.h"
#include "small_rotation_fit.h"

namespace {

using qarn::elp2000Tables;
using qarn::evaluateLunarTheory;

const double kDeg = M_PI / 180.0;
const double kArcsec = qarn::kArcsecond;
const double kKmPerAu = 149597870.66;  // the theory's astronomical unit

double centuries(double jd) { return (jd - 2451545.0) / 36525.0; }

double norm3(const double* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// The angle between two directions, radians.
double angleBetween(const double* a, const double* b) {
    const double cross[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    return std::atan2(norm3(cross), a[0] * b[0] + a[1] * b[1] + a[2] * b[2]);
}

// The closing rotation of the theory, from the ecliptic of J2000 to the FK5 equator.
const double kEclipticToFk5[3][3] = {
    {1.0, 0.000000437913, -0.00000018985859},
    {-0.000000477299, 0.917482137607, -0.397776981701},
    {0.0, 0.397776981701, 0.917482137607},
};

// The rectangular form turned back to the ecliptic and equinox of J2000, in km.
void eclipticJ2000Km(const double* state, double* km) {
    for (int r = 0; r < 3; ++r) {
        km[r] = 0;
        for (int c = 0; c < 3; ++c) km[r] += kEclipticToFk5[c][r] * state[c] * kKmPerAu;
    }
}

std::string elpFolder() { return dataFile("elp2000-82b"); }

// ---- The compiled tables -----------------------------------------------------------------

TEST(LunarTables, GroupCountsAndTellingTerms) {
    const auto& t = elp2000Tables;
    const int main[3] = {641, 563, 450};
    const int zeta[3][3] = {{158, 128, 100}, {6, 5, 5}, {12, 1, 6}};
    const int planetary[2][3] = {{3489, 1704, 1981}, {67, 56, 43}};
    const int planetaryT[2][3] = {{269, 45, 152}, {114, 80, 97}};
    int total = 0;
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(t.main[c].count, main[c]) << c;
        total += t.main[c].count;
        for (int p = 0; p < 3; ++p) {
            EXPECT_EQ(t.zeta[p][c].count, zeta[p][c]) << p << " " << c;
            total += t.zeta[p][c].count;
        }
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(t.planetary[k][c].count, planetary[k][c]) << k << " " << c;
            EXPECT_EQ(t.planetaryT[k][c].count, planetaryT[k][c]) << k << " " << c;
            total += t.planetary[k][c].count + t.planetaryT[k][c].count;
        }
    }
    EXPECT_EQ(total, 10172);

    // The five largest main-problem terms of each coordinate, the last five as stored (the
    // corrected amplitudes as the authors' notice gives them, 13 significant digits).
    struct Largest {
        int D, lp, l, F;
        double A;
    };
    const Largest largest[3][5] = {
        {{0, 0, 1, 0, 22639.58578}, {2, 0, -1, 0, 4586.438303048}, {2, 0, 0, 0, 2369.913939217},
         {0, 0, 2, 0, 769.0257121206}, {0, 1, 0, 0, -666.4171035052}},
        {{0, 0, 0, 1, 18461.23868}, {0, 0, 1, 1, 1010.167068457}, {0, 0, 1, -1, 999.6935757428},
         {2, 0, 0, -1, 623.6524283434}, {2, 0, -1, 1, 199.4837440026}},
        {{0, 0, 0, 0, 385000.5289868}, {0, 0, 1, 0, -20905.35504324}, {2, 0, -1, 0, -3699.11091921},
         {2, 0, 0, 0, -2955.96756371}, {0, 0, 2, 0, -569.9251213523}},
    };
    for (int c = 0; c < 3; ++c)
        for (int n = 0; n < 5; ++n) {
            const int at = t.main[c].count - 1 - n;
            const Largest& e = largest[c][n];
            const std::int32_t* m = t.main[c].terms[at].multiplier;
            EXPECT_TRUE(m[0] == e.D && m[1] == e.lp && m[2] == e.l && m[3] == e.F) << c << " " << n;
            EXPECT_NEAR(t.main[c].amplitudes[at], e.A, 6e-13 * std::fabs(e.A)) << c << " " << n;
        }

    // Stored order: increasing amplitude in the main and zeta groups, decreasing in the
    // planetary groups; no term below its threshold (the main problem allowing for the
    // rounding of its corrected amplitudes).
    const double threshold[3] = {0.0001, 0.0001, 0.00019};
    for (int c = 0; c < 3; ++c) {
        const auto& g = t.main[c];
        for (int n = 0; n < g.count; ++n) {
            EXPECT_GE(std::fabs(g.amplitudes[n]), threshold[c] - 1e-10);
            if (n > 0) {
                EXPECT_LE(std::fabs(g.amplitudes[n - 1]), std::fabs(g.amplitudes[n]));
            }
        }
        for (int p = 0; p < 3; ++p) {
            const auto& z = t.zeta[p][c];
            for (int n = 0; n < z.count; ++n) {
                EXPECT_GE(z.coefficients[n].amplitude, threshold[c]);
                if (n > 0) {
                    EXPECT_LE(z.coefficients[n - 1].amplitude, z.coefficients[n].amplitude);
                }
            }
        }
        for (int k = 0; k < 2; ++k)
            for (const auto* g : {&t.planetary[k][c], &t.planetaryT[k][c]}) {
                const double floor = (g == &t.planetaryT[1][2]) ? 0.0001 : threshold[c];
                for (int n = 0; n < g->count; ++n) {
                    EXPECT_GE(g->terms[n].amplitude, floor);
                    if (n > 0) {
                        EXPECT_GE(g->terms[n - 1].amplitude, g->terms[n].amplitude);
                    }
                }
            }
    }

    // The largest planetary term of longitude, 18 Venus - 16 Earth - l (period 273 years),
    // with its multipliers folded in.  The frequency is a sum of terms of 4e9"/cy that cancel
    // to 474656"/cy, so only its first twelve digits are meaningful.
    const qarn::LunarPlanetaryTerm& venus = t.planetary[0][0].terms[0];
    EXPECT_EQ(venus.amplitude, 14.24883);
    EXPECT_NEAR(venus.phase, 27.2228150922331, 1e-13);
    EXPECT_NEAR(venus.frequency, 2.3011968299179, 2e-12);
}

// Reading the 36 published files afresh and selecting by the thresholds gives back the
// compiled tables value for value.
TEST(LunarTables, AreTheSelectionOfThePublishedFiles) {
    REQUIRE_DATA_FOLDER();
    const elp_test::Theory theory = elp_test::readTheory(elpFolder(), elp_test::kLibrary);
    ASSERT_TRUE(theory.missing.empty()) << "missing " << theory.missing[0];
    const qarn::LunarTheoryTables read = theory.tables();
    const auto& t = elp2000Tables;
    for (int c = 0; c < 3; ++c) {
        ASSERT_EQ(read.main[c].count, t.main[c].count);
        for (int n = 0; n < t.main[c].count; ++n) {
            for (int k = 0; k < 4; ++k) EXPECT_EQ(read.main[c].terms[n].multiplier[k], t.main[c].terms[n].multiplier[k]);
            EXPECT_EQ(read.main[c].amplitudes[n], t.main[c].amplitudes[n]) << c << " " << n;
        }
        for (int p = 0; p < 3; ++p) {
            ASSERT_EQ(read.zeta[p][c].count, t.zeta[p][c].count);
            for (int n = 0; n < t.zeta[p][c].count; ++n) {
                for (int k = 0; k < 5; ++k)
                    EXPECT_EQ(read.zeta[p][c].terms[n].multiplier[k], t.zeta[p][c].terms[n].multiplier[k]);
                EXPECT_EQ(read.zeta[p][c].coefficients[n].phase, t.zeta[p][c].coefficients[n].phase);
                EXPECT_EQ(read.zeta[p][c].coefficients[n].amplitude, t.zeta[p][c].coefficients[n].amplitude);
            }
        }
        for (int k = 0; k < 2; ++k)
            for (int timesT = 0; timesT < 2; ++timesT) {
                const auto& a = timesT ? read.planetaryT[k][c] : read.planetary[k][c];
                const auto& b = timesT ? t.planetaryT[k][c] : t.planetary[k][c];
                ASSERT_EQ(a.count, b.count);
                for (int n = 0; n < b.count; ++n) {
                    EXPECT_EQ(a.terms[n].amplitude, b.terms[n].amplitude);
                    EXPECT_EQ(a.terms[n].phase, b.terms[n].phase);
                    EXPECT_EQ(a.terms[n].frequency, b.terms[n].frequency);
                }
            }
    }
}

// ---- The theory's own values -------------------------------------------------------------

TEST(LunarTheory, ValuesOfTheTheoryAtJD2448724_5) {
    // The truncated theory at JD 2448724.5 (1992 April 12): longitude of date 133.1623340°,
    // latitude -3.2292025°, distance 368405.5645 km (the data set's check of this selection,
    // elp2000-82b/NOTES.md); the printed digits less one.
    const double T = centuries(2448724.5);
    EXPECT_DOUBLE_EQ(T, -0.0772210814510609);
    double s[6], r[6];
    evaluateLunarTheory(s, true, T);
    EXPECT_NEAR(s[0] / kDeg, 133.1623340, 2e-7);
    EXPECT_NEAR(s[1] / kDeg, -3.2292025, 2e-7);
    EXPECT_NEAR(s[2], 368405.5645, 2e-4);
    evaluateLunarTheory(r, false, T);
    EXPECT_NEAR(norm3(r), 0.0024626, 1e-7);
    EXPECT_NEAR(norm3(r) * kKmPerAu, s[2], 1e-8 * s[2]);  // one distance in both forms

    // At T = 0 the longitude has no precession and the rectangular form is the spherical one
    // turned by the closing matrix alone.
    evaluateLunarTheory(s, true, 0.0);
    evaluateLunarTheory(r, false, 0.0);
    const double ecliptic[3] = {std::cos(s[1]) * std::cos(s[0]), std::cos(s[1]) * std::sin(s[0]), std::sin(s[1])};
    for (int i = 0; i < 3; ++i) {
        double turned = 0;
        for (int k = 0; k < 3; ++k) turned += kEclipticToFk5[i][k] * ecliptic[k] * s[2] / kKmPerAu;
        EXPECT_NEAR(r[i], turned, 1e-15) << i;
    }
}

// The complete published theory through the library's evaluation against the check positions
// of the authors' notice (table H: every term kept; ecliptic and equinox of J2000; km).
TEST(LunarTheory, CompleteTheoryReproducesTheAuthorsCheckPositions) {
    REQUIRE_DATA_FOLDER();
    const elp_test::Theory complete = elp_test::readTheory(elpFolder(), elp_test::kComplete);
    ASSERT_TRUE(complete.missing.empty()) << "missing " << complete.missing[0];
    EXPECT_EQ(complete.terms, 37872);
    const qarn::LunarTheoryTables tables = complete.tables();
    struct Check {
        double jd, x, y, z;
    };
    const Check checks[] = {
        {2469000.5, -361602.98536, 44996.99510, -30696.65316}, {2449000.5, -363132.34248, 35863.65378, -33196.00409},
        {2429000.5, -371577.58161, 75271.14315, -32227.94618}, {2409000.5, -373896.15893, 127406.79129, -30037.79225},
        {2389000.5, -346331.77361, 206365.40364, -28502.11732},
    };
    double worstComplete = 0, worstTruncated = 0;
    for (const Check& c : checks) {
        double state[6], km[3], truncated[6], kmTruncated[3];
        evaluateLunarTheory(tables, state, false, centuries(c.jd));
        eclipticJ2000Km(state, km);
        evaluateLunarTheory(truncated, false, centuries(c.jd));
        eclipticJ2000Km(truncated, kmTruncated);
        const double d[3] = {km[0] - c.x, km[1] - c.y, km[2] - c.z};
        const double dt[3] = {kmTruncated[0] - c.x, kmTruncated[1] - c.y, kmTruncated[2] - c.z};
        worstComplete = std::fmax(worstComplete, norm3(d));
        worstTruncated = std::fmax(worstTruncated, norm3(dt));
    }
    // Measured: 3e-6 km for the complete theory (the notice prints 1e-5 km); the truncated
    // theory 0.025 km, within its truncation bound below.
    std::printf("table H: complete theory within %.2e km, the 10172 terms within %.3f km\n", worstComplete,
                worstTruncated);
    EXPECT_LT(worstComplete, 1e-5);
    EXPECT_LT(worstTruncated, 0.1);
}

// The truncated theory against the complete one, by the same evaluation: each coordinate
// within the sum of the amplitudes it leaves out (times |T| or T^2 for the Poisson series).
TEST(LunarTheory, TruncationErrorWithinTheDroppedAmplitudes) {
    REQUIRE_DATA_FOLDER();
    const elp_test::Theory complete = elp_test::readTheory(elpFolder(), elp_test::kComplete);
    ASSERT_TRUE(complete.missing.empty()) << "missing " << complete.missing[0];
    const qarn::LunarTheoryTables all = complete.tables();
    const auto& kept = elp2000Tables;

    // The dropped amplitude of each coordinate, by power of T.
    double dropped[3][3] = {};
    auto sumAbs = [](const qarn::LunarPlanetarySeries& s) {
        double a = 0;
        for (int n = 0; n < s.count; ++n) a += std::fabs(s.terms[n].amplitude);
        return a;
    };
    for (int c = 0; c < 3; ++c) {
        for (int n = 0; n < all.main[c].count; ++n) dropped[c][0] += std::fabs(all.main[c].amplitudes[n]);
        for (int n = 0; n < kept.main[c].count; ++n) dropped[c][0] -= std::fabs(kept.main[c].amplitudes[n]);
        for (int p = 0; p < 3; ++p) {
            for (int n = 0; n < all.zeta[p][c].count; ++n) dropped[c][p] += all.zeta[p][c].coefficients[n].amplitude;
            for (int n = 0; n < kept.zeta[p][c].count; ++n) dropped[c][p] -= kept.zeta[p][c].coefficients[n].amplitude;
        }
        for (int k = 0; k < 2; ++k) {
            dropped[c][0] += sumAbs(all.planetary[k][c]) - sumAbs(kept.planetary[k][c]);
            dropped[c][1] += sumAbs(all.planetaryT[k][c]) - sumAbs(kept.planetaryT[k][c]);
        }
    }
    std::printf("dropped amplitudes: V %.4f\" + %.4f\" T + %.4f\" T^2, U %.4f\" + %.4f\" T + %.4f\" T^2, "
                "r %.4f km + %.4f km T + %.4f km T^2\n",
                dropped[0][0], dropped[0][1], dropped[0][2], dropped[1][0], dropped[1][1], dropped[1][2],
                dropped[2][0], dropped[2][1], dropped[2][2]);

    // 1800 to 2200 every 61.1 days (2392 dates through every phase of the month and of the
    // anomaly).  Measured: 0.018" in longitude, 0.007" in latitude, 0.017 km in distance;
    // a 7.3-day step finds 0.017", 0.013", 0.022 km and 0.035 km in position.
    double worst[3] = {0, 0, 0}, worstPosition = 0;
    for (double jd = 2378496.5; jd <= 2524593.5; jd += 61.1) {
        const double T = centuries(jd);
        double a[6], b[6];
        evaluateLunarTheory(all, a, true, T);
        evaluateLunarTheory(b, true, T);
        for (int c = 0; c < 3; ++c) {
            const double bound = dropped[c][0] + dropped[c][1] * std::fabs(T) + dropped[c][2] * T * T;
            double d = a[c] - b[c];
            if (c == 0) d = std::remainder(d, 2 * M_PI);
            const double units = c == 2 ? std::fabs(d) : std::fabs(d) / kArcsec;
            worst[c] = std::fmax(worst[c], units);
            EXPECT_LE(units, bound) << "coordinate " << c << " at JD " << jd;
        }
        double ra[6], rb[6];
        evaluateLunarTheory(all, ra, false, T);
        evaluateLunarTheory(rb, false, T);
        const double d[3] = {ra[0] - rb[0], ra[1] - rb[1], ra[2] - rb[2]};
        worstPosition = std::fmax(worstPosition, norm3(d) * kKmPerAu);
    }
    std::printf("10172 terms against all 37872, 1800-2200: longitude %.4f\", latitude %.4f\", distance %.4f km, "
                "position %.3f km\n",
                worst[0], worst[1], worst[2], worstPosition);
}

TEST(LunarTheory, VelocitiesAreTheDerivativesOfThePositions) {
    // Five-point difference quotients over +-2 hours; the rectangular velocity per day, the
    // spherical rates per century.
    const double h = 1.0 / 12.0;  // days
    for (double jd : {2378496.5, 2448724.5, 2451545.0, 2460000.25, 2524593.5}) {
        double rect[4][6], sph[4][6], at[6], atSph[6];
        const double steps[4] = {-2 * h, -h, h, 2 * h};
        for (int n = 0; n < 4; ++n) {
            evaluateLunarTheory(rect[n], false, (jd - 2451545.0 + steps[n]) / 36525.0);
            evaluateLunarTheory(sph[n], true, (jd - 2451545.0 + steps[n]) / 36525.0);
        }
        evaluateLunarTheory(at, false, centuries(jd));
        evaluateLunarTheory(atSph, true, centuries(jd));
        for (int k = 0; k < 3; ++k) {
            const double numeric = (rect[0][k] - 8 * rect[1][k] + 8 * rect[2][k] - rect[3][k]) / (12 * h);
            EXPECT_NEAR(at[3 + k], numeric, 1e-7 * norm3(at + 3)) << jd << " " << k;
            double d[4];
            for (int n = 0; n < 4; ++n) d[n] = k == 0 ? std::remainder(sph[n][0] - atSph[0], 2 * M_PI) : sph[n][k];
            const double rate = (d[0] - 8 * d[1] + 8 * d[2] - d[3]) / (12 * h) * 36525.0;
            // The longitude's rate leaves out the precession, 5029.0966"/cy.
            const double expected = k == 0 ? atSph[3] + 5029.0966 * kArcsec : atSph[3 + k];
            EXPECT_NEAR(rate, expected, 1e-6 * std::fabs(expected) + (k == 2 ? 1e-3 : 1e-9)) << jd << " " << k;
        }
    }
}

// ---- The Moon through Planet -------------------------------------------------------------

TEST(LunarTheory, PlanetServesTheMoonThroughItsRingCache) {
    TimeVector t = {2448724.5, 0.0};
    double a[6], b[6], direct[6];
    ASSERT_FALSE(Planet(t, 301, a));
    ASSERT_FALSE(Planet(t, 301, b));
    evaluateLunarTheory(direct, false, centuries(2448724.5));
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(a[k], b[k]) << k;
        EXPECT_EQ(a[k], direct[k]) << k;
    }
    // The key is the time in centuries formed from both parts; twenty other dates push this
    // one out and it is computed again to the same bits.
    for (int n = 1; n <= 20; ++n) {
        TimeVector other = {2448724.5, 0.125 * n};
        double scratch[6];
        Planet(other, 301, scratch);
    }
    double again[6];
    ASSERT_FALSE(Planet(t, 301, again));
    for (int k = 0; k < 6; ++k) EXPECT_EQ(again[k], a[k]);
}

// The geocentric Moon against DE405 over the file's span (JD 2444208.5 to 2459216.5, every
// 2.5 days), in km and in arcseconds seen from the Earth; the two frames (the theory's FK5
// J2000 and DE405's ICRF) differ by a small rotation, measured here and taken out.
TEST(LunarTheory, AgainstDe405) {
    REQUIRE_DATA_FOLDER();
    jpl_test::TempFolder folder;
    ASSERT_TRUE(jpl_test::copyDe405Pair(QARN_DATA_DIR, folder)) << "cannot copy the DE405 pair";
    ASSERT_FALSE(JPLopen((folder / "UNIX.405").c_str())) << qarn_error;
    const double de405KmPerAu = 149597870.691;  // the AU of DE405's header

    struct Sample {
        double elp[6], de[6];
    };
    std::vector<Sample> samples;
    for (double jd = 2444208.5; jd <= 2459216.5; jd += 2.5) {
        TimeVector t = {jd, 0.0};
        Sample s;
        ASSERT_FALSE(Planet(t, 301, s.elp));
        ASSERT_FALSE(JPLeph(t, 10, 3, s.de)) << qarn_error;
        for (int k = 0; k < 6; ++k) s.elp[k] *= kKmPerAu, s.de[k] *= de405KmPerAu;
        samples.push_back(s);
    }

    // The small rotation w that best carries DE405's Moon onto the theory's (least squares
    // on the directions): elp - de = w x de.
    frame_fit::SmallRotationFit fit;
    for (const Sample& s : samples) {
        double u[3], e[3];
        for (int k = 0; k < 3; ++k) u[k] = s.de[k] / norm3(s.de), e[k] = s.elp[k] / norm3(s.elp);
        fit.add(u, e);
    }
    double w[3];
    fit.solve(w);
    const double mas = kArcsec / 1000;
    std::printf("the theory's FK5 J2000 against DE405's frame on the Moon: rotation (%.1f, %.1f, %.1f) mas\n",
                w[0] / mas, w[1] / mas, w[2] / mas);

    double worstKm = 0, worstArcsec = 0, worstRotatedKm = 0, worstRotatedArcsec = 0, worstDistance = 0,
           worstVelocity = 0, worstJd = 0;
    for (size_t n = 0; n < samples.size(); ++n) {
        const Sample& s = samples[n];
        double turned[3];
        frame_fit::rotateSmall(w, s.de, turned, 1);
        const double d[3] = {s.elp[0] - s.de[0], s.elp[1] - s.de[1], s.elp[2] - s.de[2]};
        const double dr[3] = {s.elp[0] - turned[0], s.elp[1] - turned[1], s.elp[2] - turned[2]};
        const double dv[3] = {s.elp[3] - s.de[3], s.elp[4] - s.de[4], s.elp[5] - s.de[5]};
        if (norm3(d) > worstKm) worstKm = norm3(d), worstJd = 2444208.5 + 2.5 * n;
        worstRotatedKm = std::fmax(worstRotatedKm, norm3(dr));
        worstArcsec = std::fmax(worstArcsec, angleBetween(s.elp, s.de) / kArcsec);
        worstRotatedArcsec = std::fmax(worstRotatedArcsec, angleBetween(s.elp, turned) / kArcsec);
        worstDistance = std::fmax(worstDistance, std::fabs(norm3(s.elp) - norm3(s.de)));
        worstVelocity = std::fmax(worstVelocity, norm3(dv));
    }
    std::printf("Moon against DE405 (1979-2021): %.3f km (JD %.1f), %.4f arcsec as returned; %.3f km, %.4f arcsec "
                "in DE405's frame; distance %.3f km; velocity %.4f km/day\n",
                worstKm, worstJd, worstArcsec, worstRotatedKm, worstRotatedArcsec, worstDistance, worstVelocity);
    // Measured: a rotation of (0.3, -38.9, 44.3) mas, 59 mas in all (the theory's frame is
    // that of DE200, fitted to FK5); the Moon within 0.340 km and 0.196 arcsec as returned,
    // 0.242 km and 0.139 arcsec with the rotation taken out, the distance within 0.049 km and
    // the velocity within 0.083 km/day.
    EXPECT_GT(norm3(w), 30 * mas);
    EXPECT_LT(norm3(w), 80 * mas);
    EXPECT_LT(worstKm, 0.45);
    EXPECT_LT(worstArcsec, 0.25);
    EXPECT_LT(worstRotatedKm, 0.32);
    EXPECT_LT(worstRotatedArcsec, 0.18);
    EXPECT_LT(worstDistance, 0.07);
    EXPECT_LT(worstVelocity, 0.11);
}

// ---- The osculating orbit ----------------------------------------------------------------

TEST(MoonOrbit, ElementsAtTwoDates) {
    struct Case {
        double jd, a, e, i, node, argument, perigee, meanLongitude;
    };
    // The osculating elements that the lunar theory gives at these dates, to the digits quoted
    // with the theory (a in km, angles in radians); NaN where none is quoted.
    const double none = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {2448724.5, 381075, 0.03498, 0.08824, 4.7742, 4.1625, 2.6535, 2.3480},
        {2451545.0, 381875, 0.06315, 0.09146, 2.1635, none, none, none},
    };
    for (const Case& c : cases) {
        double el[7];
        MoonOrbit(c.jd, el);
        EXPECT_NEAR(el[0], c.a, 0.5) << c.jd;
        EXPECT_NEAR(el[1], c.e, 5e-6) << c.jd;
        EXPECT_NEAR(el[2], c.i, 5e-6) << c.jd;
        EXPECT_NEAR(el[3], c.node, 5e-5) << c.jd;
        if (!std::isnan(c.argument)) {
            EXPECT_NEAR(el[4], c.argument, 5e-5) << c.jd;
            EXPECT_NEAR(el[5], c.perigee, 5e-5) << c.jd;
            EXPECT_NEAR(el[6], c.meanLongitude, 5e-5) << c.jd;
        }
    }
}

TEST(MoonOrbit, RangesAndTheRoundTripThroughPosvel) {
    // 1900 to 2100 every 29.3 days: the ranges of the angles, the argument of perigee as the
    // difference of the two longitudes, and the elements turned back into a state by Posvel
    // (mu in km^3/cy^2) giving the theory's spherical position of date.
    const double mu = 4.0184172e24;
    double worstAngle = 0, worstDistance = 0;
    for (double jd = 2415020.5; jd <= 2488069.5; jd += 29.3) {
        double el[7];
        MoonOrbit(jd, el);
        EXPECT_GT(el[3], 0.0);
        EXPECT_LE(el[3], 2 * M_PI);
        EXPECT_GT(el[5], 0.0);
        EXPECT_LE(el[5], 2 * M_PI);
        for (int k : {4, 6}) {
            EXPECT_GE(el[k], 0.0) << k;
            EXPECT_LE(el[k], 2 * M_PI) << k;
        }
        EXPECT_GE(el[2], 0.0);
        EXPECT_LE(el[2], M_PI);
        EXPECT_NEAR(std::remainder(el[4] - (el[5] - el[3]), 2 * M_PI), 0.0, 1e-12);

        const double elements[6] = {el[0], el[1], el[2], el[3], el[4], el[6] - el[5]};
        double state[6], s[6];
        Posvel(elements, state, mu);
        evaluateLunarTheory(s, true, centuries(jd));
        const double theory[3] = {std::cos(s[1]) * std::cos(s[0]), std::cos(s[1]) * std::sin(s[0]), std::sin(s[1])};
        worstAngle = std::fmax(worstAngle, angleBetween(state, theory));
        worstDistance = std::fmax(worstDistance, std::fabs(norm3(state) - s[2]));
    }
    std::printf("MoonOrbit through Posvel, 1900-2100: direction within %.2e arcsec, distance %.2e km\n",
                worstAngle / kArcsec, worstDistance);
    EXPECT_LT(worstAngle / kArcsec, 1e-6);
    EXPECT_LT(worstDistance, 1e-6);
}

}  // namespace
