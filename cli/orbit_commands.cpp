// Subcommands of the two-body and Delta T functions.
#include <cstdio>
#include <limits>

#include "cli.h"
#include "qarn.h"

namespace qarn_cli {
namespace {

const std::vector<std::string> kStateNames = {"x", "y", "z", "vx", "vy", "vz"};
const std::vector<std::string> kElementNames = {"a", "e", "i", "node", "peri", "M"};

void printState(const double* s) {
    const char* units[6] = {"length", "length", "length", "length/time", "length/time", "length/time"};
    for (int k = 0; k < 6; ++k) std::printf("%-3s %24.16e  %s\n", kStateNames[k].c_str(), s[k], units[k]);
}

int runDeltaT(int argc, char** argv) {
    const Arguments args = parseArguments(argc, argv, {}, {});
    if (args.operands.empty()) throw UsageError("expected at least one Julian date");
    // The dates are UT, newDT's argument: read as given, never converted.
    std::vector<Date> dates;
    for (const std::string& word : args.operands) dates.push_back(parseDate(word, ""));
    for (const Date& date : dates) {
        const std::string given = date.form == Date::Number ? "" : " (" + date.text + ")";
        std::printf("JD %s UT%s  Delta T = %.4f s\n", jdText(date.jd()).c_str(), given.c_str(), newDT(date.jd()));
    }
    return 0;
}

int runElements(int argc, char** argv) {
    const Arguments args = parseArguments(argc, argv, {"--mu"}, {});
    const double mu = args.number("--mu");
    const std::vector<double> state = numericOperands(args, kStateNames);
    double el[8];
    for (double& v : el) v = 0.0;
    Classel(state.data(), el, mu);
    const bool elliptic = el[1] < 1.0;
    std::printf("a    %24.16e  semi-major axis (length; negative for a hyperbola)\n", el[0]);
    std::printf("e    %24.16e  eccentricity\n", el[1]);
    std::printf("i    %24.16e  inclination (rad)\n", el[2]);
    std::printf("node %24.16e  longitude of the ascending node (rad)\n", el[3]);
    std::printf("peri %24.16e  argument of pericentre (rad)\n", el[4]);
    std::printf("M    %24.16e  mean anomaly (rad)\n", el[5]);
    std::printf("n    %24.16e  mean motion (rad/time)\n", el[6]);
    if (elliptic) std::printf("u    %24.16e  argument of latitude (rad)\n", el[7]);
    return 0;
}

int runState(int argc, char** argv) {
    const Arguments args = parseArguments(argc, argv, {"--mu"}, {});
    const double mu = args.number("--mu");
    const std::vector<double> el = numericOperands(args, kElementNames);
    double state[6];
    Posvel(el.data(), state, mu);
    printState(state);
    return 0;
}

int runPropagate(int argc, char** argv) {
    const Arguments args = parseArguments(argc, argv, {"--mu", "--from", "--to"}, {});
    const double mu = args.number("--mu");
    const double t0 = args.number("--from");
    const double t = args.number("--to");
    const std::vector<double> state0 = numericOperands(args, kStateNames);
    // NaN marks an output that UniVar did not write.
    double state[6];
    for (double& v : state) v = std::numeric_limits<double>::quiet_NaN();
    UniVar(t, t0, mu, state0.data(), state);
    if (state[0] != state[0] && state0[0] == state0[0]) {
        std::string message = qarn_errors[1];
        for (char& c : message)
            if (c == '\n') c = ' ';
        throw LibraryFailure(message);
    }
    printState(state);
    return 0;
}

}  // namespace

extern const Command orbitCommands[] = {
    {"deltat", "Delta T = TT - UT for dates in UT",
     "usage: qarn deltat JD...\n"
     "Prints Delta T = TT - UT in seconds for each date, in UT: interpolated in the table of\n"
     "observed and predicted values 1620..2014, quadratic formulas before 1620, 73.0 s after\n"
     "2014 January 1.  The commands' --ut adds this Delta T to a UT date to reach TT.\n"
     "Dates (JD), all UT here: a Julian date (2460371.5), a calendar date 2024-03-01 or\n"
     "2024-03-01T12:30[:15.5] (Gregorian from 1582-10-15, Julian before; year 0 is 1 BC), an\n"
     "epoch J2000 or B1950 (its Julian date), or MJD60370.5.  'qarn --help' gives every form.\n",
     runDeltaT},
    {"elements", "orbital elements of a two-body state",
     "usage: qarn elements --mu MU x y z vx vy vz\n"
     "Prints the osculating elements of the state (position in a length unit, velocity in that\n"
     "unit per time unit) about a body of gravitational parameter MU (length^3/time^2; for the\n"
     "Sun in AU and days, 2.959122082855911e-4).  Angles are in radians.\n",
     runElements},
    {"state", "two-body state from orbital elements",
     "usage: qarn state --mu MU a e i node peri M\n"
     "Prints the state (x, y, z, vx, vy, vz) of the orbit with semi-major axis a (length; negative\n"
     "with e > 1 for a hyperbola), eccentricity e, inclination i, longitude of the ascending node,\n"
     "argument of pericentre and mean anomaly M (radians), about a body of gravitational\n"
     "parameter MU (length^3/time^2).\n",
     runState},
    {"propagate", "carry a two-body state from one time to another",
     "usage: qarn propagate --mu MU --from T0 --to T x y z vx vy vz\n"
     "Propagates the state given at time T0 to time T on the two-body orbit about a body of\n"
     "gravitational parameter MU (length^3/time^2), with universal variables (ellipses,\n"
     "parabolas and hyperbolas alike).  Times, lengths and MU must use the same units.\n",
     runPropagate},
};
extern const int orbitCommandCount = sizeof orbitCommands / sizeof orbitCommands[0];

}  // namespace qarn_cli
