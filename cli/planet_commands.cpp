// Subcommands of the analytical theories of the Sun, the planets, Pluto and the minor planets.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "cli.h"
#include "qarn.h"

namespace qarn_cli {
namespace {

struct BodyName {
    int code;
    const char* name;
    const char* title;
    const char* frame;  // centre and frame of the state Planet returns
};

const char* const kHeliocentricFk5 = "heliocentric, FK5 J2000 equator";
const char* const kHeliocentricJ2000 = "heliocentric, mean equator and equinox of J2000";

const BodyName kBodyNames[] = {
    {0, "origin", "the Sun as origin", "heliocentric (all zero)"},
    {1, "sun", "Sun", "barycentre of the solar system, FK5 J2000 equator"},
    {100, "mercury", "Mercury", kHeliocentricFk5},
    {200, "venus", "Venus", kHeliocentricFk5},
    {300, "earth", "Earth", kHeliocentricFk5},
    {301, "moon", "Moon", "geocentric, FK5 J2000 equator"},
    {302, "emb", "Earth-Moon barycentre", kHeliocentricFk5},
    {400, "mars", "Mars", kHeliocentricFk5},
    {500, "jupiter", "Jupiter", kHeliocentricFk5},
    {600, "saturn", "Saturn", kHeliocentricFk5},
    {700, "uranus", "Uranus", kHeliocentricFk5},
    {800, "neptune", "Neptune", kHeliocentricFk5},
    {900, "pluto", "Pluto", kHeliocentricJ2000},
    {1000, "ceres", "Ceres", kHeliocentricJ2000},
    {1100, "pallas", "Pallas", kHeliocentricJ2000},
    {1200, "juno", "Juno", kHeliocentricJ2000},
    {1300, "vesta", "Vesta", kHeliocentricJ2000},
};

// Rows that one range may ask for: far more than any use needs, few enough to print at once.
const long kMaxRows = 1000000;

const char* const kComponents[6] = {"x", "y", "z", "vx", "vy", "vz"};

const char* knownNames() {
    static std::string list;
    if (list.empty())
        for (const BodyName& b : kBodyNames) list += std::string(list.empty() ? "" : ", ") + b.name;
    return list.c_str();
}

// A body given as a name (any case) or an integer code.  An integer that names no body here
// is passed on: Planet decides whether it selects anything.
BodyName parseBody(const std::string& word) {
    std::string lower;
    for (char c : word) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "earth-moon") lower = "emb";
    for (const BodyName& b : kBodyNames)
        if (lower == b.name) return b;
    char* end = nullptr;
    const long code = std::strtol(word.c_str(), &end, 10);
    if (!word.empty() && *end == '\0' && code >= std::numeric_limits<int>::min() &&
        code <= std::numeric_limits<int>::max()) {
        for (const BodyName& b : kBodyNames)
            if (b.code == code) return b;
        return BodyName{static_cast<int>(code), "", "", ""};
    }
    throw UsageError("unknown body '" + word + "' (a body code or one of: " + knownNames() + ")");
}

struct Row {
    double jd;
    double state[6];
};

// The state of a body at t[0] + t[1], or the reason why there is none.
Row computeRow(const BodyName& body, double t0, double t1) {
    TimeVector t = {t0, t1};
    Row row;
    row.jd = t0 + t1;
    // NaN marks what Planet did not write: a code that selects nothing leaves it all.
    for (double& v : row.state) v = std::numeric_limits<double>::quiet_NaN();
    if (Planet(t, body.code, row.state)) throw LibraryFailure(std::string(qarn_error) + " (JD " + jdText(row.jd) + ")");
    bool written = false;
    for (double v : row.state) written = written || !std::isnan(v);
    if (!written) {
        // All NaN: either nothing was written or the theory gave NaN; ask again over zeros.
        double probe[6] = {0, 0, 0, 0, 0, 0};
        Planet(t, body.code, probe);
        for (double v : probe) written = written || v != 0.0;
    }
    if (!written)
        throw UsageError("body " + std::to_string(body.code) +
                         (body.name[0] ? std::string(" (") + body.name + ")" : std::string()) +
                         " selects no theory in this library");
    requireFinite(row.state, 6, row.jd);
    return row;
}

void printText(const BodyName& body, const std::vector<Row>& rows) {
    for (size_t n = 0; n < rows.size(); ++n) {
        if (n > 0) std::printf("\n");
        std::printf("%s (body %d) at JD %s TDB: %s\n", body.title, body.code, jdText(rows[n].jd).c_str(), body.frame);
        for (int k = 0; k < 6; ++k)
            std::printf("%-3s %24.16e  %s\n", kComponents[k], rows[n].state[k], k < 3 ? "AU" : "AU/day");
    }
}

void printTable(const BodyName& body, const std::vector<Row>& rows) {
    std::printf("# %s (body %d): %s; x y z in AU, vx vy vz in AU/day\n", body.title, body.code, body.frame);
    std::printf("# %-16s", "JD (TDB)");
    for (int k = 0; k < 6; ++k) std::printf(" %24s", kComponents[k]);
    std::printf("\n");
    for (const Row& row : rows) {
        std::printf("%18.6f", row.jd);
        for (int k = 0; k < 6; ++k) std::printf(" %24.16e", row.state[k]);
        std::printf("\n");
    }
}

void printJson(const BodyName& body, const std::vector<Row>& rows) {
    std::printf("{\"body\": %d, \"name\": \"%s\", \"frame\": \"%s\", "
                "\"units\": {\"position\": \"AU\", \"velocity\": \"AU/day\"}, \"states\": [",
                body.code, body.name, body.frame);
    for (size_t n = 0; n < rows.size(); ++n) {
        std::printf("%s\n  {\"jd\": %.17g", n ? "," : "", rows[n].jd);
        for (int k = 0; k < 6; ++k) std::printf(", \"%s\": %.17g", kComponents[k], rows[n].state[k]);
        std::printf("}");
    }
    std::printf("\n]}\n");
}

int runPlanet(int argc, char** argv) {
    const Arguments args = parseArguments(argc, argv, {"--from", "--to", "--step"}, {"--json"});
    if (args.operands.empty()) throw UsageError("expected a body and at least one Julian date");
    const BodyName body = parseBody(args.operands[0]);
    const bool range = args.hasOption("--from") || args.hasOption("--to") || args.hasOption("--step");

    std::vector<Row> rows;
    if (range) {
        if (args.operands.size() > 1) throw UsageError("give either Julian dates or --from, --to and --step");
        const double from = args.number("--from"), to = args.number("--to"), step = args.number("--step");
        if (!(step > 0)) throw UsageError("--step must be a positive number of days");
        if (to < from) throw UsageError("--to must not be before --from");
        const double steps = std::floor((to - from) / step * (1 + 1e-12));
        if (!(steps < kMaxRows)) throw UsageError("more than " + std::to_string(kMaxRows) + " rows asked for");
        // The first date whole in t[0] and the offset in t[1] keep the dates exact.
        for (long n = 0; n <= static_cast<long>(steps); ++n) rows.push_back(computeRow(body, from, n * step));
    } else {
        if (args.operands.size() < 2) throw UsageError("expected at least one Julian date after the body");
        std::vector<double> dates;
        for (size_t n = 1; n < args.operands.size(); ++n) dates.push_back(parseNumber(args.operands[n], "Julian date"));
        for (double jd : dates) rows.push_back(computeRow(body, jd, 0.0));
    }

    if (args.hasFlag("--json"))
        printJson(body, rows);
    else if (range)
        printTable(body, rows);
    else
        printText(body, rows);
    return 0;
}

}  // namespace

extern const Command planetCommands[] = {
    {"planet", "Sun, Moon, planets, Pluto and minor planets from the analytical theories",
     "usage: qarn planet BODY JD...\n"
     "       qarn planet BODY --from JD --to JD --step DAYS\n"
     "options: --json   print the states as JSON\n"
     "Prints the position (AU) and velocity (AU/day) of a body at Julian dates in dynamical time\n"
     "(TDB), from the theories built into the library.  BODY is a body code or a name:\n"
     "  sun (1)       barycentric, VSOP87E\n"
     "  mercury (100), venus (200), earth (300), emb (302, the Earth-Moon barycentre),\n"
     "  mars (400), jupiter (500), saturn (600), uranus (700), neptune (800)\n"
     "                heliocentric, VSOP87A, equator of FK5 J2000\n"
     "  moon (301)    geocentric, ELP2000-82B, equator of FK5 J2000\n"
     "  pluto (900)   heliocentric, Chapront 1995, JD 2341972.5 .. 2488092.5\n"
     "  ceres (1000), pallas (1100), juno (1200), vesta (1300)\n"
     "                heliocentric, Chebyshev tables, JD 2444200.5 .. 2473500.5\n"
     "  origin (0)    the Sun as origin: all zero\n"
     "Pluto and the minor planets are referred to the mean equator and equinox of J2000.\n"
     "With --from, --to and --step the states at FROM, FROM + STEP, ... up to TO are printed as a\n"
     "table.  A date outside a theory's range prints the reason and exits with status 1.\n",
     runPlanet},
};
extern const int planetCommandCount = sizeof planetCommands / sizeof planetCommands[0];

}  // namespace qarn_cli
