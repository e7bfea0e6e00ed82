// Where the tests find the published data sets (the QARN_DATA_DIR CMake setting).
#ifndef QARN_TESTS_DATA_DIR_H
#define QARN_TESTS_DATA_DIR_H

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

inline bool dataFolderPresent() {
    struct stat info;
    return stat(QARN_DATA_DIR, &info) == 0 && S_ISDIR(info.st_mode);
}

inline std::string dataFile(const std::string& relative) { return std::string(QARN_DATA_DIR) + "/" + relative; }

// The text of a gzip file of the data folder through `gzip -dc`, to be closed with pclose; null,
// with the reason in *why, when the file is missing or the pipe cannot be opened.
inline std::FILE* openGzipData(const std::string& path, std::string* why) {
    std::FILE* probe = std::fopen(path.c_str(), "rb");
    if (!probe) {
        *why = "missing " + path;
        return nullptr;
    }
    std::fclose(probe);
    std::FILE* pipe = popen(("gzip -dc '" + path + "'").c_str(), "r");
    if (!pipe) *why = "cannot run gzip -dc on " + path;
    return pipe;
}

// The rows of numbers of a plain-text data file, comment lines (#) and blank lines skipped; no
// rows for a file that cannot be read.
inline std::vector<std::vector<double>> readDataRows(const std::string& path) {
    std::vector<std::vector<double>> rows;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::vector<double> row;
        double v;
        while (words >> v) row.push_back(v);
        if (!row.empty()) rows.push_back(row);
    }
    return rows;
}

// Skip when the data folder is absent altogether; a missing file inside it then fails the test.
#define REQUIRE_DATA_FOLDER()                                                                   \
    do {                                                                                        \
        if (!dataFolderPresent())                                                               \
            GTEST_SKIP() << "data folder " QARN_DATA_DIR " is absent: set QARN_DATA_DIR to the " \
                            "folder of the published data sets to run this test";               \
    } while (0)

#endif
