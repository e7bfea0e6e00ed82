// Delta T: the compiled table against its data set, the interpolation, and dt_1620.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "data_dir.h"
#include "orbits/delta_t.h"
#include "qarn.h"

namespace {

TEST(DeltaTTable, MatchesTheDataSetRowByRow) {
    REQUIRE_DATA_FOLDER();
    std::ifstream in(dataFile("deltat/deltat_table.txt"));
    ASSERT_TRUE(in) << "missing " << dataFile("deltat/deltat_table.txt");
    std::string line;
    int rows = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        int index;
        double date;
        std::string value;
        fields >> index >> date >> value;
        ASSERT_EQ(index, rows);
        ASSERT_LT(index, qarn::kDeltaTRows);
        EXPECT_EQ(qarn::deltaTDates[index], date) << "row " << index;
        EXPECT_EQ(qarn::deltaTValues[index], std::strtof(value.c_str(), nullptr)) << "row " << index;
        ++rows;
    }
    EXPECT_EQ(rows, qarn::kDeltaTRows);
    // The rows that identify the set: sentinel, 1620, the first month of 1972, the first quarter
    // of 2001 and the last row.
    EXPECT_EQ(qarn::deltaTDates[0], 0.0);
    EXPECT_EQ(qarn::deltaTValues[1], 124.0f);
    EXPECT_EQ(qarn::deltaTDates[353], 2441317.5);
    EXPECT_EQ(static_cast<double>(qarn::deltaTValues[353]), 42.22719955444336);
    EXPECT_EQ(qarn::deltaTDates[702], 2452001.8125);
    EXPECT_EQ(qarn::deltaTDates[753], 2456658.5);
}

TEST(NewDT, AgreesWithTheUsnoMonthlySeries) {
    // The USNO monthly file is the published source of the 1973..2000 part of the table: at its
    // dates the interpolation returns its values to the float rounding of the table.
    REQUIRE_DATA_FOLDER();
    std::ifstream in(dataFile("deltat/sources/usno_deltat_1973_2014.txt"));
    ASSERT_TRUE(in) << "missing usno_deltat_1973_2014.txt";
    std::string line;
    int compared = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        int year, month, day;
        double value;
        std::istringstream(line) >> year >> month >> day >> value;
        if (year > 2000 || (year == 2000 && month == 12)) continue;
        // Julian date of 0h on the first of the month (Fliegel and Van Flandern).
        const int a = (14 - month) / 12, y = year + 4800 - a, m = month + 12 * a - 3;
        const double jd = day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045 - 0.5;
        EXPECT_NEAR(newDT(jd), value, 1e-5) << year << "-" << month;
        ++compared;
    }
    EXPECT_EQ(compared, 334);
}

TEST(NewDT, BranchesAndTheirEdges) {
    const double T1620 = (2312752.4 - 2451545.0) / 36525;
    const double T948 = (2067314.4 - 2451545.0) / 36525;
    const double T948b = (2067314.5 - 2451545.0) / 36525;
    struct Case {
        const char* what;
        double jd;
        double expected;
        double tol;
    };
    const Case cases[] = {
        {"end of the table", 2456658.5, 73.0, 0.0},
        {"after the table", 2500000.0, 73.0, 0.0},
        {"first table date", 2312752.5, 124.0, 0.0},
        {"just before 1620", 2312752.4, 102 + 102 * T1620 + 25.3 * T1620 * T1620, 1e-12},
        {"948 January 1", 2067314.5, (25.3 * T948b + 102) * T948b + 102, 1e-12},
        {"just before 948", 2067314.4, (44.1 * T948 + 497) * T948 + 2177, 1e-12},
        {"1900-01-01", 2415020.5, static_cast<double>(-2.72f), 0.0},
        {"2001-04-02 07:30", 2452001.8125, static_cast<double>(64.158f), 0.0},
        {"2013-10-01", 2456567.4375, 72.0, 0.0},
        {"mid-January 1972", 2441333.0,
         42.2272f + (42.3232f - 42.2272f) * (2441333.0 - 2441317.5) / 31.0, 1e-12},
        {"last interval", 2456658.4, 72.0 + (2456658.4 - 2456567.4375) / (2456658.5 - 2456567.4375), 1e-9},
    };
    for (const Case& c : cases) EXPECT_NEAR(newDT(c.jd), c.expected, c.tol) << c.what;
    EXPECT_NEAR(newDT(2312752.4), 79.7, 0.05);  // the jump at 1620
}

TEST(NewDT, EveryTableDateReturnsItsOwnValueAndMidpointsLieBetween) {
    for (int i = 1; i < qarn::kDeltaTRows; ++i) {
        ASSERT_EQ(newDT(qarn::deltaTDates[i]), static_cast<double>(qarn::deltaTValues[i])) << "row " << i;
        if (i + 1 < qarn::kDeltaTRows) {
            const double mid = newDT((qarn::deltaTDates[i] + qarn::deltaTDates[i + 1]) / 2);
            ASSERT_NEAR(mid, (static_cast<double>(qarn::deltaTValues[i]) + qarn::deltaTValues[i + 1]) / 2, 1e-9)
                << "row " << i;
        }
    }
}

TEST(Dt1620, PublishedYearlyValues) {
    // First and last of the published rows, and the years the table is known by.
    struct Case {
        int year, hundredths;
    };
    for (Case c : {Case{1620, 12400}, Case{1621, 11900}, Case{1871, 8}, Case{1900, -272}, Case{1960, 3315},
                   Case{1972, 4223}, Case{1995, 6078}, Case{2000, 6382}, Case{2001, 6409}, Case{2015, 7800}})
        EXPECT_EQ(dt_1620[c.year - 1620], c.hundredths) << c.year;
    // From 2002 a linear prediction, one second a year.
    for (int year = 2002; year <= 2015; ++year) EXPECT_EQ(dt_1620[year - 1620], 6500 + 100 * (year - 2002)) << year;
    // Up to 2001 the yearly values agree with the interpolation table's January 1 values to a
    // hundredth of a second, 1871 (0.08 s against 0.10 s) excepted.
    for (int year = 1620; year <= 2001; ++year) {
        if (year == 1871) continue;
        const int a = 14 / 12, y = year + 4800 - a, m = 1 + 12 * a - 3;
        const double jd = 1 + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045 - 0.5;
        EXPECT_NEAR(dt_1620[year - 1620] / 100.0, newDT(jd), 0.01 + 1e-6) << year;
    }
}

}  // namespace
