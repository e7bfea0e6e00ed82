// A newer IERS 14 C04 file loaded at run time (loadIersFile, time/earth_orientation.h).  The data
// set's own file, loaded, must give the compiled table's values bit for bit, since both are the
// same integers through the same code; a shorter or a longer series must move the day from which
// Delta T is carried forward; and a malformed file must be refused with its line while the series
// in use stays as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "data_dir.h"
#include "time/calendar.h"
#include "time/earth_orientation.h"
#include "time/leap_seconds.h"

namespace {

const char kSeriesFile[] = "earth-rotation/eopc04_IAU2000.62-now";
// The data set's file: 14 lines of header (the format line among them), then one row a day.
const int kHeaderLines = 14;
const int kCompiledLastDay = 59912;  // 2022-11-29
const double kTtMinusTai = 32.184;

// The TT Julian date of the UTC date mjd.
double ttOfUtc(double mjd) {
    const double day = std::floor(mjd);
    double tai = 0.0;
    qarn::taiMinusUtc(day, mjd - day, tai);
    return 2400000.5 + mjd + (tai + kTtMinusTai) / 86400.0;
}

// A row in the file's own layout for the day mjd, with made-up values and the errors of the
// series' last row.
std::string madeUpRow(int mjd, double x, double y, double ut1MinusUtc) {
    long long year = 0;
    int month = 0, day = 0;
    qarn::calendarDay(mjd + 2400001LL, year, month, day);
    char text[200];
    std::snprintf(text, sizeof text,
                  "%4lld%4d%4d%7d%11.6f%11.6f%12.7f%12.7f%11.6f%11.6f   0.000032   0.000022  0.0000093  0.0000071"
                  "    0.000066    0.000051",
                  year, month, day, mjd, x, y, ut1MinusUtc, 0.0001, 0.0003, -0.00007);
    return text;
}

class IersFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder = ::testing::TempDir() + "qarn_iers_file_" + std::to_string(::getpid());
        ::mkdir(folder.c_str(), 0700);
    }

    // Whatever a test loaded, the tests after it see the compiled series.
    void TearDown() override {
        qarn::useCompiledIersSeries();
        for (const std::string& path : written) std::remove(path.c_str());
        ::rmdir(folder.c_str());
    }

    // The lines of the data set's file; the test fails when it is missing.
    std::vector<std::string> seriesLines() {
        std::vector<std::string> lines;
        std::ifstream in(dataFile(kSeriesFile));
        std::string line;
        while (std::getline(in, line)) lines.push_back(line);
        if (lines.size() < 1000u) ADD_FAILURE() << "missing or short: " << dataFile(kSeriesFile);
        return lines;
    }

    std::string write(const std::string& name, const std::vector<std::string>& lines) {
        const std::string path = folder + "/" + name;
        std::ofstream out(path);
        for (const std::string& line : lines) out << line << '\n';
        written.push_back(path);
        return path;
    }

    std::string folder;
    std::vector<std::string> written;
};

TEST_F(IersFile, TheDataSetsFileGivesTheCompiledValuesExactly) {
    REQUIRE_DATA_FOLDER();
    const std::string copy = write("eopc04_IAU2000.62-now", seriesLines());
    // The first and last days (where the window is held at the end), the leap seconds of 1972 and
    // 2016, dates between days, and Delta T over the series, after it and before it.
    const double days[] = {37665.0, 37665.3, 41317.0 - 1e-6, 41317.25, 51544.75, 57753.9, 59911.5, 59912.0};
    const double jdTt[] = {2437665.5, 2451545.0, 2459900.5, 2459912.5 + 0.0008, 2460400.0, 2470000.0, 2430000.0};
    std::vector<qarn::EarthOrientationValues> compiled;
    std::vector<double> compiledDeltaT;
    for (double mjd : days) {
        qarn::EarthOrientationValues v{};
        ASSERT_TRUE(qarn::iersSeries(mjd, v)) << mjd;
        compiled.push_back(v);
    }
    for (double jd : jdTt) compiledDeltaT.push_back(qarn::modernDeltaT(jd, nullptr));

    std::string why;
    ASSERT_TRUE(qarn::loadIersFile(copy.c_str(), &why)) << why;
    EXPECT_EQ(qarn::iersSeriesLastDay(), kCompiledLastDay);
    for (std::size_t i = 0; i < compiled.size(); ++i) {
        qarn::EarthOrientationValues v{};
        ASSERT_TRUE(qarn::iersSeries(days[i], v)) << days[i];
        EXPECT_EQ(v.ut1MinusUtc, compiled[i].ut1MinusUtc) << days[i];
        EXPECT_EQ(v.ut1MinusTai, compiled[i].ut1MinusTai) << days[i];
        EXPECT_EQ(v.x, compiled[i].x) << days[i];
        EXPECT_EQ(v.y, compiled[i].y) << days[i];
        EXPECT_EQ(v.dX, compiled[i].dX) << days[i];
        EXPECT_EQ(v.dY, compiled[i].dY) << days[i];
        EXPECT_EQ(v.ut1Error, compiled[i].ut1Error) << days[i];
    }
    for (std::size_t i = 0; i < compiledDeltaT.size(); ++i)
        EXPECT_EQ(qarn::modernDeltaT(jdTt[i], nullptr), compiledDeltaT[i]) << jdTt[i];
}

// A series cut short (the file's first 400 lines: 386 days, to 1963-01-21) and one run on by 120
// made-up days (to 2023-03-29), loaded one after the other: each call replaces the series, the
// last day moves, and Delta T after it is the extrapolation from that day.
TEST_F(IersFile, AShorterOrLongerSeriesMovesTheDayDeltaTIsCarriedFrom) {
    REQUIRE_DATA_FOLDER();
    const std::vector<std::string> lines = seriesLines();
    std::vector<std::string> longer = lines;
    const int madeUpDays = 120;
    for (int k = 1; k <= madeUpDays; ++k)
        longer.push_back(madeUpRow(kCompiledLastDay + k, 0.149881 - 3e-6 * k, 0.189736 + 2e-6 * k,
                                   -0.0192085 + 1e-4 * k));
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        int lastDay;
    };
    const Case cases[] = {
        {"shorter", std::vector<std::string>(lines.begin(), lines.begin() + 400), qarn::kIersFirstDay + 385},
        {"longer", longer, kCompiledLastDay + madeUpDays},
    };
    const double afterCompiled = ttOfUtc(kCompiledLastDay + 60.5);
    const double compiledAfter = qarn::modernDeltaT(afterCompiled, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        ASSERT_TRUE(qarn::loadIersFile(write(c.name, c.lines).c_str(), &why)) << why;
        EXPECT_EQ(qarn::iersSeriesLastDay(), c.lastDay);
        qarn::EarthOrientationValues v{};
        EXPECT_TRUE(qarn::iersSeries(c.lastDay, v));
        EXPECT_FALSE(qarn::iersSeries(c.lastDay + 1e-6, v));
        qarn::DeltaTSource source{};
        qarn::modernDeltaT(ttOfUtc(c.lastDay - 30.5), &source);
        EXPECT_EQ(source.kind, qarn::DeltaTKind::Series);
        for (double days : {0.25, 30.5, 200.0}) {
            const double mjd = c.lastDay + days;
            const double deltaT = qarn::modernDeltaT(ttOfUtc(mjd), &source);
            EXPECT_EQ(source.kind, qarn::DeltaTKind::Extrapolated) << days;
            // Within the 0.9 s of UTC, Delta T is 32.184 s - (UT1 - TAI) carried from the new end.
            EXPECT_NEAR(deltaT, kTtMinusTai - qarn::extrapolatedUt1MinusTai(c.lastDay, mjd, nullptr), 1e-8) << days;
        }
    }
    // The made-up days are read as written: at a row's own day the cubic gives the row.
    qarn::EarthOrientationValues v{};
    ASSERT_TRUE(qarn::iersSeries(kCompiledLastDay + 100, v));
    EXPECT_NEAR(v.ut1MinusUtc, -0.0192085 + 1e-4 * 100, 1e-12);
    EXPECT_NEAR(v.x, (0.149881 - 3e-6 * 100) * 4.84813681109536e-6, 1e-16);

    qarn::useCompiledIersSeries();
    EXPECT_EQ(qarn::iersSeriesLastDay(), kCompiledLastDay);
    EXPECT_EQ(qarn::modernDeltaT(afterCompiled, nullptr), compiledAfter);
}

// Each bad file is offered while a good one (the shorter series) is in use, which must stay.
TEST_F(IersFile, RefusesAMalformedFileNamingTheLineAndKeepsTheSeriesInUse) {
    REQUIRE_DATA_FOLDER();
    const std::vector<std::string> lines = seriesLines();
    const std::vector<std::string> good(lines.begin(), lines.begin() + 400);
    std::string why;
    ASSERT_TRUE(qarn::loadIersFile(write("good", good).c_str(), &why)) << why;
    const int goodLastDay = qarn::iersSeriesLastDay();
    qarn::EarthOrientationValues kept{};
    ASSERT_TRUE(qarn::iersSeries(37900.4, kept));

    // The header and the first six days, then a change; the third day is on line 17.
    const std::vector<std::string> small(lines.begin(), lines.begin() + kHeaderLines + 6);
    auto changed = [&](int line, const std::string& from, const std::string& to) {
        std::vector<std::string> out = small;
        std::string& text = out[line - 1];
        text.replace(text.find(from), from.size(), to);
        return out;
    };
    auto without = [&](int line) {
        std::vector<std::string> out = small;
        out.erase(out.begin() + (line - 1));
        return out;
    };
    std::vector<std::string> missingColumn = small;
    missingColumn[16].erase(missingColumn[16].rfind(' '));
    std::vector<std::string> trailingText = good;
    trailingText.push_back("end of series");
    std::vector<std::string> pastExpiry = lines;
    for (int mjd = kCompiledLastDay + 1; mjd <= static_cast<int>(qarn::kLeapSecondListExpiry) + 1; ++mjd)
        pastExpiry.push_back(madeUpRow(mjd, 0.15, 0.19, -0.0192085));

    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::string reason;  // in the refusal, with the line
    };
    const Case cases[] = {
        {"bad number", changed(17, "-0.019000", "-0.01900x"), "line 17: field 5 '-0.01900x'"},
        {"too few decimals", changed(17, "-0.019000", "-0.01900"), "line 17: field 5"},
        {"missing column", missingColumn, "line 17: 15 fields, expected 16"},
        {"skipped day", without(17), "line 17: MJD 37668, expected the next day 37667"},
        {"MJD not the date", changed(17, "37667", "37668"), "line 17: MJD 37668 is not the date 1962 1 3"},
        {"impossible date", changed(17, "1962   1   3", "1962   2  30"), "line 17: MJD 37667 is not the date"},
        {"UT1 - UTC off by a step", changed(17, "0.0315526", "0.0815526"), "line 17: UT1 - TAI changes by 0.04"},
        {"first day missing", without(15), "line 15: the series starts on 1962-01-01"},
        {"no format line", without(8), "line 14: a row before the format line"},
        {"text after the rows", trailingText, "line 401: not a row of the series"},
        {"fewer days than a year", small, "6 days, fewer than the 366"},
        {"after the leap-second list", pastExpiry, "is after the leap-second list's expiry"},
        {"only the header", std::vector<std::string>(lines.begin(), lines.begin() + kHeaderLines), "no rows"},
        {"empty", {}, "the file is empty"},
    };
    std::vector<std::pair<std::string, std::string>> paths;  // path, reason
    int n = 0;
    for (const Case& c : cases) {
        paths.push_back({write("bad" + std::to_string(n++), c.lines), c.reason});
    }
    paths.push_back({folder + "/absent", "cannot be opened"});
    paths.push_back({folder, "not a regular file"});
    paths.push_back({"/dev/null", "not a regular file"});

    for (const auto& p : paths) {
        SCOPED_TRACE(p.first);
        why.clear();
        EXPECT_FALSE(qarn::loadIersFile(p.first.c_str(), &why));
        EXPECT_NE(why.find(p.second), std::string::npos) << why;
        EXPECT_EQ(why.find(p.first), 0u) << why;
        EXPECT_EQ(qarn::iersSeriesLastDay(), goodLastDay);
        qarn::EarthOrientationValues v{};
        ASSERT_TRUE(qarn::iersSeries(37900.4, v));
        EXPECT_EQ(v.ut1MinusTai, kept.ut1MinusTai);
        EXPECT_EQ(v.x, kept.x);
    }
    // A caller that wants no reason still gets the refusal.
    EXPECT_FALSE(qarn::loadIersFile((folder + "/absent").c_str(), nullptr));
    EXPECT_FALSE(qarn::loadIersFile(nullptr, &why));
    EXPECT_EQ(qarn::iersSeriesLastDay(), goodLastDay);
}

}  // namespace
