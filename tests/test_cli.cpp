// The qarn command-line tool: results, help and the handling of malformed input.
#include <gtest/gtest.h>

#include <string>

#include "cli_runner.h"

namespace {

TEST(Cli, CommandsPrintResultsWithUnits) {
    const std::vector<CliCase> cases = {
        {"deltat 2456658.5 2312752.5", "JD 2456658.500000  Delta T = 73.0000 s\nJD 2312752.500000  Delta T = 124.0000 s\n"},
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

}  // namespace
