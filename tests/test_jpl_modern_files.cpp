// JPL files in the layout of JPL's current exports, made from the DE405 excerpt of the data folder
// by jpl_convert.h: little- and big-endian, 572 constants (the names past the 400th after the
// libration triple), the Euler-angle rate and TT - TDB blocks that JPLeph counts in a record but
// never evaluates, and a sparse file whose data lie past 2 GiB.  On each, JPLeph must give the
// states it gives on the original, bit for bit; Project Pluto's JPL reader, reading the same
// file, must agree to rounding; JPL's DE405 test file must pass; Constants must list every
// constant.
#include <gtest/gtest.h>
#include <pluto/jpleph.h>
#include <sys/stat.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "data_dir.h"
#include "jpl_convert.h"
#include "jpl_test_support.h"
#include "qarn.h"
#include "qarn_c.h"

namespace {

using jpl_test::TempFolder;

// The DE405 excerpt: 469 records of 32 days.
const double kFirstJed = 2444208.5, kLastJed = 2459216.5, kSpan = 32.0;
const int kRecords = 469;
const int kConstants = 572;
// Project Pluto's reader takes the two extra triples only from files titled DE430 or later.
const char kPlutoTitle[] = "JPL Planetary Ephemeris DE430/LE430";

std::string originalFile() { return dataFile("jpl/UNIX.405"); }
std::string testFile() { return dataFile("jpl/TESTPO.405"); }

struct Query {
    double t0, t1;
    int target, centre;
};

// Targets 1..13 against the Earth, the Moon, the Sun, the barycentre and the Earth-Moon
// barycentre (the lunar pairs among them), then the nutations and the librations.
void addTargets(std::vector<Query>& queries, double t0, double t1) {
    for (int target = 1; target <= 13; ++target)
        for (int centre : {3, 10, 11, 12, 13}) queries.push_back({t0, t1, target, centre});
    queries.push_back({t0, t1, 14, 0});
    queries.push_back({t0, t1, 15, 0});
}

// Every record's start given three ways (the record before at its end, but for the first; the
// record at its start), a date inside every record at a different place, and the last JED.
std::vector<Query> stateQueries() {
    std::vector<Query> queries;
    for (int r = 0; r < kRecords; ++r) {
        const double start = kFirstJed + kSpan * r;
        addTargets(queries, start, 0.0);
        addTargets(queries, start - 0.5, 0.5);
        addTargets(queries, start + 0.5, -0.5);
        const double fraction = r * 0.6180339887498949 - std::floor(r * 0.6180339887498949);
        addTargets(queries, start + 1.0 + (r * 7) % 30, fraction);
    }
    addTargets(queries, kLastJed, 0.0);
    addTargets(queries, kLastJed - 1.0, 1.0);
    return queries;
}

// The lines of TESTPO.405 inside the excerpt, split as the self-test splits them.
std::vector<Query> testFileQueries() {
    std::vector<Query> queries;
    std::ifstream in(testFile());
    std::string line;
    for (int row = 0; std::getline(in, line);) {
        if (++row <= 6 || line.size() < 40) continue;
        const double jed = std::stod(line.substr(16, 9));
        const int target = std::stoi(line.substr(25, 3)), centre = std::stoi(line.substr(28, 3));
        if (jed >= kFirstJed && jed <= kLastJed)
            queries.push_back({std::trunc(jed), std::fmod(jed, 1.0), target, centre == 0 ? 11 : centre});
    }
    return queries;
}

struct Reference {
    std::vector<Query> states, testLines;
    std::vector<std::array<double, 6>> stateValues, testLineValues;
    std::string selfTest;   // the self-test's report on the original
    std::string constants;  // its Constants report
    std::string error;
};

bool evaluate(const std::vector<Query>& queries, std::vector<std::array<double, 6>>& values, std::string& error) {
    values.assign(queries.size(), std::array<double, 6>{});
    for (size_t k = 0; k < queries.size(); ++k) {
        TimeVector t = {queries[k].t0, queries[k].t1};
        if (JPLeph(t, queries[k].target, queries[k].centre, values[k].data())) {
            error = "JPLeph on the original failed at " + std::to_string(t[0]) + ": " + qarn_error;
            return false;
        }
    }
    return true;
}

// The self-test's report against the test file at testPath (some 40 kB for DE405's 494 lines).
std::string selfTestReport(const std::string& testPath) {
    std::string text(1 << 20, '\0');
    size_t needed = 0;
    if (qarn_jpl_test(testPath.c_str(), &text[0], text.size(), &needed) != QARN_OK)
        return std::string("qarn_jpl_test failed: ") + qarn_last_error();
    text.resize(needed - 1);
    return text;
}

// The original's states and self-test report, made once.
const Reference& reference() {
    static const Reference ref = [] {
        Reference r;
        r.states = stateQueries();
        r.testLines = testFileQueries();
        if (r.testLines.empty()) r.error = "no line of " + testFile() + " inside the excerpt";
        if (jpl_test::openAfresh(originalFile())) r.error = originalFile() + ": " + qarn_error;
        if (r.error.empty() && evaluate(r.states, r.stateValues, r.error) &&
            evaluate(r.testLines, r.testLineValues, r.error)) {
            r.constants = Constants();
            r.selfTest = selfTestReport(testFile());
        }
        return r;
    }();
    return ref;
}

// Query k of `queries` against its value on the original: bit for bit, and the first few that
// differ described.  Queries that `skip` names are left out.  Returns the number compared.
template <typename Skip>
long expectOriginalBits(const std::vector<Query>& queries, const std::vector<std::array<double, 6>>& values, Skip skip,
                        const std::string& label) {
    long compared = 0, differing = 0, failed = 0;
    std::string described;
    for (size_t k = 0; k < queries.size(); ++k) {
        const Query& q = queries[k];
        if (skip(q)) continue;
        TimeVector t = {q.t0, q.t1};
        double state[6];
        std::string problem;
        if (JPLeph(t, q.target, q.centre, state)) {
            ++failed;
            problem = std::string("failed: ") + qarn_error;
        } else if (std::memcmp(state, values[k].data(), sizeof state) != 0) {
            ++differing;
            char text[200];
            std::snprintf(text, sizeof text, "%.17g vs %.17g", state[0], values[k][0]);
            problem = text;
        }
        ++compared;
        if (!problem.empty() && failed + differing <= 5)
            described += "\n  (" + std::to_string(q.t0) + ", " + std::to_string(q.t1) + ") target " +
                         std::to_string(q.target) + " centre " + std::to_string(q.centre) + ": " + problem;
    }
    EXPECT_EQ(failed + differing, 0) << label << ": " << failed << " failed and " << differing << " of " << compared
                                     << " differ from the original" << described;
    return compared;
}

double vectorSize(const double* v, int n) {
    double sum = 0.0;
    for (int i = 0; i < n; ++i) sum += v[i] * v[i];
    return std::sqrt(sum);
}

// Project Pluto's reader on `path` against JPLeph on the open file, at dates inside every record
// that are whole 1024ths of a day (so that both readers find the same record and the same time in
// it, however far back the file starts) and at the last JED.  Returns the largest difference,
// relative to the size of the position, velocity, angle or rate vector it belongs to (below).
double largestPlutoDifference(const std::string& path, long& compared) {
    void* pluto = jpl_init_ephemeris(path.c_str(), nullptr, nullptr);
    EXPECT_NE(pluto, nullptr) << "jpl_init_ephemeris(" << path << "): " << jpl_init_error_code();
    if (pluto == nullptr) return INFINITY;
    std::vector<double> dates;
    for (int r = 0; r < kRecords; ++r) dates.push_back(kFirstJed + kSpan * r + ((r * 7919) % 32767 + 1) / 1024.0);
    dates.push_back(kLastJed);
    double largest = 0.0;
    compared = 0;
    for (double jd : dates) {
        std::vector<Query> queries;
        addTargets(queries, jd, 0.0);
        for (const Query& q : queries) {
            if (q.target == q.centre) continue;
            TimeVector t = {jd, 0.0};
            double ours[6], theirs[6];
            // Pluto's centre of the nutations and librations is 0 as well.
            if (JPLeph(t, q.target, q.centre, ours) || jpl_pleph(pluto, jd, q.target, q.centre, theirs, 1) != 0) {
                ADD_FAILURE() << "JD " << jd << " target " << q.target << " centre " << q.centre << ": " << qarn_error;
                jpl_close_ephemeris(pluto);
                return INFINITY;
            }
            // Each difference against the size of its vector (the position, the velocity, the
            // angles, their rates).  The Earth-Moon barycentre against the Earth or the Moon is
            // the exception: Pluto forms it as the difference of two barycentric states some
            // 1 AU long, where JPLeph takes it from the geocentric Moon, so it is measured
            // against the barycentric state's size.
            const int group = q.target == 14 ? 2 : 3;  // nutations: two angles and their rates
            double size[2] = {0.0, 0.0};
            for (int g = 0; g < 2; ++g) size[g] = vectorSize(ours + g * group, group);
            const bool lunar = q.target == 3 || q.target == 10 || q.centre == 3 || q.centre == 10;
            if (lunar && (q.target == 13 || q.centre == 13)) {
                double barycentric[6];
                JPLeph(t, 13, 12, barycentric);
                for (int g = 0; g < 2; ++g) size[g] = vectorSize(barycentric + 3 * g, 3);
            }
            for (int g = 0; g < 2; ++g)
                for (int i = 0; i < group; ++i) {
                    const double d = std::fabs(ours[g * group + i] - theirs[g * group + i]) / size[g];
                    if (d > largest) largest = d;
                }
            ++compared;
        }
    }
    jpl_close_ephemeris(pluto);
    return largest;
}

using jpl_test::TestSummary;
using jpl_test::summarise;

// The number that ends the report line starting with `label` (-1 when there is none).
long long reportNumber(const std::string& report, const std::string& label) {
    const size_t at = report.find("\r\n" + label);
    return at == std::string::npos ? -1 : std::strtoll(report.c_str() + at + 2 + label.size(), nullptr, 10);
}

// The files under test, each made once in a folder removed at the end.
struct Case {
    const char* name;
    bool bigEndian, extraBlocks;
    int recordDoubles;
};
const Case kCases[] = {
    {"LittleEndian", false, false, 1018},
    {"LittleEndianExtraBlocks", false, true, 1242},
    {"BigEndianExtraBlocks", true, true, 1242},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

jpl_convert::Options optionsOf(const Case& c) {
    jpl_convert::Options o;
    o.bigEndian = c.bigEndian;
    o.constants = kConstants;
    o.extraBlocks = c.extraBlocks;
    return o;
}

// The converted file of a case; for Pluto the same with a DE430 title where it has extra blocks.
std::string convertedFile(const Case& c, bool forPluto = false) {
    static TempFolder folder;
    static std::map<std::string, std::string> made;
    forPluto = forPluto && c.extraBlocks;
    const std::string name = std::string(c.name) + (forPluto ? "-de430-title" : "") + ".bin";
    auto found = made.find(name);
    if (found != made.end()) return found->second;
    jpl_convert::Options options = optionsOf(c);
    if (forPluto) options.firstTitle = kPlutoTitle;
    std::string why;
    if (!jpl_convert::convert(originalFile(), folder / name, options, &why)) {
        ADD_FAILURE() << "converting " << originalFile() << ": " << why;
        return "";
    }
    return made[name] = folder / name;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class JplModernFile : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        REQUIRE_DATA_FOLDER();
        ASSERT_EQ(reference().error, "");
        file = convertedFile(GetParam());
        ASSERT_NE(file, "");
    }
    std::string file;
};

TEST_P(JplModernFile, StatesAreTheOriginalsBitForBit) {
    ASSERT_FALSE(JPLopen(file.c_str())) << qarn_error;
    const Reference& ref = reference();
    const long compared = expectOriginalBits(
        ref.states, ref.stateValues, [](const Query&) { return false; }, GetParam().name);
    EXPECT_EQ(compared, long(ref.states.size()));
    std::printf("%s: %ld states identical to the original's\n", GetParam().name, compared);
}

TEST_P(JplModernFile, ProjectPlutosReaderAgrees) {
    // Both readers on the same bytes: for the files with extra blocks, a copy titled DE430.
    const std::string path = convertedFile(GetParam(), true);
    ASSERT_NE(path, "");
    ASSERT_FALSE(JPLopen(path.c_str())) << qarn_error;
    long compared = 0;
    const double largest = largestPlutoDifference(path, compared);
    // The readers sum the Chebyshev series in different orders and take the rates from
    // different polynomials: a few units of the last place, of the barycentric states where a
    // difference of two comes out shorter (2.1e-15 for Venus from the Moon, measured).
    EXPECT_LE(largest, 4e-15);
    EXPECT_GT(compared, 29000);
    std::printf("%s: Project Pluto's reader within %.3g (relative) over %ld states\n", GetParam().name, largest,
                compared);
}

TEST_P(JplModernFile, PassesJplsTestFile) {
    ASSERT_FALSE(JPLopen(file.c_str())) << qarn_error;
    const std::string report = selfTestReport(testFile());
    const TestSummary s = summarise(report);
    EXPECT_EQ(s.lines, 494);
    EXPECT_EQ(s.warnings, 0);
    EXPECT_LT(s.largest, 1e-12);
    // The same states, so the same report as on the original, line for line.
    EXPECT_EQ(report, reference().selfTest);
    std::printf("%s: TESTPO.405 %d lines, largest |residual| %.3e, %d warnings\n", GetParam().name, s.lines, s.largest,
                s.warnings);
}

// Every constant in the report, as Project Pluto's reader reads them from the same file: the
// original's 156, then the made-up ones, names past the 400th included.
TEST_P(JplModernFile, ConstantsListsEveryNameAndValue) {
    const Case& c = GetParam();
    void* pluto = jpl_init_ephemeris(convertedFile(c, true).c_str(), nullptr, nullptr);
    ASSERT_NE(pluto, nullptr) << jpl_init_error_code();
    void* original = jpl_init_ephemeris(originalFile().c_str(), nullptr, nullptr);
    ASSERT_NE(original, nullptr) << jpl_init_error_code();
    EXPECT_EQ(jpl_get_long(pluto, JPL_EPHEM_N_CONSTANTS), kConstants);
    EXPECT_EQ(jpl_get_long(pluto, JPL_EPHEM_KERNEL_NCOEFF), c.recordDoubles);
    std::string expected;
    for (int k = 0; k < kConstants; ++k) {
        char name[16] = {}, line[64];
        const double value = jpl_get_constant(k, pluto, name);
        if (k < 156) {
            char originalName[16] = {};
            const double originalValue = jpl_get_constant(k, original, originalName);
            EXPECT_STREQ(name, originalName) << k;
            EXPECT_EQ(value, originalValue) << name;
        } else {
            EXPECT_EQ(name, jpl_convert::extraName(k + 1)) << k;
            EXPECT_EQ(value, jpl_convert::extraValue(k + 1)) << name;
        }
        std::snprintf(line, sizeof line, "%6s  %+16.15E      ", name, value);
        expected += line;
        if (k % 2 == 1) expected += "\r\n";
    }
    jpl_close_ephemeris(pluto);
    jpl_close_ephemeris(original);

    ASSERT_FALSE(jpl_test::openAfresh(file)) << qarn_error;
    const std::string report = Constants();
    const std::string count = "This ephemeris has 572 ephemeris constants.\r\n\r\n";
    ASSERT_NE(report.find(count), std::string::npos) << report.substr(0, 2000);
    EXPECT_EQ(report.substr(report.find(count) + count.size()), expected);
    const std::string extraTriples = c.extraBlocks
                                         ? "RPT 1019 10 4 (rates of the lunar Euler angles, not evaluated)\r\n"
                                           "TPT 1139 13 8 (TT-TDB, not evaluated)\r\n"
                                         : "";
    // The titles, the dates and the span as on the original; the sizes of this layout.
    const std::string& before = reference().constants;
    const size_t sizes = before.find("Length of file");
    EXPECT_EQ(report.substr(0, sizes), before.substr(0, sizes));
    EXPECT_EQ(reportNumber(report, "Length of file"), 2 * 8LL * c.recordDoubles + 469 * 8LL * c.recordDoubles);
    EXPECT_EQ(reportNumber(report, "Coeffs per block"), c.recordDoubles);
    EXPECT_EQ(reportNumber(report, "Blocks in file"), 469);
    const std::string blocks = "NUT 819 10 4\r\nLIB 899 10 4\r\n" + extraTriples + "This ephemeris has 572";
    EXPECT_NE(report.find(blocks), std::string::npos) << "missing: " << blocks;
}

INSTANTIATE_TEST_SUITE_P(Converted, JplModernFile, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Removes a file when the test ends, however it ends.
struct RemoveAtEnd {
    std::string path;
    ~RemoveAtEnd() { std::remove(path.c_str()); }
};

// A little-endian file of 572 constants with the extra blocks whose real records lie past 2 GiB,
// after some 216 000 empty records that are holes of a sparse file.
TEST(JplModernFiles, SparseFilePastTwoGiB) {
    REQUIRE_DATA_FOLDER();
    const Reference& ref = reference();
    ASSERT_EQ(ref.error, "");
    TempFolder folder;
    ASSERT_NE(folder.path, "");
    const std::string path = folder / "past-2gib.bin";
    RemoveAtEnd removal{path};
    jpl_convert::Options options = optionsOf(kCases[1]);
    options.pastTwoGiB = true;
    options.firstTitle = kPlutoTitle;  // Pluto reads the same file
    jpl_convert::Written written;
    std::string why;
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(jpl_convert::convert(originalFile(), path, options, &why, &written)) << why;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    const long long allocated = 512LL * info.st_blocks;
    if (allocated > 256LL << 20)
        GTEST_SKIP() << "the file system of " << folder.path << " keeps no sparse files (" << allocated
                     << " bytes allocated for " << info.st_size << "): the file past 2 GiB is not tested";
    ASSERT_EQ(info.st_size, written.fileBytes);
    ASSERT_GT(written.recordBytes * (written.leadingRecords + 2), 1LL << 31) << "the real data start past 2 GiB";
    std::printf(
        "past 2 GiB: %lld bytes, %lld allocated, %lld empty records before the 469 real ones, first JED "
        "%.1f, written in %.3f s\n",
        static_cast<long long>(info.st_size), allocated, static_cast<long long>(written.leadingRecords),
        written.firstJed, seconds);

    ASSERT_FALSE(jpl_test::openAfresh(path)) << qarn_error;
    const std::string report = Constants();
    EXPECT_EQ(reportNumber(report, "Length of file"), info.st_size) << report.substr(0, 1200);
    EXPECT_EQ(reportNumber(report, "Blocks in file"), written.leadingRecords + kRecords);

    // The first real JED, given with t[0] - 0.5 before it, ends the last empty record: the reader
    // chooses records by t[0] - 0.5, as JPL's does, and there the holes answer zeros.
    const auto beforeTheData = [](const Query& q) { return q.t0 - 0.5 < kFirstJed; };
    const long states = expectOriginalBits(ref.states, ref.stateValues, beforeTheData, "past 2 GiB");
    // JPL's test lines before 1980 fall into the empty records: those inside the real ones, as
    // the self-test computes them.
    const long lines = expectOriginalBits(ref.testLines, ref.testLineValues, beforeTheData, "past 2 GiB, TESTPO");
    EXPECT_EQ(lines, 493);  // the 494 inside the excerpt but the first JED's
    long compared = 0;
    const double largest = largestPlutoDifference(path, compared);
    EXPECT_LE(largest, 4e-15);
    std::printf(
        "past 2 GiB: %ld states and %ld TESTPO dates identical to the original's; Project Pluto's reader "
        "within %.3g over %ld states\n",
        states, lines, largest, compared);
}

// The tool writes what the converter writes; asked for the old layout in big-endian order with
// the original's 156 constants, it gives back UNIX.405 byte for byte.
TEST(JplConvert, ToolWritesTheConvertersFiles) {
    REQUIRE_DATA_FOLDER();
    TempFolder folder;
    const std::string tool = QARN_JPL_CONVERT_PATH;
    ASSERT_EQ(std::system((tool + " " + originalFile() + " " + (folder / "same.405") +
                           " --big-endian --constants 156 > /dev/null")
                              .c_str()),
              0);
    const std::string original = readAll(originalFile());
    ASSERT_EQ(original.size(), 3835824u);
    EXPECT_TRUE(readAll(folder / "same.405") == original) << "the big-endian 156-constant file is not UNIX.405";

    ASSERT_EQ(std::system(
                  (tool + " " + originalFile() + " " + (folder / "tool.bin") + " --extra-blocks > /dev/null").c_str()),
              0);
    std::string why;
    ASSERT_TRUE(jpl_convert::convert(originalFile(), folder / "header.bin", optionsOf(kCases[1]), &why)) << why;
    EXPECT_TRUE(readAll(folder / "tool.bin") == readAll(folder / "header.bin"));
}

TEST(JplConvert, RefusesWhatItCannotConvert) {
    REQUIRE_DATA_FOLDER();
    TempFolder folder;
    const std::string original = readAll(originalFile());
    std::ofstream(folder / "cut.405", std::ios::binary) << original.substr(0, 3 * 8144 + 100);
    std::string why;
    ASSERT_TRUE(jpl_convert::convert(originalFile(), folder / "modern.bin", jpl_convert::Options(), &why)) << why;
    struct Refusal {
        std::string source;
        int constants;
    };
    const Refusal refusals[] = {
        {folder / "missing.405", 572},  // no such file
        {folder / "cut.405", 572},      // a record cut short
        {folder / "modern.bin", 572},   // already more than 400 constants
        {originalFile(), 155},          // fewer constants than the source's
        {originalFile(), 1001},         // more than the layout's 1000
    };
    for (const Refusal& r : refusals) {
        jpl_convert::Options options;
        options.constants = r.constants;
        why.clear();
        EXPECT_FALSE(jpl_convert::convert(r.source, folder / "out.bin", options, &why)) << r.source;
        EXPECT_NE(why, "") << r.source;
        struct stat info;
        EXPECT_NE(stat((folder / "out.bin").c_str(), &info), 0) << r.source << ": no file written";
    }
}

}  // namespace
