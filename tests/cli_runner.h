// Runs the built qarn tool as a shell would and captures what it prints.
#ifndef QARN_TESTS_CLI_RUNNER_H
#define QARN_TESTS_CLI_RUNNER_H

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct CliRun {
    int status;  // exit status, -1 when the tool did not exit normally
    std::string out, err;
};

// `arguments` are appended to the tool's path as shell words.  Tests may run in parallel
// processes, so the capture files are named after this process; they are removed afterwards.
inline CliRun runQarn(const std::string& arguments) {
    const std::string stem = ::testing::TempDir() + "qarn_cli_" + std::to_string(getpid());
    const std::string outPath = stem + ".out", errPath = stem + ".err";
    const std::string command =
        std::string(QARN_CLI_PATH) + " " + arguments + " >" + outPath + " 2>" + errPath + " </dev/null";
    const int raw = std::system(command.c_str());
    CliRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::stringstream out, err;
    out << std::ifstream(outPath).rdbuf();
    err << std::ifstream(errPath).rdbuf();
    run.out = out.str();
    run.err = err.str();
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    return run;
}

// How many times `part` stands in `text`.
inline size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Every numeric value of a JSON member "key", in the order printed.
inline std::vector<double> jsonValues(const std::string& json, const std::string& key) {
    std::vector<double> values;
    const std::string label = "\"" + key + "\": ";
    for (size_t at = json.find(label); at != std::string::npos; at = json.find(label, at + 1)) {
        const char* begin = json.c_str() + at + label.size();
        char* end = nullptr;
        const double value = std::strtod(begin, &end);
        if (end != begin) values.push_back(value);
    }
    return values;
}

#endif
