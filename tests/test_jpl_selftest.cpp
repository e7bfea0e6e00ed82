// The JPL reader against JPL's own DE405 file and test file, and the self-test's report.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "data_dir.h"
#include "jpl_synthetic.h"
#include "jpl_test_support.h"
#include "qarn.h"

namespace {

using jpl_synthetic::File;
using jpl_test::TempFolder;

using jpl_test::TestSummary;
using jpl_test::summarise;

// The lines of a TESTPO file whose JED lies in [first, last], counted independently of the reader.
int linesInRange(const std::string& path, double first, double last) {
    std::ifstream in(path);
    std::string line;
    int n = 0, row = 0;
    while (std::getline(in, line)) {
        if (++row <= 6 || line.size() < 40) continue;
        const double jed = std::stod(line.substr(16, 9));
        if (jed >= first && jed <= last) ++n;
    }
    return n;
}

TEST(JplDe405, HeaderAsJplWroteIt) {
    REQUIRE_DATA_FOLDER();
    TempFolder folder;
    ASSERT_TRUE(jpl_test::copyDe405Pair(QARN_DATA_DIR, folder));
    ASSERT_FALSE(jpl_test::openAfresh(folder / "UNIX.405")) << qarn_error;
    const std::string report = Constants();
    for (const char* expected : {
             "JPL Planetary Ephemeris DE405/DE405                             \r\n",
             "First valid JED in file  2444208.5\r\n", "Final valid JED in file  2459216.5\r\n",
             "Block interval  32 days\r\n", "Length of file                  3835824 bytes\r\n",
             "Length of header                  16288 bytes\r\n", "Length of each block               8144 bytes\r\n",
             "Coeffs per block                   1018\r\n", "Blocks in file                      469\r\n",
             "Bodies present in data file:  MER 3 14 4\r\nVEN 171 10 2\r\nEMB 231 13 2\r\nMAR 309 11 1\r\n"
             "JUP 342 8 1\r\nSAT 366 7 1\r\nURA 387 6 1\r\nNEP 405 6 1\r\nPLU 423 6 1\r\nMOO 441 13 8\r\n"
             "SUN 753 11 2\r\nNUT 819 10 4\r\nLIB 899 10 4\r\n",
             "This ephemeris has 156 ephemeris constants.\r\n\r\nDENUM   +4.050000000000000E+02      ",
             "AU      +1.495978706910000E+08      EMRAT   +8.130056000000000E+01      \r\n",
         })
        EXPECT_NE(report.find(expected), std::string::npos) << "missing: " << expected;
}

TEST(JplDe405, SelfTestReportsEveryLineInsideTheFile) {
    REQUIRE_DATA_FOLDER();
    TempFolder folder;
    ASSERT_TRUE(jpl_test::copyDe405Pair(QARN_DATA_DIR, folder));
    ASSERT_FALSE(jpl_test::openAfresh(folder / "UNIX.405")) << qarn_error;
    const std::string report = JPLtst();
    const TestSummary s = summarise(report);
    const int expected = linesInRange(folder / "TESTPO.405", 2444208.5, 2459216.5);
    EXPECT_EQ(expected, 494);
    EXPECT_EQ(s.lines, expected);
    EXPECT_EQ(s.warnings, 0);
    // The test values have 13 decimals: half a unit of the last is 5e-14.
    EXPECT_LE(s.largest, 5.1e-14);
    for (int target = 1; target <= 15; ++target) EXPECT_GT(s.targets[target], 0) << "target " << target;
    // The file's first JED, refused by a reader that chooses records by t[0] - 0.5 alone.
    EXPECT_NE(report.find("2444208.0  8 10 4     +0.0196757651662     +0.0196757651662 "), std::string::npos);
    std::printf("TESTPO.405: %d lines in the file's span, largest |residual| %.3e, %d warnings\n", s.lines,
                s.largest, s.warnings);
}

// Where records meet, the end of one and the start of the next agree for every body.
TEST(JplDe405, RecordsMeetContinuously) {
    REQUIRE_DATA_FOLDER();
    TempFolder folder;
    ASSERT_TRUE(jpl_test::copyDe405Pair(QARN_DATA_DIR, folder));
    ASSERT_FALSE(JPLopen((folder / "UNIX.405").c_str())) << qarn_error;
    for (double start : {2444240.5, 2451536.5, 2459184.5}) {
        TimeVector end = {start - 0.5, 0.5}, begin = {start + 0.5, -0.5};  // tau 1 and tau 0
        for (int target = 1; target <= 15; ++target) {
            double a[6], b[6];
            ASSERT_FALSE(JPLeph(end, target, 12, a)) << qarn_error;
            ASSERT_FALSE(JPLeph(begin, target, 12, b)) << qarn_error;
            for (int k = 0; k < 6; ++k) {
                // The third libration angle is some 4000 rad, the nutations some 1e-5 rad.
                const double scale = target == 15 ? 5000.0 : std::fmax(std::fabs(b[k]), 1e-3);
                EXPECT_LE(std::fabs(a[k] - b[k]), 2e-14 * scale) << start << " target " << target << " [" << k << "]";
            }
        }
    }
}

// blockJPL's rows are the barycentric positions that JPLeph gives, to the last bit, on the real
// coefficients (series of one call share their Chebyshev polynomials where they can); and a
// date gives the same bits again after calls on other records.
TEST(JplDe405, BlockRowsAreTheBarycentricPositions) {
    REQUIRE_DATA_FOLDER();
    TempFolder folder;
    ASSERT_TRUE(jpl_test::copyDe405Pair(QARN_DATA_DIR, folder));
    ASSERT_FALSE(JPLopen((folder / "UNIX.405").c_str())) << qarn_error;
    const int codes[10] = {11, 1, 2, 13, 4, 5, 6, 7, 8, 9};  // the Sun, then blocks 0..8
    const TimeVector dates[3] = {{2451545.0, 0.0}, {2444300.0, 0.37}, {2459216.0, 0.5}};
    double first[3][10][3];
    for (int pass = 0; pass < 2; ++pass) {
        for (int d = 0; d < 3; ++d) {
            TimeVector t = dates[pass == 0 ? d : 2 - d];
            double rows[10][3];
            ASSERT_FALSE(blockJPL(t, rows)) << qarn_error;
            for (int row = 0; row < 10; ++row) {
                double state[6];
                ASSERT_FALSE(JPLeph(t, codes[row], 12, state)) << qarn_error;
                for (int i = 0; i < 3; ++i) {
                    EXPECT_EQ(rows[row][i], state[i]) << t[0] << " row " << row;
                    if (pass == 0)
                        first[d][row][i] = rows[row][i];
                    else
                        EXPECT_EQ(rows[row][i], first[2 - d][row][i]) << t[0] << " row " << row << ", again";
                }
            }
        }
    }
}

// A synthetic file whose Mercury stands still at known small coordinates (AU = 1 km, so the
// values are the coefficients themselves), and a test file written for it.
struct SelfTestFixture {
    TempFolder folder;
    std::string ephemeris;
    std::string testFile;

    explicit SelfTestFixture(const std::string& subfolder = "") {
        File f;
        f.au = 1.0;
        f.coefficient = [](int, int block, int, int component, int k) {
            if (block != 0 || k != 0) return 0.0;
            const double x[3] = {1e-12, 0.99e-12, 0.5e-12};
            return x[component];
        };
        std::string dir = folder.path;
        if (!subfolder.empty()) {
            std::filesystem::create_directories(dir + subfolder);
            dir += subfolder + "/";
        }
        ephemeris = dir + "UNIX.syn";
        testFile = dir + "TESTPO.syn";
        jpl_synthetic::write(ephemeris, f);
    }
    void writeTest(const std::string& text, const std::string& path = "") const {
        std::ofstream(path.empty() ? testFile : path, std::ios::binary) << text;
    }
};

const std::string kTestHeader =
    "DE-0405LE-0405          2451536.50 to 2451664.50\r\n\r\nKSIZE=  2036\r\n\r\n"
    "de#  -- date -- -- jed -- t# c# x# -- coordinate ---\r\nEOT\r\n";
const std::string kTitle = "---JED-----T--C-N--------JPL VALUE-----------USER VALUE----------RESIDUAL----\r\n";
const std::string kWarning = " *****WARNING: NEXT RESIDUAL >= 1D-12 ***** \r\n";

TEST(JplSelfTest, ReportLinesWarningsAndSkippedLines) {
    SelfTestFixture fx;
    fx.writeTest(kTestHeader +
                 "405  2000.01.01 2451545.5  1 12  1       0.0000000000000\r\n"  // residual exactly 1e-12
                 "405  2000.01.01 2451545.5  1 12  2       0.0000000000000\r\n"  // 0.99e-12
                 "405  2000.01.01 2451545.5  1  0  3       0.0000000000000\r\n"  // centre 0: the Sun
                 "\r\n"
                 "405  1950.01.01 2433282.5  1 12  1       0.0000000000000\r\n"  // outside the file
                 "405  2000.01.01 2451545.5  1 12  7       0.0000000000000\r\n"  // no seventh value
                 "405  2000.01.01 2451545.5  1 12  0       0.0000000000000\r\n"
                 "405  2000.01.01 2451545.5\r\n"                                 // fields missing
                 "405  2000.02.01 2451576.5 12 11  4       0.0000000000000\r\n"
                 "406  2000.01.01 2451545.5  1 12  1       0.0000000000000\r\n"  // another DE: the end
                 "405  2000.01.01 2451545.5  1 12  1       0.0000000000000\r\n");
    ASSERT_FALSE(jpl_test::openAfresh(fx.ephemeris)) << qarn_error;
    const std::string expected = kTitle + kWarning +
                                 "2451545.0  1 12 1     +0.0000000000000     +0.0000000000010 +1.00e-12\r\n"
                                 "2451545.0  1 12 2     +0.0000000000000     +0.0000000000010 +9.90e-13\r\n"
                                 "2451545.0  1 11 3     +0.0000000000000     +0.0000000000005 +5.00e-13\r\n"
                                 "2451576.0 12 11 4     +0.0000000000000     +0.0000000000000 +0.00e+00\r\n";
    EXPECT_EQ(std::string(JPLtst()), jpl_test::kNoFile + expected);
    // A second call reads the test file anew and appends.
    EXPECT_EQ(std::string(JPLtst()), jpl_test::kNoFile + expected + expected);
}

TEST(JplSelfTest, TheLastLineCountsOnceWithOrWithoutALineBreak) {
    SelfTestFixture fx;
    ASSERT_FALSE(JPLopen(fx.ephemeris.c_str())) << qarn_error;
    const std::string line = "405  2000.01.01 2451545.5  1 12  2       0.0000000000000";
    for (const std::string& end : {std::string(""), std::string("\r\n"), std::string("\n")}) {
        fx.writeTest(kTestHeader + line + "\r\n" + line + end);
        ASSERT_FALSE(jpl_test::openAfresh(fx.ephemeris));
        EXPECT_EQ(summarise(JPLtst()).lines, 2) << "ending " << end.size();
    }
}

TEST(JplSelfTest, TheTestFileIsNamedAfterTheFirstUnixOfThePath) {
    SelfTestFixture fx("UNIXdir");
    // Only the first "UNIX" becomes "TESTPO": the test file is TESTPOdir/UNIX.syn.
    std::filesystem::create_directories(fx.folder / "TESTPOdir");
    fx.writeTest(kTestHeader + "405  2000.01.01 2451545.5  1 12  2       0.0000000000000\r\n",
                 fx.folder / "TESTPOdir/UNIX.syn");
    ASSERT_FALSE(jpl_test::openAfresh(fx.ephemeris)) << qarn_error;
    EXPECT_EQ(summarise(JPLtst()).lines, 1);
    // Without its test file the report is one line.
    std::filesystem::remove(fx.folder / "TESTPOdir/UNIX.syn");
    EXPECT_STREQ(JPLtst(), "Error openint TESTPO\r\n");
}

TEST(JplSelfTest, APathWithoutUnixThrowsOutOfRangeAndKeepsTheReport) {
    TempFolder folder;
    ASSERT_TRUE(jpl_synthetic::write(folder / "plain.eph", File()));
    ASSERT_FALSE(jpl_test::openAfresh(folder / "plain.eph")) << qarn_error;
    const std::string before = Constants();
    EXPECT_THROW(JPLtst(), std::out_of_range);
    const std::string after = Constants();
    EXPECT_EQ(after, before + before.substr(std::string(jpl_test::kNoFile).size()));
}

}  // namespace
