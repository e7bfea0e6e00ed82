// Opening a JPL ephemeris: the header, the Constants report, replacing and refusing files.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "jpl_synthetic.h"
#include "jpl_test_support.h"
#include "qarn.h"

namespace {

using jpl_synthetic::File;
using jpl_test::TempFolder;

// Lines of the report after the constant count line and its blank line.
std::string constantLines(const std::string& report) {
    const std::string marker = "ephemeris constants.\r\n\r\n";
    const size_t at = report.find(marker);
    return at == std::string::npos ? std::string() : report.substr(at + marker.size());
}

std::string lastLine(const std::string& text) {
    const size_t end = text.rfind("\r\n", text.size() - 3);
    return end == std::string::npos ? text : text.substr(end + 2);
}

int countLines(const std::string& text) {
    int n = 0;
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++n;
    return n;
}

TEST(JplOpen, ConstantsReportOfASyntheticFile) {
    TempFolder folder;
    File f;
    f.titles[0] = "A title of more than sixty-four characters, of which the rest is cut off here";
    f.countField = 999;  // the names count, not this field
    ASSERT_TRUE(jpl_synthetic::write(folder / "UNIX.syn", f));
    JPLopen("/nonexistent/qarn");  // start from no file, as in a fresh process
    ASSERT_STREQ(Constants(), jpl_test::kNoFile);
    ASSERT_FALSE(JPLopen((folder / "UNIX.syn").c_str())) << qarn_error;
    const std::string noFile = jpl_test::kNoFile;
    const std::string expected =
        "A title of more than sixty-four characters, of which the rest is\r\n"
        "Start Epoch: JED=  2451536.5                                    \r\n"
        "Final Epoch: JED=  2451664.5                                    \r\n"
        "First valid JED in file  2451536.5\r\n"
        "Final valid JED in file  2451664.5\r\n"
        "Block interval  32 days\r\n"
        "Length of file                    48864 bytes\r\n"
        "Length of header                  16288 bytes\r\n"
        "Length of each block               8144 bytes\r\n"
        "Coeffs per block                   1018\r\n"
        "Blocks in file                        4\r\n"
        "Bodies present in data file:  MER 3 14 4\r\n"
        "VEN 171 10 2\r\nEMB 231 13 2\r\nMAR 309 11 1\r\nJUP 342 8 1\r\nSAT 366 7 1\r\nURA 387 6 1\r\n"
        "NEP 405 6 1\r\nPLU 423 6 1\r\nMOO 441 13 8\r\nSUN 753 11 2\r\nNUT 819 10 4\r\n"
        "LIB 899 10 4\r\n"
        "This ephemeris has 3 ephemeris constants.\r\n"
        "\r\n"
        "DENUM   +4.050000000000000E+02      AU      +1.495978706910000E+08      \r\n"
        "EMRAT   +8.130056000000000E+01      \r\n";
    EXPECT_EQ(std::string(Constants()), noFile + expected);
    // A second call appends the report again; a call without a file replaces the whole text.
    EXPECT_EQ(std::string(Constants()), noFile + expected + expected);
    JPLopen("/nonexistent/qarn");
    EXPECT_STREQ(Constants(), jpl_test::kNoFile);
    EXPECT_STREQ(JPLtst(), jpl_test::kNoFile);
}

TEST(JplOpen, ConstantCountBlocksAndLibrationsInTheReport) {
    struct Case {
        const char* name;
        int constants;
        bool withLibrations;
        bool withPluto;
        const char* sizeLine;  // N
        int constantLineCount;
        const char* lastConstantLine;
    };
    const Case cases[] = {
        {"156 constants", 156, true, true, "Coeffs per block                   1018\r\n", 78,
         "C155    +2.325000000000000E+02      C156    +2.340000000000000E+02      \r\n"},
        {"155 constants", 155, true, true, "Coeffs per block                   1018\r\n", 78,
         "C155    +2.325000000000000E+02      \r\n"},
        {"no librations", 2, false, true, "Coeffs per block                    898\r\n", 1,
         "C001    +1.500000000000000E+00      C002    +3.000000000000000E+00      \r\n"},
        {"no Pluto", 202, true, false, "Coeffs per block                   1000\r\n", 101,
         "C201    +3.015000000000000E+02      C202    +3.030000000000000E+02      \r\n"},
    };
    TempFolder folder;
    int serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        File f;
        f.names.clear();
        f.values.clear();
        for (int k = 1; k <= c.constants; ++k) {
            char name[16];
            std::snprintf(name, sizeof name, "C%03d  ", k);
            f.names.push_back(name);
            f.values.push_back(1.5 * k);
        }
        f.countField = 400;
        if (!c.withLibrations) f.blocks[jpl_synthetic::kLibration] = {899, 0, 4};  // no coefficients
        if (!c.withPluto) {
            f.blocks[8] = {0, 0, 0};
            jpl_synthetic::pack(f);
        }
        const std::string path = folder / ("UNIX." + std::to_string(++serial));
        ASSERT_TRUE(jpl_synthetic::write(path, f));
        ASSERT_FALSE(jpl_test::openAfresh(path)) << qarn_error;
        const std::string report = Constants();
        const std::string own = report.substr(std::string(jpl_test::kNoFile).size());
        EXPECT_NE(own.find(c.sizeLine), std::string::npos) << own;
        EXPECT_NE(own.find("This ephemeris has " + std::to_string(c.constants) + " ephemeris constants."),
                  std::string::npos);
        const std::string lines = constantLines(own);
        EXPECT_EQ(countLines(lines), c.constantLineCount);
        EXPECT_EQ(lastLine(lines), c.lastConstantLine);
        EXPECT_EQ(own.find("LIB ") != std::string::npos, c.withLibrations);
        EXPECT_EQ(own.find("This ephemeris does not contain librations.\r\n") != std::string::npos,
                  !c.withLibrations);
        EXPECT_EQ(own.find("PLU ") != std::string::npos, c.withPluto);
    }
}

TEST(JplOpen, TheOpenPathIsNotReadAgain) {
    TempFolder folder;
    const std::string path = folder / "UNIX.syn";
    File f;
    ASSERT_TRUE(jpl_synthetic::write(path, f));
    ASSERT_FALSE(jpl_test::openAfresh(path));
    const std::string before = std::string(Constants()).substr(std::string(jpl_test::kNoFile).size());
    // A new header on disk goes unnoticed: the same path succeeds without reading the file.
    f.titles[0] = "Another title";
    f.firstJed = 2400000.5;
    ASSERT_TRUE(jpl_synthetic::write(path, f));
    qarn_error[0] = '\0';
    EXPECT_FALSE(JPLopen(path.c_str()));
    EXPECT_STREQ(qarn_error, "");
    EXPECT_EQ(std::string(Constants()), jpl_test::kNoFile + before + before);
}

TEST(JplOpen, ASecondFileReplacesTheFirstAndItsRecord) {
    TempFolder folder;
    File first, second;
    second.recordMark = 5.0e6;  // the same layout, other values in every record
    ASSERT_TRUE(jpl_synthetic::write(folder / "UNIX.one", first));
    ASSERT_TRUE(jpl_synthetic::write(folder / "UNIX.two", second));
    TimeVector t = {2451569.0, 0.25};  // record 1 of both files
    double a[6], b[6];
    ASSERT_FALSE(JPLopen((folder / "UNIX.one").c_str()));
    ASSERT_FALSE(JPLeph(t, 4, 12, a)) << qarn_error;
    ASSERT_FALSE(JPLopen((folder / "UNIX.two").c_str()));
    ASSERT_FALSE(JPLeph(t, 4, 12, b)) << qarn_error;
    const double au = second.au;
    EXPECT_NEAR(a[0], first.value(3, 0, 2451569.25) / au, 1e-14);
    EXPECT_NEAR(b[0], second.value(3, 0, 2451569.25) / au, 1e-14);
    EXPECT_NEAR(b[0] - a[0], 5.0e6 / au, 1e-13);
}

TEST(JplOpen, APathThatCannotBeOpenedLeavesNoFileOpen) {
    TempFolder folder;
    const std::string path = folder / "UNIX.syn";
    ASSERT_TRUE(jpl_synthetic::write(path, File()));
    ASSERT_FALSE(JPLopen(path.c_str()));
    TimeVector t = {2451545.0, 0.0};
    double out[6] = {7, 7, 7, 7, 7, 7};
    EXPECT_TRUE(JPLopen((folder / "missing").c_str()));
    EXPECT_STREQ(qarn_error, jpl_test::kOpenFailed);
    EXPECT_TRUE(JPLopen(nullptr));
    EXPECT_STREQ(qarn_error, jpl_test::kOpenFailed);
    // No file: no range, no report, output untouched.
    EXPECT_TRUE(JPLeph(t, 4, 11, out));
    EXPECT_STREQ(qarn_error, "JPLeph : Date out of range");
    EXPECT_EQ(out[0], 7.0);
    EXPECT_STREQ(Constants(), jpl_test::kNoFile);
    // The previous path is opened anew.
    EXPECT_FALSE(JPLopen(path.c_str()));
    EXPECT_FALSE(JPLeph(t, 4, 11, out));
}

// Headers that ask for more than the reader's tables hold, or that cannot place a date, are
// refused; the limits themselves are accepted.  After a refusal no file is open, and the same
// path is read again by the next open.
TEST(JplOpen, HeadersBeyondTheReadersLimitsAreRefused) {
    struct Case {
        const char* name;
        std::function<void(File&)> change;
        bool refused;
    };
    auto sequential = jpl_synthetic::pack;
    auto names = [](File& f, int count) {
        f.names.assign(count, "NAME  ");
        f.values.assign(count, 1.0);
    };
    const Case cases[] = {
        {"202 constant names", [&](File& f) { names(f, 202); }, false},
        {"203 constant names", [&](File& f) { names(f, 203); }, true},
        {"400 names, none blank", [&](File& f) { names(f, 400); }, true},
        {"15 coefficients in 8 sub-intervals", [&](File& f) { f.blocks[9] = {0, 15, 8}; sequential(f); }, false},
        {"16 coefficients", [](File& f) { f.blocks[0] = {3, 16, 4}; }, true},
        {"9 sub-intervals", [](File& f) { f.blocks[0] = {3, 14, 9}; }, true},
        {"no sub-interval", [](File& f) { f.blocks[3] = {309, 11, 0}; }, true},
        {"negative coefficients", [](File& f) { f.blocks[4] = {342, -8, 1}; }, true},
        {"first index 0 with coefficients", [](File& f) { f.blocks[5] = {0, 7, 1}; }, true},
        {"1100 doubles a record", [&](File& f) { f.blocks[12] = {0, 15, 4}; f.blocks[11] = {0, 12, 4};
                                                   f.blocks[8] = {0, 8, 1}; sequential(f); }, false},
        {"1102 doubles a record", [&](File& f) { f.blocks[12] = {0, 15, 4}; f.blocks[11] = {0, 7, 7};
                                                   f.blocks[8] = {0, 8, 1}; sequential(f); }, true},
        {"a block past the end of the record", [](File& f) { f.blocks[11] = {980, 10, 4}; }, true},
        {"a zero span", [](File& f) { f.span = 0.0; }, true},
        {"a negative span", [](File& f) { f.span = -32.0; }, true},
        {"a NaN span", [](File& f) { f.span = NAN; }, true},
        {"a file shorter than its header", [](File& f) { f.truncateTo = 2 * 8144 - 1; }, true},
        {"a file shorter than the header fields", [](File& f) { f.truncateTo = 2800; }, true},
        {"a title line cut short", [](File& f) { f.truncateTo = 200; }, true},
        {"an empty file", [](File& f) { f.truncateTo = 0; }, true},
        {"a header and no data record", [](File& f) { f.truncateTo = 2 * 8144; }, false},
    };
    TempFolder folder;
    const std::string path = folder / "UNIX.syn";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        File f;
        c.change(f);
        ASSERT_TRUE(jpl_synthetic::write(path, f));
        JPLopen("/nonexistent/qarn");
        qarn_error[0] = '\0';
        EXPECT_EQ(JPLopen(path.c_str()), c.refused);
        if (c.refused) {
            EXPECT_STREQ(qarn_error, jpl_test::kReadFailed);
            EXPECT_STREQ(Constants(), jpl_test::kNoFile);
            // The same path, now a sound file, is read anew.
            ASSERT_TRUE(jpl_synthetic::write(path, File()));
            EXPECT_FALSE(JPLopen(path.c_str())) << qarn_error;
            EXPECT_NE(std::string(Constants()).find("Blocks in file                        4\r\n"), std::string::npos);
        } else {
            EXPECT_STREQ(qarn_error, "");
            char sizeLine[64];
            std::snprintf(sizeLine, sizeof sizeLine, "Coeffs per block %22ld\r\n", f.recordDoubles());
            EXPECT_NE(std::string(Constants()).find(sizeLine), std::string::npos) << sizeLine;
        }
    }
}

}  // namespace
