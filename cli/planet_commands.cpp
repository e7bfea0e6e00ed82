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
    std::string lower = lowerCase(word);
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
    Date date;
    double state[6];
};

// The state of a body at a date, or the reason why there is none.
Row computeRow(const BodyName& body, const Date& date) {
    TimeVector t = {date.whole, date.part};
    Row row;
    row.date = date;
    // NaN marks what Planet did not write: a code that selects nothing leaves it all.
    for (double& v : row.state) v = std::numeric_limits<double>::quiet_NaN();
    if (Planet(t, body.code, row.state))
        throw LibraryFailure(std::string(qarn_error) + " (JD " + jdText(date.jd()) + ")");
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
    requireFinite(row.state, 6, date.jd());
    return row;
}

void printText(const BodyName& body, const std::vector<Row>& rows) {
    for (size_t n = 0; n < rows.size(); ++n) {
        if (n > 0) std::printf("\n");
        std::printf("%s (body %d) at %s: %s\n", body.title, body.code, dateHeading(rows[n].date, "TDB").c_str(),
                    body.frame);
        for (int k = 0; k < 6; ++k)
            std::printf("%-3s %24.16e  %s\n", kComponents[k], rows[n].state[k], k < 3 ? "AU" : "AU/day");
    }
}

// The table of a range; dates from UT get their UT and Delta T beside them.
void printTable(const BodyName& body, const std::vector<Row>& rows, bool ut) {
    std::printf("# %s (body %d): %s; x y z in AU, vx vy vz in AU/day\n", body.title, body.code, body.frame);
    std::printf("# %-16s", "JD (TDB)");
    if (ut) std::printf(" %18s %11s", "JD (UT)", "Delta T (s)");
    for (int k = 0; k < 6; ++k) std::printf(" %24s", kComponents[k]);
    std::printf("\n");
    for (const Row& row : rows) {
        std::printf("%18.6f", row.date.jd());
        if (ut) std::printf(" %18.6f %11.3f", row.date.utJd, row.date.deltaT);
        for (int k = 0; k < 6; ++k) std::printf(" %24.16e", row.state[k]);
        std::printf("\n");
    }
}

std::vector<Date> datesOf(const std::vector<Row>& rows) {
    std::vector<Date> dates;
    for (const Row& row : rows) dates.push_back(row.date);
    return dates;
}

void printJson(const BodyName& body, const std::vector<Row>& rows) {
    std::printf("{\"body\": %d, \"name\": \"%s\", \"frame\": \"%s\", "
                "\"units\": {\"position\": \"AU\", \"velocity\": \"AU/day\"}, %s\"states\": [",
                body.code, body.name, body.frame, jsonTimeScale(datesOf(rows), "TDB").c_str());
    for (size_t n = 0; n < rows.size(); ++n) {
        std::printf("%s\n  {%s", n ? "," : "", jsonDate(rows[n].date).c_str());
        for (int k = 0; k < 6; ++k) std::printf(", \"%s\": %.17g", kComponents[k], rows[n].state[k]);
        std::printf("}");
    }
    std::printf("\n]}\n");
}

void printCsv(const std::vector<Row>& rows, bool ut) {
    std::printf("%s", csvDateHeader("TDB", ut).c_str());
    for (int k = 0; k < 6; ++k) std::printf(",%s_%s", kComponents[k], k < 3 ? "au" : "au_per_day");
    std::printf("\n");
    for (const Row& row : rows) {
        std::printf("%s", csvDate(row.date, ut).c_str());
        for (int k = 0; k < 6; ++k) std::printf(",%.17g", row.state[k]);
        std::printf("\n");
    }
}

int runPlanet(int argc, char** argv) {
    const Arguments args = parseArguments(argc, argv, {"--from", "--to", "--step"}, {"--json", "--csv", "--ut"});
    const Format format = outputFormat(args);
    const bool ut = args.hasFlag("--ut");
    if (args.operands.empty()) throw UsageError("expected a body and at least one Julian date");
    const BodyName body = parseBody(args.operands[0]);
    const bool range = args.hasOption("--from") || args.hasOption("--to") || args.hasOption("--step");

    std::vector<Row> rows;
    if (range) {
        if (args.operands.size() > 1) throw UsageError("give either Julian dates or --from, --to and --step");
        // The range is laid out in the time scale the dates were given in: with --ut every
        // row's UT date gets its own Delta T.
        const Date from = dateOption(args, "--from"), to = dateOption(args, "--to");
        const double step = args.number("--step");
        if (!(step > 0)) throw UsageError("--step must be a positive number of days");
        const double span = (to.whole - from.whole) + (to.part - from.part);
        if (span < 0) throw UsageError("--to must not be before --from");
        const double steps = std::floor(span / step * (1 + 1e-12));
        if (!(steps < kMaxRows)) throw UsageError("more than " + std::to_string(kMaxRows) + " rows asked for");
        // The first date's parts stay whole and the offset joins the fraction: the dates stay exact.
        for (long n = 0; n <= static_cast<long>(steps); ++n) {
            Date date = from;
            date.part = from.part + n * step;
            applyTimeScale(date, ut);
            rows.push_back(computeRow(body, date));
        }
    } else {
        if (args.operands.size() < 2) throw UsageError("expected at least one Julian date after the body");
        for (const Date& date : parseDates(args, 1)) rows.push_back(computeRow(body, date));
    }

    if (format == Format::Json)
        printJson(body, rows);
    else if (format == Format::Csv)
        printCsv(rows, ut);
    else if (range)
        printTable(body, rows, ut);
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
     "         --csv    print them as CSV: jd_tdb, x_au .. vz_au_per_day\n"
     "         --ut     the dates are UT: each becomes TT by its Delta T, printed beside it\n"
     "Prints the position (AU) and velocity (AU/day) of a body at dates in dynamical time (TDB),\n"
     "from the theories built into the library.  BODY is a body code or a name:\n"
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
     "table (with --ut the steps are taken in UT).  A date outside a theory's range prints the\n"
     "reason and exits with status 1.\n"
     QARN_CLI_DATES_HELP,
     runPlanet},
};
extern const int planetCommandCount = sizeof planetCommands / sizeof planetCommands[0];

}  // namespace qarn_cli
