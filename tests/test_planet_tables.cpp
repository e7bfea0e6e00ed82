// The compiled-in tables of the Sun, the planets, Pluto and the minor planets against the
// published data sets they were generated from: counts, the rows that identify each set, and
// every value.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data_dir.h"
#include "planets/minor_planets.h"
#include "planets/pluto.h"
#include "planets/tables/vsop87_tables.h"

namespace {

using qarn::PlanetSeriesCounts;
using qarn::PlanetSeriesTerm;

// One row per published VSOP87 file. It pairs the file name with the compiled term array, the
// compiled group counts, the array's length and the counts as published, so that both table tests
// below can walk the same ten series.
struct SeriesCase {
    const char* file;
    const PlanetSeriesTerm* terms;
    const PlanetSeriesCounts* counts;
    // Element count taken with sizeof on the array itself. The first test compares it with total,
    // so a compiled array with extra or missing terms fails even when the counts agree.
    size_t size;  // elements of the compiled array
    // Index g is 6 * coordinate + power: g = 0..5 are X T^0..T^5, 6..11 are Y and 12..17 are Z.
    // For example, the Earth's Y T^0 count of 854 sits at g = 6.
    std::uint16_t expected[18];  // the published term counts, X T^0..T^5, Y .., Z ..
    int total;
};

// Expands to the first four initializers of a SeriesCase: file, term array, address of the counts,
// and array bytes divided by term size. The braces that follow each use therefore supply only
// expected and total.
#define QARN_SERIES(file, stem) file, qarn::vsop87##stem##Terms, &qarn::vsop87##stem##Counts, \
    sizeof qarn::vsop87##stem##Terms / sizeof(PlanetSeriesTerm)

// Version E for the Sun and version A for the nine other bodies. The Earth and the Earth-Moon
// barycentre are separate series.
const SeriesCase kSeries[] = {
    {QARN_SERIES("VSOP87E.sun", Sun), {1293, 816, 461, 206, 84, 34, 1291, 814, 470, 206, 87, 34, 376, 243, 123, 61, 26, 9}, 6634},
    {QARN_SERIES("VSOP87A.mer", Mercury), {1449, 792, 299, 54, 15, 10, 1438, 782, 299, 59, 15, 10, 598, 351, 143, 28, 10, 7}, 6359},
    {QARN_SERIES("VSOP87A.ven", Venus), {548, 338, 99, 5, 4, 3, 565, 325, 99, 5, 4, 3, 190, 108, 45, 10, 3, 3}, 2357},
    {QARN_SERIES("VSOP87A.ear", Earth), {843, 491, 204, 18, 15, 6, 854, 496, 202, 17, 15, 6, 178, 120, 53, 12, 6, 2}, 3538},
    {QARN_SERIES("VSOP87A.emb", EarthMoon), {793, 478, 185, 18, 10, 6, 804, 482, 184, 17, 10, 6, 154, 113, 46, 10, 4, 2}, 3322},
    {QARN_SERIES("VSOP87A.mar", Mars), {1584, 956, 387, 135, 41, 21, 1612, 969, 384, 136, 44, 21, 355, 232, 122, 51, 16, 7}, 7073},
    {QARN_SERIES("VSOP87A.jup", Jupiter), {1055, 488, 255, 140, 58, 11, 1037, 499, 259, 136, 60, 11, 216, 104, 65, 27, 10, 3}, 4434},
    {QARN_SERIES("VSOP87A.sat", Saturn), {1652, 892, 481, 215, 87, 31, 1658, 917, 465, 201, 88, 32, 420, 217, 87, 44, 19, 6}, 7512},
    {QARN_SERIES("VSOP87A.ura", Uranus), {1464, 649, 249, 84, 12, 0, 1447, 659, 255, 80, 12, 0, 235, 98, 33, 12, 0, 0}, 5289},
    {QARN_SERIES("VSOP87A.nep", Neptune), {772, 330, 102, 33, 7, 0, 746, 325, 97, 34, 7, 0, 133, 37, 11, 2, 0, 0}, 2636},
};

// Each compiled group count must match the published one. The counts must sum to total, and total
// must equal the array length, so the 18 groups cover the array end to end with nothing left over.
TEST(Vsop87Tables, CountsAndIdentifyingRows) {
    for (const SeriesCase& s : kSeries) {
        int sum = 0;
        for (int g = 0; g < 18; ++g) {
            EXPECT_EQ(s.counts->group[g], s.expected[g]) << s.file << " group " << g;
            sum += s.counts->group[g];
        }
        EXPECT_EQ(sum, s.total) << s.file;
        EXPECT_EQ(s.size, static_cast<size_t>(s.total)) << s.file;
    }
    // The first X T^0 term of five series, as published.
    struct First {
        const PlanetSeriesTerm* terms;
        double A, B, C;
    };
    const First firsts[] = {
        {qarn::vsop87SunTerms, 0.00495672739, 3.74107356792, 529.6909650946},
        {qarn::vsop87MercuryTerms, 0.37546291728, 4.39651506942, 26087.9031415742},
        {qarn::vsop87EarthTerms, 0.99982928844, 1.75348568475, 6283.0758499914},
        {qarn::vsop87EarthMoonTerms, 0.9998292746, 1.75348568475, 6283.0758499914},
        {qarn::vsop87NeptuneTerms, 30.05890004476, 5.31211340029, 38.1330356378},
    };
    // Exact equality holds because the compiled value and the literal here are the same decimal
    // digits rounded to the nearest double.
    for (const First& f : firsts) {
        EXPECT_EQ(f.terms[0].A, f.A);
        EXPECT_EQ(f.terms[0].B, f.B);
        EXPECT_EQ(f.terms[0].C, f.C);
    }
    // The Earth's monthly term (term 5 of X T^0 and of Y T^0), which the barycentre lacks.
    const PlanetSeriesTerm* yEarth = qarn::vsop87EarthTerms + 843 + 491 + 204 + 18 + 15 + 6;
    // The Y block begins after the six X groups: 843 + 491 + 204 + 18 + 15 + 6 = 1577 terms in.
    // Index 4 in each block is the fifth term.
    for (const PlanetSeriesTerm* t : {qarn::vsop87EarthTerms + 4, yEarth + 4}) {
        EXPECT_EQ(t->A, 0.00003110838);
        EXPECT_EQ(t->C, 83996.84731811189);
    }
    // The two coordinates share the other two values of the term and differ only in this one.
    EXPECT_EQ(qarn::vsop87EarthTerms[4].B, 0.66875185215);
    EXPECT_EQ(yEarth[4].B, 5.38114091484);
    // 3322 is the barycentre's total, so every one of its terms is checked for the Earth's monthly
    // value.
    for (int n = 0; n < 3322; ++n)
        EXPECT_NE(qarn::vsop87EarthMoonTerms[n].C, 83996.84731811189) << "barycentre term " << n;
}

TEST(Vsop87Tables, EveryTermEqualsThePublishedFile) {
    // Term records carry A, B and C in columns 80-97, 98-111 and 112-131; header records start
    // with " VSOP87".  The compiled doubles must be the nearest doubles to the printed digits.
    REQUIRE_DATA_FOLDER();
    // Term n of the file is compared with element n of the compiled array. This relies on the
    // file's terms appearing in the same group order as the array.
    for (const SeriesCase& s : kSeries) {
        const std::string path = dataFile(std::string("vsop87/") + s.file);
        std::ifstream in(path);
        ASSERT_TRUE(in) << "missing " << path;
        std::string line;
        int n = 0, mismatches = 0;
        while (std::getline(in, line)) {
            if (line.compare(0, 7, " VSOP87") == 0) continue;
            // The last field is read with substr(111, 20), which needs 131 characters.
            ASSERT_GE(line.size(), 131u) << path;
            // Stops before s.terms[n] would index past the compiled array when the file has more
            // terms than expected.
            ASSERT_LT(n, s.total) << path << ": more terms than compiled";
            // substr takes 0-based offsets, so offset 79 with length 18 is columns 80-97 as
            // counted in the comment above.
            const double A = std::strtod(line.substr(79, 18).c_str(), nullptr);
            const double B = std::strtod(line.substr(97, 14).c_str(), nullptr);
            const double C = std::strtod(line.substr(111, 20).c_str(), nullptr);
            if (s.terms[n].A != A || s.terms[n].B != B || s.terms[n].C != C) {
                // Every mismatch is counted, but only the first five per file are printed, to keep
                // a wholesale failure readable.
                if (++mismatches <= 5) ADD_FAILURE() << s.file << " term " << n << ": " << line;
            }
            ++n;
        }
        // Also catches a file that ends early, which the loop alone would accept.
        EXPECT_EQ(n, s.total) << s.file;
        EXPECT_EQ(mismatches, 0) << s.file;
    }
}

// Group sizes 82, 19 and 5 add up to 106, the last row tested. Term 83 is the first of group 1,
// and 82 + 19 + 1 = 102 is the first of group 2. The span equals lastJD - firstJD: 2488092.5 -
// 2341972.5 = 146120.
TEST(PlutoTable, LayoutAndReferenceRows) {
    const qarn::PlutoSeries& p = qarn::plutoSeries;
    EXPECT_EQ(p.groupSizes[0], 82);
    EXPECT_EQ(p.groupSizes[1], 19);
    EXPECT_EQ(p.groupSizes[2], 5);
    EXPECT_EQ(p.firstJD, 2341972.5);
    EXPECT_EQ(p.lastJD, 2488092.5);
    EXPECT_EQ(p.span, 146120.0);
    const double poly[3][4] = {{98083308510, -1465718392, 11528487809, 55397965917},
                               {101846243715, 57789, -5487929294, 8520205290},
                               {2183700004, 433209785, -4911803413, -14029741184}};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 4; ++k) EXPECT_EQ(p.polynomial[i][k], poly[i][k]) << i << " " << k;
    struct Row {
        int term;  // 1-based
        double nu, Cx, Sx, Cy, Sy, Cz, Sz;
    };
    const Row rows[] = {
        {1, 6.45003954767e-05, -16338582222, -308294137468, 299584895562, -53545027809, 98425296138, 76159403805},
        {2, 0.0001083248054773, -5995086437, -68820910480, 75951634908, -8838029861, 25475793908, 17987340882},
        {82, 0.0714245719830324, -438, 531, -471, -362, -181, -229},
        {83, 0.0001083248054773, 102345278799, -24338350765, 26437625772, 117449924600, -22591501373, 44126663549},
        {102, 0.0001083248054773, 418209651, 39813894679, -36463065062, 2752753498, -11656050047, -11127973411},
        {106, 0.0279624510118796, -1091, -1401, -295, 372, 561, 284},
    };
    for (const Row& r : rows) {
        // Converts the 1-based term number to an array index.
        const int n = r.term - 1;
        EXPECT_EQ(p.frequency[n], r.nu) << "term " << r.term;
        const double values[6] = {r.Cx, r.Sx, r.Cy, r.Sy, r.Cz, r.Sz};
        // The six coefficient arrays are indexed [array][term], in the order Cx, Sx, Cy, Sy, Cz,
        // Sz.
        for (int a = 0; a < 6; ++a) EXPECT_EQ(p.coefficients[a][n], values[a]) << "term " << r.term << " array " << a;
    }
    // The frequencies of the first group increase; the later groups reuse them.
    for (int n = 1; n < 82; ++n) EXPECT_LT(p.frequency[n - 1], p.frequency[n]) << n;
    // A plain search over the 82 first-group frequencies for each later term. An exact match is
    // required, not a near one.
    for (int n = 82; n < qarn::kPlutoTerms; ++n) {
        bool found = false;
        for (int m = 0; m < 82; ++m) found = found || p.frequency[m] == p.frequency[n];
        EXPECT_TRUE(found) << "term " << n + 1;
    }
}

TEST(PlutoTable, EveryValueEqualsTheDataSet) {
    REQUIRE_DATA_FOLDER();
    const std::string path = dataFile("pluto/chapront1995_pluto.txt");
    std::ifstream in(path);
    ASSERT_TRUE(in) << "missing " << path;
    const qarn::PlutoSeries& p = qarn::plutoSeries;
    std::string line;
    int terms = 0, polys = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        if (kind == "POLY") {
            std::string coordinate;
            double q[4];
            fields >> coordinate >> q[0] >> q[1] >> q[2] >> q[3];
            // Maps the letter x, y or z to 0, 1 or 2. Any other first character lands outside 0..2
            // and fails the check below.
            const int i = coordinate[0] - 'x';
            ASSERT_TRUE(i >= 0 && i < 3) << line;
            for (int k = 0; k < 4; ++k) EXPECT_EQ(p.polynomial[i][k], q[k]) << line;
            ++polys;
        } else if (kind == "TERM") {
            int number, alpha;
            double nu, v[6];
            fields >> number >> alpha >> nu >> v[0] >> v[1] >> v[2] >> v[3] >> v[4] >> v[5];
            // TERM lines must arrive numbered 1, 2, 3… with none skipped or repeated, because
            // terms doubles as the array index.
            ASSERT_EQ(number, terms + 1) << line;
            ASSERT_LE(number, qarn::kPlutoTerms);
            // The group index follows groupSizes: terms 1-82 give 0, 83-101 give 1, 102-106 give
            // 2.
            EXPECT_EQ(alpha, number <= 82 ? 0 : number <= 101 ? 1 : 2) << line;
            EXPECT_EQ(p.frequency[terms], nu) << line;
            for (int a = 0; a < 6; ++a) EXPECT_EQ(p.coefficients[a][terms], v[a]) << line;
            ++terms;
        }
    }
    EXPECT_EQ(polys, 3);
    EXPECT_EQ(terms, qarn::kPlutoTerms);
}

TEST(MinorPlanetTables, LayoutAndFirstRows) {
    // 56256 bytes is 7032 doubles. At 24 coefficients per interval (interval 1 starts at index
    // 24), that makes 293 intervals.
    EXPECT_EQ(sizeof(qarn::MinorPlanetTable), 56256u);
    EXPECT_EQ(sizeof qarn::minorPlanetTables, 4 * 56256u);
    // The first interval as the data set gives it: Ceres c(0, .) and c(1, .), then c(0, .) of
    // Pallas, Juno and Vesta.
    const double* ceres = qarn::minorPlanetTables[0].coefficients;
    // Within an interval, index 3 * k + coordinate holds c(k, coordinate). So 0..2 are c(0, x..z),
    // 3..5 are c(1, x..z) and 23 is c(7, z).
    EXPECT_EQ(ceres[0], 2.3974723787298955);
    EXPECT_EQ(ceres[1], 1.523056423569225);
    EXPECT_EQ(ceres[2], 0.22636962177767705);
    EXPECT_EQ(ceres[3], -0.28022798519534275);
    EXPECT_EQ(ceres[4], 0.34539119453987399);
    EXPECT_EQ(ceres[5], 0.21937747922339249);
    EXPECT_EQ(ceres[23], 7.9556773577567217e-11);   // c(7, z)
    EXPECT_EQ(ceres[24], 1.698902207966456);        // interval 1, c(0, x)
    // The reference first rows of the original tables: this fit to another ephemeris of the
    // same bodies differs by up to 7e-6 AU (the data set's PROVENANCE.md lists the differences).
    const double reference[4][3] = {{2.397470837322257, 1.5230581236013514, 0.22637070575231907},
                                    {3.0312935230277884, -1.0377622891461638, 0.002773908041055216},
                                    {-0.7844163912301808, 1.9434013639000598, 0.3933124945437046},
                                    {1.374796061933657, 2.032244390165822, 0.6285169668676202}};
    // The tolerance of 1e-5 covers the stated differences of up to 7e-6 AU between the two fits.
    for (int body = 0; body < 4; ++body)
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(qarn::minorPlanetTables[body].coefficients[i], reference[body][i], 1e-5) << body << " " << i;
    const double ceresC1[3] = {-0.28022834750220943, 0.3453910344306279, 0.21937737419638514};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(ceres[3 + i], ceresC1[i], 1e-6) << i;
}

TEST(MinorPlanetTables, EveryValueEqualsTheBinaryCopyOfTheFit) {
    // The data set carries the same coefficients as little-endian doubles in table order; the
    // compiled tables, converted from the text copy, must equal them bit for bit.
    REQUIRE_DATA_FOLDER();
    const std::string path = dataFile("minor-planets/minor_planets_cheb.f64le");
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "missing " << path;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), sizeof qarn::minorPlanetTables);
    // Doubles per body. The element count n is split into a body (n / perTable) and an offset (n %
    // perTable).
    const size_t perTable = sizeof(qarn::MinorPlanetTable) / 8;
    int mismatches = 0;
    for (size_t n = 0; n < bytes.size() / 8; ++n) {
        const double& compiled = qarn::minorPlanetTables[n / perTable].coefficients[n % perTable];
        std::uint64_t bits = 0;
        // Builds the integer from the most significant byte (offset 7) down to offset 0. The
        // little-endian file thus yields the same integer on any host before it is copied into a
        // double.
        for (int b = 7; b >= 0; --b) bits = (bits << 8) | bytes[8 * n + b];
        double value;
        std::memcpy(&value, &bits, 8);
        // A bitwise comparison, so a NaN, or a zero of the other sign, counts as a mismatch where
        // == would not.
        if (std::memcmp(&value, &compiled, 8) != 0 && ++mismatches <= 5)
            ADD_FAILURE() << "element " << n << ": " << compiled << " against " << value;
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
