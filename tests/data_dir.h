// Where the tests find the published data sets (the QARN_DATA_DIR CMake setting).
#ifndef QARN_TESTS_DATA_DIR_H
#define QARN_TESTS_DATA_DIR_H

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

inline bool dataFolderPresent() {
    struct stat info;
    return stat(QARN_DATA_DIR, &info) == 0 && S_ISDIR(info.st_mode);
}

inline std::string dataFile(const std::string& relative) { return std::string(QARN_DATA_DIR) + "/" + relative; }

// Skip when the data folder is absent altogether; a missing file inside it then fails the test.
#define REQUIRE_DATA_FOLDER()                                                                   \
    do {                                                                                        \
        if (!dataFolderPresent())                                                               \
            GTEST_SKIP() << "data folder " QARN_DATA_DIR " is absent: set QARN_DATA_DIR to the " \
                            "folder of the published data sets to run this test";               \
    } while (0)

#endif
