// The qarn command-line tool: results, help, the version, the forms of dates and their time
// scales, CSV output and the handling of malformed input.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cli_runner.h"

namespace {

// The Julian date that a date operand stands for: the "jd" of `planet origin DATE --json`,
// whose state is zero at every date.
double jdOf(const std::string& date) {
    const CliRun run = runQarn("planet origin " + date + " --json");
    EXPECT_EQ(run.status, 0) << date << ": " << run.err;
    const std::vector<double> jd = jsonValues(run.out, "jd");
    EXPECT_EQ(jd.size(), 1u) << run.out;
    return jd.empty() ? std::nan("") : jd[0];
}

// The one value of `key` in a JSON printed for one date.
double jsonValue(const std::string& json, const std::string& key) {
    const std::vector<double> values = jsonValues(json, key);
    EXPECT_EQ(values.size(), 1u) << key << " in\n" << json;
    return values.empty() ? std::nan("") : values[0];
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);) parts.push_back(part);
    return parts;
}

TEST(Cli, CommandsPrintResultsWithUnits) {
    const std::vector<CliCase> cases = {
        {"deltat 2456658.5 2312752.5",
         "JD 2456658.500000 UT  Delta T = 73.0000 s\nJD 2312752.500000 UT  Delta T = 124.0000 s\n"},
        // deltat's dates are UT, newDT's argument, whatever their form.
        {"deltat 2014-01-01 1620-01-01",
         "JD 2456658.500000 UT (2014-01-01)  Delta T = 73.0000 s\n"
         "JD 2312752.500000 UT (1620-01-01)  Delta T = 124.0000 s\n"},
        {"elements --mu 1 1 0 0 0 1 0", "e      0.0000000000000000e+00  eccentricity"},
        {"state --mu 1 1 0 0 0 0 0", "x     1.0000000000000000e+00  length"},
        {"propagate --mu 1 --from 0 --to 0 1 0 0 0 1 0", "vy    1.0000000000000000e+00  length/time"},
        {"--help", "deltat"},
        {"propagate --help", "usage: qarn propagate --mu MU --from T0 --to T x y z vx vy vz"},
        {"elements --help", "radians"},
    };
    expectOutputs(cases);
}

TEST(Cli, MalformedInputGivesOneLineAndStatusTwo) {
    const std::vector<CliCase> cases = {
        {"", "missing command"},
        {"nosuchcommand", "unknown command 'nosuchcommand'"},
        {"deltat", "expected at least one Julian date"},
        {"deltat 2451545.0x", "'2451545.0x' is not a number"},
        {"deltat nan", "'nan' is not a number"},
        {"elements 1 0 0 0 1 0", "missing required option --mu"},
        {"elements --mu 1 1 0 0 0 1", "expected 6 numbers"},
        {"state --mu", "option --mu needs a value"},
        {"propagate --mu 1 --to 1 1 0 0 0 1 0", "missing required option --from"},
        {"propagate --mu 1 --from 0 --to 1 --fast 1 0 0 0 1 0", "unknown option --fast"},
    };
    expectUsageErrors(cases);
}

TEST(Cli, VersionIsTheLibrarys) {
    Library library;
    ASSERT_NE(library.handle, nullptr) << dlerror();
    typedef const char* (*Version)();
    const Version version = library.function<Version>("qarn_version");
    ASSERT_NE(version, nullptr);
    const CliRun run = runQarn("--version");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, std::string("qarn ") + version() + "\n");
    EXPECT_TRUE(std::regex_match(run.out, std::regex("qarn [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << run.out;
    EXPECT_EQ(run.err, "");
}

TEST(CliDates, EveryFormGivesItsJulianDate) {
    struct Case {
        const char* date;
        double jd;
    };
    const Case cases[] = {
        {"2451545.25", 2451545.25},
        {"2000-01-01T12:00:00", 2451545.0},
        {"2000-01-01T12:00", 2451545.0},
        {"'2000-01-01 12:00'", 2451545.0},
        {"2000-01-01", 2451544.5},
        {"+2000-01-01", 2451544.5},
        {"2024-03-01T06:00:00.5", 2460370.75 + 0.5 / 86400},
        {"2024-02-29", 2460369.5},
        {"1900-03-01", 2415079.5},
        // The reform: the Julian 1582-10-04 was followed by the Gregorian 1582-10-15, and the
        // Julian calendar has 1500-02-29, which the Gregorian rule would refuse.
        {"1582-10-04", 2299159.5},
        {"1582-10-15", 2299160.5},
        {"1500-02-29", 2268991.5},
        {"1500-03-01", 2268992.5},
        // Astronomical years: 0 is 1 BC, a Julian leap year; -1 is 2 BC.
        {"0000-01-01", 1721057.5},
        {"-1-12-31", 1721056.5},
        {"-4712-01-01T12:00", 0.0},
        {"12000-01-01", 6103969.5},
        {"J2000", 2451545.0},
        {"J2000.0", 2451545.0},
        {"J2024.5", 2460493.625},
        {"B1950", 2433282.42345905},
        {"MJD51544.5", 2451545.0},
        {"mjd-0.5", 2400000.0},
    };
    for (const Case& c : cases) EXPECT_NEAR(jdOf(c.date), c.jd, 1e-9) << c.date;
}

TEST(CliDates, MalformedDatesAreRefusedWithTheReason) {
    const std::vector<CliCase> cases = {
        {"planet earth 2023-02-29", "'2023-02-29' is not a date: February 2023 has 28 days in the Gregorian calendar"},
        {"planet earth 1900-02-29", "February 1900 has 28 days in the Gregorian calendar"},
        {"nutation iau 1582-10-05", "1582-10-05 to 1582-10-14 do not exist"},
        {"nutation iau 1582-10-14", "1582-10-05 to 1582-10-14 do not exist"},
        {"moon-orbit 2024-13-01", "month 13 is not 1 to 12"},
        {"moon-orbit 2024-00-10", "month 0 is not 1 to 12"},
        {"libration 2024-04-31", "day 31 is not 1 to 30"},
        {"libration 2024-01-00", "day 0 is not 1 to 31"},
        {"obliquity iau 2024-03-01T24:00", "hour 24 is not 00 to 23"},
        {"obliquity iau 2024-03-01T12:60", "minute 60 is not 00 to 59"},
        {"satellite io 2016-12-31T23:59:60", "seconds are below 60 (TT and UT have no leap seconds)"},
        {"satellite io 24-03-01", "a year has four digits or more (0024 for AD 24) or a sign (-500)"},
        {"planet earth 2024-3-1", "expected YYYY-MM-DD, YYYY-MM-DDThh:mm or YYYY-MM-DDThh:mm:ss[.sss]"},
        {"planet earth 2024-03-01T12", "expected YYYY-MM-DD"},
        {"planet earth 2024-03-01T12:00Z", "expected YYYY-MM-DD"},
        {"planet earth 2024-03-01T12:00:00.", "expected YYYY-MM-DD"},
        {"planet earth 1234567890-01-01", "a year has at most nine digits"},
        {"planet earth J2000x",
         "'J2000x' is not a number or a date (a Julian date such as 2451545.0, a calendar date YYYY-MM-DD or "
         "YYYY-MM-DDThh:mm[:ss[.sss]], an epoch J2000 or B1950, or MJD51544.5)"},
        {"planet earth MJD", "'MJD' is not a number or a date"},
        // A date with a name in the usage is refused by that name.
        {"precession iau J2000 2024-02-30", "'2024-02-30' is not a date (JD1): day 30 is not 1 to 29"},
        {"fk5-to-true iau 2024-02-30 1 0 0", "(JD): day 30 is not 1 to 29"},
        {"planet earth --from 2024-03-01 --to 2024-02-30 --step 1", "'2024-02-30' is not a date (--to)"},
        {"deltat 2023-02-29", "February 2023 has 28 days"},
        {"jpl no-such-file 2023-02-29 3 11", "February 2023 has 28 days"},
        // An epoch is TT by definition.
        {"precession iau B1950 2024-03-01 --ut", "'B1950' is an epoch, which is TT: give it without --ut"},
        {"planet earth -1e300 --ut", "JD -1e+300 is too far from J2000: Delta T is not finite"},
        {"deltat 2451545 --ut", "unknown option --ut"},
        {"planet earth 2451545 --json --csv", "give --json or --csv, not both"},
    };
    expectUsageErrors(cases);
}

TEST(CliDates, UtDatesBecomeTtByTheLibrarysDeltaT) {
    Library library;
    ASSERT_NE(library.handle, nullptr) << dlerror();
    typedef double (*DeltaT)(double);
    const DeltaT newDT = library.function<DeltaT>("newDT");
    ASSERT_NE(newDT, nullptr);

    // After 2014 newDT holds 73 s; before, it interpolates its table or, before 1620, takes its
    // quadratics.
    struct Case {
        const char* date;
        double ut;
    };
    const Case cases[] = {{"2024-03-01", 2460370.5},
                          {"1990-01-01T06:00", 2447892.75},
                          {"1000-06-15", 2086473.5},
                          {"2451545", 2451545.0},
                          {"MJD60000", 2460000.5}};
    for (const Case& c : cases) {
        const CliRun run = runQarn(std::string("planet origin ") + c.date + " --ut --json");
        ASSERT_EQ(run.status, 0) << c.date << ": " << run.err;
        EXPECT_NE(run.out.find("\"time_scale\": \"TDB\", \"ut_input\": true, \"states\""), std::string::npos)
            << run.out;
        const double deltaT = newDT(c.ut);
        EXPECT_NEAR(jsonValue(run.out, "jd_ut"), c.ut, 1e-9) << c.date;
        EXPECT_EQ(jsonValue(run.out, "delta_t"), deltaT) << c.date;
        EXPECT_NEAR(jsonValue(run.out, "jd"), c.ut + deltaT / 86400, 1e-9) << c.date;
    }
    EXPECT_EQ(newDT(2460370.5), 73.0);

    // The theories get the TT date: the Earth from a UT date is the Earth at its TT date, 73 s
    // later, about 1.3e-6 AU further along its orbit.  (The TT date as one double is rounded to
    // 4.7e-10 days, some 8e-12 AU of the Earth's path.)
    const CliRun ut = runQarn("planet earth 2024-03-01 --ut --json");
    const CliRun tt = runQarn("planet earth 2460370.5008449075 --json");
    const CliRun early = runQarn("planet earth 2024-03-01 --json");
    ASSERT_EQ(ut.status, 0) << ut.err;
    EXPECT_NEAR(jsonValue(ut.out, "x"), jsonValue(tt.out, "x"), 1e-11);
    EXPECT_NEAR(jsonValue(ut.out, "y"), jsonValue(tt.out, "y"), 1e-11);
    EXPECT_GT(std::fabs(jsonValue(ut.out, "y") - jsonValue(early.out, "y")), 1e-6);
    EXPECT_EQ(early.out.find("\"time_scale\": \"TDB\", \"ut_input\": false, \"states\""),
              early.out.find("\"time_scale\"")) << early.out;
    EXPECT_NE(early.out.find("\"time_scale\""), std::string::npos) << early.out;
    EXPECT_EQ(tt.out.find("time_scale"), std::string::npos) << "a plain Julian date keeps the JSON as it was";
}

TEST(CliDates, HeadingsSayWhichTimeScaleADateWasReadIn) {
    const std::vector<CliCase> cases = {
        {"planet earth 2024-03-01 --ut",
         "Earth (body 300) at JD 2460370.500845 TDB (from 2024-03-01 UT, Delta T 73.00 s): heliocentric"},
        {"planet earth 2460370.5 --ut", " at JD 2460370.500845 TDB (from JD 2460370.500000 UT, Delta T 73.00 s): "},
        {"planet earth 2024-03-01", " at JD 2460370.500000 TDB (from 2024-03-01 TT): "},
        {"nutation iers J2000", "Nutation at JD 2451545.000000 TT (from J2000 TT) (IERS): "},
        {"precession iau B1950 J2000",
         "Precession from JD 2433282.423459 (t0; from B1950 TT) to JD 2451545.000000 (t1; from J2000 TT) TT (IAU)"},
        {"fk5-to-true iau 2024-03-01 1 0 0 --ut",
         "true equator and equinox of JD 2460370.500845 TT (from 2024-03-01 UT, Delta T 73.00 s) (IAU"},
        {"moon-orbit MJD60370", "orbit at JD 2460370.500000 TDB (from MJD60370 TT): "},
        {"libration '2024-03-01 06:00'", "orientation at JD 2460370.750000 TDB (from 2024-03-01 06:00 TT): "},
        {"satellite titan 2024-03-01 --ut",
         "Titan at JD 2460370.500845 TDB (from 2024-03-01 UT, Delta T 73.00 s) (TASS"},
        // A range given in UT: each row has its own UT date and Delta T beside it.
        {"planet earth --from 2024-03-01 --to 2024-03-02 --step 1 --ut",
         "JD (TDB)                    JD (UT) Delta T (s)                        x"},
        {"planet earth --from 2024-03-01 --to 2024-03-02 --step 1 --ut",
         "\n    2460371.500845     2460371.500000      73.000  "},
        {"planet earth --from 2024-03-01 --to 2024-03-02 --step 1", "\n    2460371.500000  "},
    };
    expectOutputs(cases);
}

TEST(CliDates, ACalendarDateReachesTheTheoriesAsItsJulianDate) {
    // 2009-06-18T18:00 is JD 2455001.25: every command gives the numbers of that date.
    struct Case {
        const char* before;
        const char* after;
        const char* key;
    };
    const Case cases[] = {
        {"planet moon", "--json", "x"},
        {"planet pluto", "--json", "vz"},
        {"moon-orbit", "--json", "L"},
        {"libration", "--json", "lon"},
        {"nutation iau", "--json", "dpsi"},
        {"obliquity iers", "--json", "eps_true"},
        {"precession iau J2000", "--json", "value"},
        {"fk5-to-true iers", "1 0 0 --json", "y"},
        {"satellite titan", "--json", "x"},
        {"satellite io", "--json", "x"},
        {"satellite himalia", "--json", "x"},
        {"satellite phobos", "--json", "x"},
        {"satellite miranda", "--json", "x"},
    };
    for (const Case& c : cases) {
        const CliRun calendar = runQarn(std::string(c.before) + " 2009-06-18T18:00 " + c.after);
        const CliRun julian = runQarn(std::string(c.before) + " 2455001.25 " + c.after);
        ASSERT_EQ(calendar.status, 0) << c.before << ": " << calendar.err;
        ASSERT_EQ(julian.status, 0) << c.before << ": " << julian.err;
        const std::vector<double> a = jsonValues(calendar.out, c.key), b = jsonValues(julian.out, c.key);
        ASSERT_FALSE(b.empty()) << julian.out;
        ASSERT_EQ(a.size(), b.size()) << c.before;
        for (size_t k = 0; k < a.size(); ++k) EXPECT_NEAR(a[k], b[k], 1e-14 * std::fabs(b[k])) << c.before;
    }
}

TEST(CliOutput, CsvIsAHeaderOfNamesWithUnitsAndALinePerDate) {
    const std::string state = "x_au,y_au,z_au,vx_au_per_day,vy_au_per_day,vz_au_per_day";
    struct Case {
        std::string arguments;
        std::string header;
        size_t rows;
    };
    const Case cases[] = {
        {"planet ceres 2444200.5 1980-01-01 --csv", "jd_tdb," + state, 2},
        {"planet ceres --from 2444200.5 --to 2444210.5 --step 2.5 --csv", "jd_tdb," + state, 5},
        {"planet earth --from 2024-03-01 --to 2024-03-02 --step 0.5 --ut --csv", "jd_tdb,jd_ut,delta_t_s," + state, 3},
        {"satellite io 2451545 --csv", "jd_tdb," + state + ",distance_km", 1},
        {"moon-orbit 2451545 --csv", "jd_tdb,a_km,e,i_rad,node_rad,peri_rad,lperi_rad,L_rad", 1},
        {"libration 2451545 2451546 --csv", "jd_tdb,phi_rad,theta_rad,psi_rad,lon_deg,lat_deg", 2},
        {"nutation iers 2451545 --ut --csv",
         "jd_tt,jd_ut,delta_t_s,dpsi_rad,deps_rad,dpsi_rate_rad_per_day,deps_rate_rad_per_day", 1},
        {"obliquity iau J2000 J2001 J2002 --csv",
         "jd_tt,eps_mean_rad,eps_true_rad,eps_mean_rate_rad_per_day,eps_true_rate_rad_per_day", 3},
        {"fk5-to-true iau 2451545 1 0 0 --csv", "jd_tt,x,y,z", 1},
        {"equ-to-ecl 1 0 0 0 1 0 --csv", "x,y,z,vx,vy,vz", 1},
    };
    for (const Case& c : cases) {
        const CliRun run = runQarn(c.arguments);
        ASSERT_EQ(run.status, 0) << c.arguments << ": " << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out.back(), '\n') << c.arguments;
        EXPECT_EQ(run.out.find(' '), std::string::npos) << c.arguments << " printed:\n" << run.out;
        const std::vector<std::string> lines = split(run.out, '\n');
        ASSERT_EQ(lines.size(), c.rows + 1) << c.arguments << " printed:\n" << run.out;
        EXPECT_EQ(lines[0], c.header) << c.arguments;
        const size_t columns = split(c.header, ',').size();
        for (size_t n = 1; n < lines.size(); ++n) {
            const std::vector<std::string> fields = split(lines[n], ',');
            EXPECT_EQ(fields.size(), columns) << c.arguments << ": " << lines[n];
            for (const std::string& field : fields) {
                char* end = nullptr;
                std::strtod(field.c_str(), &end);
                EXPECT_TRUE(!field.empty() && *end == '\0') << c.arguments << ": '" << field << "'";
            }
        }
    }

    // Precession: one line with both epochs, the twelve values, their rates and the matrix.
    const CliRun precession = runQarn("precession iau B1950 J2000 --csv");
    ASSERT_EQ(precession.status, 0) << precession.err;
    const std::vector<std::string> lines = split(precession.out, '\n');
    ASSERT_EQ(lines.size(), 2u) << precession.out;
    EXPECT_EQ(lines[0].compare(0, 31, "jd0_tt,jd1_tt,P_A_rad,Q_A_rad,p"), 0) << lines[0];
    EXPECT_NE(lines[0].find(",chi_A_rad,P_A_rate_rad_per_day,"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].substr(lines[0].size() - 8), ",m32,m33") << lines[0];
    EXPECT_EQ(split(lines[0], ',').size(), 2u + 24u + 9u);
    EXPECT_EQ(split(lines[1], ',').size(), 2u + 24u + 9u);
    EXPECT_EQ(lines[1].compare(0, 26, "2433282.4234590498,2451545"), 0) << lines[1];

    // Every digit: the CSV and the JSON carry the same doubles.
    const CliRun csv = runQarn("planet mars 2451545 2024-03-01T06:00 --csv");
    const CliRun json = runQarn("planet mars 2451545 2024-03-01T06:00 --json");
    ASSERT_EQ(csv.status, 0) << csv.err;
    const std::vector<std::string> rows = split(csv.out, '\n');
    ASSERT_EQ(rows.size(), 3u);
    const char* const keys[7] = {"jd", "x", "y", "z", "vx", "vy", "vz"};
    for (int k = 0; k < 7; ++k) {
        const std::vector<double> values = jsonValues(json.out, keys[k]);
        ASSERT_EQ(values.size(), 2u) << keys[k];
        for (int n = 0; n < 2; ++n)
            EXPECT_EQ(std::strtod(split(rows[n + 1], ',')[k].c_str(), nullptr), values[n]) << keys[k] << " row " << n;
    }
}

}  // namespace
