// Shared helpers of the JPL reader's tests: temporary folders, the DE405 pair copied out of the
// data folder, and the reader's messages.
#ifndef QARN_TESTS_JPL_TEST_SUPPORT_H
#define QARN_TESTS_JPL_TEST_SUPPORT_H

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <vector>
#include <string>

#include "qarn.h"

namespace jpl_test {

// A fresh folder under gtest's temporary folder, removed with everything in it at the end.
struct TempFolder {
    std::string path;
    TempFolder() {
        std::string pattern = ::testing::TempDir() + "qarn_jpl_XXXXXX";
        if (mkdtemp(&pattern[0]) != nullptr) path = pattern + "/";
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    std::string operator/(const std::string& name) const { return path + name; }
};

// Copy UNIX.405 and TESTPO.405 from the data folder into `folder`; the copies are writable, and
// the data folder itself is only read.
inline bool copyDe405Pair(const std::string& dataFolder, const TempFolder& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    for (const char* name : {"UNIX.405", "TESTPO.405"}) {
        const fs::path target = folder / name;
        fs::copy_file(fs::path(dataFolder) / "jpl" / name, target, fs::copy_options::overwrite_existing, error);
        if (error) return false;
        fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, error);
    }
    return true;
}

// Open `path` with the report text cut down to the no-file line (Constants without an open
// file replaces the whole text), so that the next report holds only this file's lines.
inline bool openAfresh(const std::string& path) {
    JPLopen("");
    Constants();
    return JPLopen(path.c_str());
}

// The self-test's report: the lines after its column titles, the warnings, the largest residual
// and the lines of each target.
struct TestSummary {
    int lines = 0, warnings = 0;
    double largest = 0.0;
    std::vector<int> targets = std::vector<int>(16, 0);
};

inline TestSummary summarise(const std::string& report) {
    TestSummary s;
    std::istringstream in(report);
    std::string line;
    bool inTable = false;
    while (std::getline(in, line)) {
        if (line.compare(0, 6, "---JED") == 0) {
            inTable = true;
            continue;
        }
        if (!inTable) continue;
        if (line.find("WARNING") != std::string::npos) {
            ++s.warnings;
            continue;
        }
        double jed, expected, computed, residual;
        int target, centre, coordinate;
        if (std::sscanf(line.c_str(), "%lf %d %d %d %lf %lf %lf", &jed, &target, &centre, &coordinate, &expected,
                        &computed, &residual) == 7) {
            ++s.lines;
            s.largest = std::fmax(s.largest, std::fabs(residual));
            if (target >= 1 && target <= 15) ++s.targets[target];
        }
    }
    return s;
}

const char kOpenFailed[] = "JPLopen: Error opening binary data file\n";
const char kReadFailed[] = "EPHOPN: Error reading binary data file\n";
const char kNoFile[] = "no UNIX file open\r\n";

}  // namespace jpl_test

#endif
