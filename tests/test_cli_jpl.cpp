// The qarn tool's JPL commands on the real DE405 pair: states with units, the header report,
// the self-test summary, and the library's messages for what fails.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "cli_runner.h"
#include "data_dir.h"
#include "jpl_test_support.h"

namespace {

using jpl_test::TempFolder;

// The number printed after `label` at the start of a line.
double printedValue(const std::string& out, const std::string& label) {
    const size_t at = out.find("\n" + label + " ");
    return at == std::string::npos ? NAN : std::strtod(out.c_str() + at + 1 + label.size(), nullptr);
}

TEST(CliJpl, StatesReportsAndSelfTestOfDe405) {
    REQUIRE_DATA_FOLDER();
    TempFolder folder;
    ASSERT_TRUE(jpl_test::copyDe405Pair(QARN_DATA_DIR, folder));
    const std::string file = folder / "UNIX.405";

    // TESTPO.405: 2451544.5, Moon (10) relative to the Earth-Moon barycentre (13), y.
    CliRun run = runQarn("jpl " + file + " 2451544.5 moon 13");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("The Moon relative to the Earth-Moon barycentre at JED 2451544.500000 (TDB)"),
              std::string::npos)
        << run.out;
    EXPECT_NEAR(printedValue(run.out, "y  "), -0.0015614617894, 1e-13) << run.out;
    EXPECT_NE(run.out.find("  AU\n"), std::string::npos);
    EXPECT_NE(run.out.find("  AU/day\n"), std::string::npos);
    // The same date as a calendar date, read as TT; from UT, 64 s later.
    const CliRun calendar = runQarn("jpl " + file + " 2000-01-01 moon 13");
    ASSERT_EQ(calendar.status, 0) << calendar.err;
    EXPECT_NE(calendar.out.find(" at JED 2451544.500000 (TDB; from 2000-01-01 TT), "), std::string::npos)
        << calendar.out;
    EXPECT_EQ(printedValue(calendar.out, "y  "), printedValue(run.out, "y  "));
    const CliRun ut = runQarn("jpl " + file + " 2000-01-01 moon 13 --ut");
    ASSERT_EQ(ut.status, 0) << ut.err;
    EXPECT_NE(ut.out.find(" at JED 2451544.500739 (TDB; from 2000-01-01 UT, Delta T 63.83 s), "), std::string::npos)
        << ut.out;
    EXPECT_NE(printedValue(ut.out, "y  "), printedValue(run.out, "y  "));

    // TESTPO.405: 2451575.5, nutations, coordinate 4: dDeltaEpsilon/dt (no centre needed).
    run = runQarn("jpl " + file + " 2451575.5 nutations");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NEAR(printedValue(run.out, "deps/dt"), 0.0000000494722, 1e-13) << run.out;
    EXPECT_NE(run.out.find("rad/day\n"), std::string::npos);

    run = runQarn("jpl-constants " + file);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Coeffs per block                   1018\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("This ephemeris has 156 ephemeris constants.\n"), std::string::npos);
    EXPECT_EQ(run.out.find('\r'), std::string::npos);

    // The test file found from the path, and named: the same report.
    std::filesystem::copy_file(file, folder / "plain.eph");
    for (const std::string& arguments : {file, (folder / "plain.eph") + " " + (folder / "TESTPO.405")}) {
        run = runQarn("jpl-test " + arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find("494 test lines inside the file, largest |residual| "), std::string::npos) << run.out;
        EXPECT_NE(run.out.find(", 0 warnings"), std::string::npos) << run.out;
    }
}

TEST(CliJpl, FailuresPrintTheLibrarysMessage) {
    REQUIRE_DATA_FOLDER();
    TempFolder folder;
    ASSERT_TRUE(jpl_test::copyDe405Pair(QARN_DATA_DIR, folder));
    const std::string file = folder / "UNIX.405";
    std::filesystem::copy_file(file, folder / "plain.eph");
    std::filesystem::create_directories(folder / "alone");
    std::filesystem::copy_file(file, folder / "alone/UNIX.405");
    const std::vector<CliRefusal> cases = {
        {"jpl " + (folder / "missing.405") + " 2451545 3 11", 1, "JPLopen: Error opening binary data file"},
        {"jpl " + file + " 2400000.5 3 11", 1, "JPLeph : Date out of range"},
        {"jpl-test " + (folder / "plain.eph"), 1, "the path holds no \"UNIX\""},
        {"jpl-test " + (folder / "alone/UNIX.405"), 1, "Error openint TESTPO"},
        {"jpl-constants " + (folder / "TESTPO.405"), 1, "EPHOPN: Error reading binary data file"},
        {"jpl " + file + " 2451545x 3 11", 2, "'2451545x' is not a number"},
        {"jpl " + file + " 2451545 3 pallas", 2, "'pallas' is not a body"},
        {"jpl " + file + " 2451545 3", 2, "expected a CENTRE"},
        {"jpl " + file + " 2451545 3 14", 2, "the centre must be a body"},
        {"jpl-test " + (folder / "plain.eph") + " " + (folder / "missing"), 1,
         "cannot open the test file " + (folder / "missing")},
        {"jpl-test", 2, "expected FILE and an optional TESTFILE"},
        {"jpl-test " + file + " a b", 2, "expected FILE and an optional TESTFILE"},
    };
    expectRefusals(cases);
}

}  // namespace
