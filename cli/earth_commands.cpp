// Subcommands of the Earth's orientation: nutation, obliquity, precession and the rotations
// between the equator and ecliptic of J2000 and the true equator of date, in the IAU and IERS
// variants of the library.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "cli.h"
#include "qarn.h"

namespace qarn_cli {
namespace {

const double kPi = 3.14159265358979323846;
const double kDegreesPerRadian = 180.0 / kPi;
const double kArcsecondsPerRadian = 648000.0 / kPi;

// What a model selects: the library's function of each quantity and the theories behind them.
struct Model {
    const char* key;  // as written on the command line and in the JSON
    const char* title;
    const char* nutationTheory;
    const char* obliquityTheory;
    const char* precessionTheory;
    void (*nutation)(TimeVector&, double*);
    void (*obliquity)(TimeVector&, double*);
    void (*precession)(TimeVector&, TimeVector&, std::vector<double>&, int, int);
    void (*equatorialPrecession)(TimeVector&, TimeVector&, double (*)[3]);
    void (*fk5ToTrue)(TimeVector&, double*, double*);
};

const Model& iauModel() {
    static const Model model = {
        "iau",
        "IAU",
        "IAU 1980 nutation (106 terms)",
        "mean obliquity with the rate 468.0927 arcsec/millennium (Williams 1994), IAU 1980 nutation",
        "IAU precession quantities (Simon et al. 1994 general expressions)",
        IAUnutation,
        IAUobliquity,
        IAUprecession,
        IAUequaPre,
        FK5toTrueExIAU,
    };
    return model;
}

const Model& iersModel() {
    static const Model model = {
        "iers",
        "IERS",
        "IERS Conventions (1996) nutation with free-core nutation and precession corrections",
        "mean obliquity with the rate 468.09555 arcsec/millennium, IERS Conventions (1996) nutation",
        "IERS precession quantities (Simon et al. 1994 general expressions)",
        IERSnutation,
        IERSobliquity,
        IERSprecession,
        IERSequaPre,
        FK5toTrueExIERS,
    };
    return model;
}

// `iau` or `iers`, in any case.
const Model& parseModel(const std::string& word) { return isIersModel(word) ? iersModel() : iauModel(); }

// The model and the dates after it: MODEL JD...
const Model& parseModelAndDates(const Arguments& args, std::vector<Date>& dates) {
    if (args.operands.empty()) throw UsageError("expected a model (iau or iers) and at least one Julian date");
    const Model& model = parseModel(args.operands[0]);
    if (args.operands.size() < 2) throw UsageError("expected at least one Julian date after the model");
    dates = parseDates(args, 1);
    return model;
}

// One printed quantity: an angle in radians with arcseconds beside it (and degrees too when it
// is large), or a rate in radians per day with arcseconds per day beside it.
struct Quantity {
    const char* name;
    bool rate;     // rad/day instead of rad
    bool degrees;  // an angle large enough to be read in degrees
    const char* meaning;
};

// degreeColumn: the block has a column of degrees, blank on the lines without them.
void printQuantity(const Quantity& q, double value, bool degreeColumn) {
    char degrees[32] = "";
    if (degreeColumn && q.degrees)
        std::snprintf(degrees, sizeof degrees, " %16.10f deg", value * kDegreesPerRadian);
    else if (degreeColumn)
        std::snprintf(degrees, sizeof degrees, "%21s", "");
    if (q.rate)
        std::printf("%-14s %24.16e rad/day%s %20.12f arcsec/day  %s\n", q.name, value, degrees,
                    value * kArcsecondsPerRadian, q.meaning);
    else
        std::printf("%-14s %24.16e rad    %s %20.10f arcsec      %s\n", q.name, value, degrees,
                    value * kArcsecondsPerRadian, q.meaning);
}

// The JSON rows of per-date quantities: {"jd": ..., "name": value, ...}.
void printJsonRows(const Quantity* quantities, int count, const std::vector<Date>& dates,
                   const std::vector<std::vector<double>>& rows) {
    for (size_t n = 0; n < rows.size(); ++n) {
        std::printf("%s\n  {%s", n ? "," : "", jsonDate(dates[n]).c_str());
        for (int k = 0; k < count; ++k) std::printf(", \"%s\": %.17g", quantities[k].name, rows[n][k]);
        std::printf("}");
    }
    std::printf("\n]}\n");
}

void printJsonUnits(const Quantity* quantities, int count) {
    std::printf("\"units\": {");
    for (int k = 0; k < count; ++k)
        std::printf("%s\"%s\": \"%s\"", k ? ", " : "", quantities[k].name, quantities[k].rate ? "rad/day" : "rad");
    std::printf("}");
}

// A quantity's CSV column: its name and unit, dpsi_rad or dpsi_rate_rad_per_day.
std::string csvColumn(const Quantity& q) { return std::string(q.name) + (q.rate ? "_rad_per_day" : "_rad"); }

// The CSV of per-date quantities: a header, then a line per date.
void printCsvRows(const Quantity* quantities, int count, const std::vector<Date>& dates,
                  const std::vector<std::vector<double>>& rows) {
    const bool ut = anyUt(dates);
    std::printf("%s", csvDateHeader("TT", ut).c_str());
    for (int k = 0; k < count; ++k) std::printf(",%s", csvColumn(quantities[k]).c_str());
    std::printf("\n");
    for (size_t n = 0; n < rows.size(); ++n) {
        std::printf("%s", csvDate(dates[n], ut).c_str());
        for (int k = 0; k < count; ++k) std::printf(",%.17g", rows[n][k]);
        std::printf("\n");
    }
}

// ---- nutation --------------------------------------------------------------------------------

const Quantity kNutation[4] = {
    {"dpsi", false, false, "nutation in longitude"},
    {"deps", false, false, "nutation in obliquity"},
    {"dpsi_rate", true, false, "rate of the nutation in longitude"},
    {"deps_rate", true, false, "rate of the nutation in obliquity"},
};

int runNutation(int argc, char** argv) {
    const Arguments args = parseArguments(argc, argv, {}, {"--json", "--csv", "--ut"});
    const Format format = outputFormat(args);
    std::vector<Date> dates;
    const Model& model = parseModelAndDates(args, dates);
    std::vector<std::vector<double>> rows;
    for (const Date& date : dates) {
        TimeVector t = {date.whole, date.part};
        std::vector<double> row(4);
        model.nutation(t, row.data());
        requireFinite(row.data(), 4, date.jd());
        rows.push_back(row);
    }

    if (format == Format::Json) {
        std::printf("{\"model\": \"%s\", \"theory\": \"%s\", ", model.key, model.nutationTheory);
        printJsonUnits(kNutation, 4);
        std::printf(", %s\"nutations\": [", jsonTimeScale(dates, "TT").c_str());
        printJsonRows(kNutation, 4, dates, rows);
        return 0;
    }
    if (format == Format::Csv) {
        printCsvRows(kNutation, 4, dates, rows);
        return 0;
    }
    for (size_t n = 0; n < rows.size(); ++n) {
        if (n > 0) std::printf("\n");
        std::printf("Nutation at %s (%s): %s\n", dateHeading(dates[n], "TT").c_str(), model.title,
                    model.nutationTheory);
        for (int k = 0; k < 4; ++k) printQuantity(kNutation[k], rows[n][k], false);
    }
    return 0;
}

// ---- obliquity -------------------------------------------------------------------------------

const Quantity kObliquity[4] = {
    {"eps_mean", false, true, "mean obliquity of the ecliptic"},
    {"eps_true", false, true, "true obliquity: mean obliquity + nutation in obliquity"},
    {"eps_mean_rate", true, false, "rate of the mean obliquity"},
    {"eps_true_rate", true, false, "rate of the true obliquity"},
};

int runObliquity(int argc, char** argv) {
    const Arguments args = parseArguments(argc, argv, {}, {"--json", "--csv", "--ut"});
    const Format format = outputFormat(args);
    std::vector<Date> dates;
    const Model& model = parseModelAndDates(args, dates);
    std::vector<std::vector<double>> rows;
    for (const Date& date : dates) {
        TimeVector t = {date.whole, date.part};
        double out[8];
        model.obliquity(t, out);
        requireFinite(out, 4, date.jd());
        rows.emplace_back(out, out + 4);
    }

    if (format == Format::Json) {
        std::printf("{\"model\": \"%s\", \"theory\": \"%s\", ", model.key, model.obliquityTheory);
        printJsonUnits(kObliquity, 4);
        std::printf(", %s\"obliquities\": [", jsonTimeScale(dates, "TT").c_str());
        printJsonRows(kObliquity, 4, dates, rows);
        return 0;
    }
    if (format == Format::Csv) {
        printCsvRows(kObliquity, 4, dates, rows);
        return 0;
    }
    for (size_t n = 0; n < rows.size(); ++n) {
        if (n > 0) std::printf("\n");
        std::printf("Obliquity of the ecliptic at %s (%s): %s\n", dateHeading(dates[n], "TT").c_str(), model.title,
                    model.obliquityTheory);
        for (int k = 0; k < 4; ++k) printQuantity(kObliquity[k], rows[n][k], true);
    }
    return 0;
}

// ---- precession ------------------------------------------------------------------------------

// The library's twelve precession quantities, in its order, from the first epoch t0 to the
// second t1.
const Quantity kPrecession[12] = {
    {"P_A", false, false, "sin pi_A sin Pi_A"},
    {"Q_A", false, false, "sin pi_A cos Pi_A"},
    {"pi_A", false, false, "inclination of the ecliptic of t1 to the ecliptic of t0"},
    {"Pi_A", false, true, "longitude of its ascending node on the ecliptic of t0, from the equinox of t0"},
    {"p_A", false, false, "general precession in longitude"},
    {"theta_A", false, false, "equatorial precession angle theta_A"},
    {"zeta_A", false, false, "equatorial precession angle zeta_A"},
    {"z_A", false, false, "equatorial precession angle z_A"},
    {"eps_A", false, true, "obliquity of the ecliptic of t1 to the mean equator of t1"},
    {"omega_A", false, true, "inclination of the mean equator of t1 to the ecliptic of t0"},
    {"psi_A", false, false, "luni-solar precession, along the ecliptic of t0"},
    {"chi_A", false, false, "planetary precession, along the equator of t1"},
};

// "JD 2451545.000000 (t0)", with where the date came from: "(t0; from J2000 TT)".
std::string epochText(const Date& date, const char* name) {
    const std::string note = dateNote(date);
    return "JD " + jdText(date.jd()) + " (" + name + (note.empty() ? "" : "; " + note) + ")";
}

int runPrecession(int argc, char** argv) {
    const Arguments args = parseArguments(argc, argv, {}, {"--json", "--csv", "--ut"});
    const Format format = outputFormat(args);
    if (args.operands.empty()) throw UsageError("expected a model (iau or iers) and two Julian dates (JD0 JD1)");
    const Model& model = parseModel(args.operands[0]);
    if (args.operands.size() != 3)
        throw UsageError("expected two Julian dates (JD0 JD1) after the model, got " +
                         std::to_string(args.operands.size() - 1));
    const Date date0 = dateOperand(args, 1, "JD0"), date1 = dateOperand(args, 2, "JD1");
    const double jd0 = date0.jd(), jd1 = date1.jd();
    // A date too far away is named in the refusal: the one farther from J2000.
    const double farther = std::fabs(jd0 - 2451545.0) > std::fabs(jd1 - 2451545.0) ? jd0 : jd1;

    TimeVector t0 = {date0.whole, date0.part}, t1 = {date1.whole, date1.part};
    std::vector<double> quantities(24, 0.0);
    model.precession(t0, t1, quantities, 0, 12);
    requireFinite(quantities.data(), 24, farther);
    double m[3][3];
    model.equatorialPrecession(t0, t1, m);
    requireFinite(&m[0][0], 9, farther);

    if (format == Format::Json) {
        std::printf("{\"model\": \"%s\", \"theory\": \"%s\", %s, %s, %s"
                    "\"units\": {\"value\": \"rad\", \"rate\": \"rad/day\", \"matrix\": \"none\"}, \"quantities\": [",
                    model.key, model.precessionTheory, jsonDate(date0, "jd0").c_str(), jsonDate(date1, "jd1").c_str(),
                    jsonTimeScale({date0, date1}, "TT").c_str());
        for (int k = 0; k < 12; ++k)
            std::printf("%s\n  {\"name\": \"%s\", \"value\": %.17g, \"rate\": %.17g}", k ? "," : "",
                        kPrecession[k].name, quantities[k], quantities[12 + k]);
        std::printf("\n],\n\"matrix\": [");
        for (int i = 0; i < 3; ++i)
            std::printf("%s[%.17g, %.17g, %.17g]", i ? ", " : "", m[i][0], m[i][1], m[i][2]);
        std::printf("]}\n");
        return 0;
    }
    if (format == Format::Csv) {
        // One line: the two epochs, the twelve values, their rates and the matrix row by row.
        const bool ut = date0.ut;
        std::printf("%s,%s", csvDateHeader("TT", ut, "jd0").c_str(), csvDateHeader("TT", ut, "jd1").c_str());
        for (int k = 0; k < 12; ++k) std::printf(",%s_rad", kPrecession[k].name);
        for (int k = 0; k < 12; ++k) std::printf(",%s_rate_rad_per_day", kPrecession[k].name);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) std::printf(",m%d%d", i + 1, j + 1);
        std::printf("\n%s,%s", csvDate(date0, ut).c_str(), csvDate(date1, ut).c_str());
        for (int k = 0; k < 24; ++k) std::printf(",%.17g", quantities[k]);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) std::printf(",%.17g", m[i][j]);
        std::printf("\n");
        return 0;
    }
    std::printf("Precession from %s to %s TT (%s): %s\n", epochText(date0, "t0").c_str(),
                epochText(date1, "t1").c_str(), model.title, model.precessionTheory);
    std::printf("Each quantity: its value (rad, arcsec; deg for the large angles), then its rate (rad/day)\n");
    for (int k = 0; k < 12; ++k) {
        const double v = quantities[k];
        char degrees[32];
        if (kPrecession[k].degrees)
            std::snprintf(degrees, sizeof degrees, " %16.10f deg", v * kDegreesPerRadian);
        else
            std::snprintf(degrees, sizeof degrees, "%21s", "");
        std::printf("%-8s %24.16e rad%s %20.10f arcsec %24.16e rad/day  %s\n", kPrecession[k].name, v, degrees,
                    v * kArcsecondsPerRadian, quantities[12 + k], kPrecession[k].meaning);
    }
    std::printf("Equatorial precession matrix M (no unit), from the mean equator and equinox of t0 to those of\n"
                "t1: x(t1) = M x(t0)\n");
    for (int i = 0; i < 3; ++i) std::printf("  %24.16e %24.16e %24.16e\n", m[i][0], m[i][1], m[i][2]);
    return 0;
}

// ---- fk5-to-true and equ-to-ecl --------------------------------------------------------------

const char* const kComponents[6] = {"x", "y", "z", "vx", "vy", "vz"};
const char* const kInputUnits = "the units of the input";

// Three or six numbers: a position, or a position and a velocity.  The velocity of a position
// alone is zero.
std::vector<double> parseState(const Arguments& args, size_t first) {
    const size_t count = args.operands.size() - first;
    if (count != 3 && count != 6)
        throw UsageError("expected a position (x y z) or a state (x y z vx vy vz), got " + std::to_string(count) +
                         " numbers");
    std::vector<double> state(6, 0.0);
    for (size_t k = 0; k < count; ++k) state[k] = parseNumber(args.operands[first + k], kComponents[k]);
    return state;
}

// A rotation keeps finite numbers finite unless they are close to the largest double.
void requireFiniteState(const double* state) {
    for (int k = 0; k < 6; ++k)
        if (!std::isfinite(state[k])) throw UsageError("the state is too large: its rotation is not finite");
}

// The turned state: count 3 (a position) or 6 numbers, with the frames it went between; the
// model and the date of a turn to the equator of date.
void printState(const std::string& title, const char* from, const char* to, const double* state, int count,
                Format format, const Model* model, const Date* date) {
    if (format == Format::Csv) {
        const bool ut = date != nullptr && date->ut;
        if (date != nullptr) std::printf("%s,", csvDateHeader("TT", ut).c_str());
        for (int k = 0; k < count; ++k) std::printf("%s%s", k ? "," : "", kComponents[k]);
        std::printf("\n");
        if (date != nullptr) std::printf("%s,", csvDate(*date, ut).c_str());
        for (int k = 0; k < count; ++k) std::printf("%s%.17g", k ? "," : "", state[k]);
        std::printf("\n");
        return;
    }
    if (format == Format::Json) {
        std::printf("{");
        if (model != nullptr)
            std::printf("\"model\": \"%s\", %s, %s", model->key, jsonDate(*date).c_str(),
                        jsonTimeScale({*date}, "TT").c_str());
        std::printf("\"from\": \"%s\", \"to\": \"%s\", \"units\": \"%s\", \"states\": [\n  {", from, to, kInputUnits);
        for (int k = 0; k < count; ++k) std::printf("%s\"%s\": %.17g", k ? ", " : "", kComponents[k], state[k]);
        std::printf("}\n]}\n");
        return;
    }
    std::printf("%s\n", title.c_str());
    for (int k = 0; k < count; ++k)
        std::printf("%-3s %24.16e  %s of the input\n", kComponents[k], state[k], k < 3 ? "length unit" : "velocity unit");
}

int runFk5ToTrue(int argc, char** argv) {
    const Arguments args = parseArguments(argc, argv, {}, {"--json", "--csv", "--ut"});
    const Format format = outputFormat(args);
    if (args.operands.empty()) throw UsageError("expected a model (iau or iers), a Julian date and x y z [vx vy vz]");
    const Model& model = parseModel(args.operands[0]);
    if (args.operands.size() < 2) throw UsageError("expected a Julian date and x y z [vx vy vz] after the model");
    const Date date = dateOperand(args, 1, "JD");
    const double jd = date.jd();
    std::vector<double> state = parseState(args, 2);
    const int count = args.operands.size() == 5 ? 3 : 6;

    TimeVector t = {date.whole, date.part};
    double out[6];
    model.fk5ToTrue(t, state.data(), out);
    // Not finite: either the date is beyond the theories or the numbers beyond the doubles.
    double probe[6] = {1, 1, 1, 1, 1, 1}, turned[6];
    model.fk5ToTrue(t, probe, turned);
    requireFinite(turned, 6, jd);
    requireFiniteState(out);

    const std::string title = "FK5 J2000 to the true equator and equinox of " + dateHeading(date, "TT") + " (" +
                              model.title + " precession and nutation)";
    printState(title, "FK5 J2000: mean equator and equinox of J2000", "true equator and equinox of date", out, count,
               format, &model, &date);
    return 0;
}

int runEquToEcl(int argc, char** argv) {
    const Arguments args = parseArguments(argc, argv, {}, {"--json", "--csv"});
    const Format format = outputFormat(args);
    std::vector<double> state = parseState(args, 0);
    const int count = args.operands.size() == 3 ? 3 : 6;
    double out[6];
    EquaToEcli2000Ex(state.data(), out);
    requireFiniteState(out);
    printState("Equator of J2000 to the ecliptic of J2000 (obliquity 84381.412 arcsec)",
               "mean equator and equinox of J2000", "ecliptic and equinox of J2000 (obliquity 84381.412 arcsec)",
               out, count, format, nullptr, nullptr);
    return 0;
}

}  // namespace

extern const Command earthCommands[] = {
    {"nutation", "nutation in longitude and obliquity (IAU or IERS)",
     "usage: qarn nutation MODEL JD...\n"
     "options: --json   print the nutations as JSON\n"
     "         --csv    print them as CSV: jd_tt, dpsi_rad .. deps_rate_rad_per_day\n"
     "         --ut     the dates are UT: each becomes TT by its Delta T, printed beside it\n"
     "Prints the nutation at dates in dynamical time (TT), for MODEL (any case):\n"
     "  iau    the IAU 1980 theory of nutation (106 terms)\n"
     "  iers   the nutation of the IERS Conventions (1996): 263 luni-solar and 112 planetary\n"
     "         terms, the free-core nutation and the corrections to the precession and\n"
     "         obliquity rates\n"
     "Both take the Delaunay arguments of Simon et al. (1994).\n"
     "  dpsi       nutation in longitude (rad, with arcsec beside it)\n"
     "  deps       nutation in obliquity (rad, arcsec)\n"
     "  dpsi_rate  its rate (rad/day, with arcsec/day beside it)\n"
     "  deps_rate  its rate (rad/day, arcsec/day)\n"
     "With iers the rates are those of the luni-solar series alone.  The JSON and the CSV give\n"
     "radians and radians per day only.\n"
     QARN_CLI_DATES_HELP,
     runNutation},
    {"obliquity", "mean and true obliquity of the ecliptic (IAU or IERS)",
     "usage: qarn obliquity MODEL JD...\n"
     "options: --json   print the obliquities as JSON\n"
     "         --csv    print them as CSV: jd_tt, eps_mean_rad .. eps_true_rate_rad_per_day\n"
     "         --ut     the dates are UT: each becomes TT by its Delta T, printed beside it\n"
     "Prints the obliquity of the ecliptic at dates in dynamical time (TT), for MODEL (any case):\n"
     "  iau    the mean obliquity with the rate of Williams (1994), 468.0927\"/millennium, and the\n"
     "         IAU 1980 nutation\n"
     "  iers   the mean obliquity with the rate 468.09555\"/millennium and the nutation of the\n"
     "         IERS Conventions (1996)\n"
     "  eps_mean       mean obliquity (rad, with deg and arcsec beside it)\n"
     "  eps_true       true obliquity, the mean obliquity plus the nutation in obliquity (rad,\n"
     "                 deg, arcsec)\n"
     "  eps_mean_rate  rate of the mean obliquity (rad/day, with arcsec/day beside it)\n"
     "  eps_true_rate  rate of the true obliquity (rad/day, arcsec/day)\n"
     "The JSON and the CSV give radians and radians per day only.\n"
     QARN_CLI_DATES_HELP,
     runObliquity},
    {"precession", "precession quantities and matrix between two epochs",
     "usage: qarn precession MODEL JD0 JD1\n"
     "options: --json   print the quantities and the matrix as JSON\n"
     "         --csv    print them as one line of CSV: jd0_tt, jd1_tt, the twelve values\n"
     "                  (P_A_rad ..), their rates (P_A_rate_rad_per_day ..) and m11 .. m33\n"
     "         --ut     the dates are UT: each becomes TT by its Delta T, printed beside it\n"
     "Prints the precession from the epoch t0 = JD0 to the epoch t1 = JD1 (dates in dynamical\n"
     "time, TT: B1950 J2000, for instance), from the general expressions of Simon et al.\n"
     "(1994) with the constants of MODEL (any case): iau (the IAU precession quantities) or iers\n"
     "(those of the IERS Conventions 1996).\n"
     "Each of the twelve quantities is printed in radians with arcseconds beside it (and degrees\n"
     "for the large angles Pi_A, eps_A, omega_A), then its rate in radians per day:\n"
     "  P_A, Q_A   sin pi_A sin Pi_A and sin pi_A cos Pi_A\n"
     "  pi_A       inclination of the ecliptic of t1 to the ecliptic of t0\n"
     "  Pi_A       longitude of its ascending node on the ecliptic of t0, from the equinox of t0\n"
     "  p_A        general precession in longitude\n"
     "  theta_A, zeta_A, z_A\n"
     "             the equatorial precession angles: x(t1) = R3(-z_A) R2(theta_A) R3(-zeta_A) x(t0)\n"
     "  eps_A      obliquity of the ecliptic of t1 to the mean equator of t1\n"
     "  omega_A    inclination of the mean equator of t1 to the ecliptic of t0\n"
     "  psi_A      luni-solar precession, along the ecliptic of t0\n"
     "  chi_A      planetary precession, along the equator of t1\n"
     "Then the equatorial precession matrix M (three rows, no unit) from the mean equator and\n"
     "equinox of t0 to those of t1: x(t1) = M x(t0).  The JSON gives radians, radians per day\n"
     "and the matrix as three rows.\n"
     QARN_CLI_DATES_HELP,
     runPrecession},
    {"fk5-to-true", "a state from FK5 J2000 to the true equator of date",
     "usage: qarn fk5-to-true MODEL JD x y z [vx vy vz]\n"
     "options: --json   print the state as JSON\n"
     "         --csv    print it as CSV: jd_tt, x, y, z [, vx, vy, vz]\n"
     "         --ut     JD is UT: it becomes TT by its Delta T, printed beside it\n"
     "Turns a position (x y z) or a state (x y z vx vy vz) from FK5 J2000, the mean equator and\n"
     "equinox of J2000, to the true equator and equinox of the date JD (dynamical time,\n"
     "TT): precession then nutation, with MODEL (any case) iau (IAU precession quantities, IAU\n"
     "1980 nutation) or iers (IERS Conventions 1996).  The conversion is a rotation: the numbers\n"
     "come back in the units of the input.  With three numbers the velocity is taken as zero\n"
     "and only the position is printed.\n"
     QARN_CLI_DATES_HELP,
     runFk5ToTrue},
    {"equ-to-ecl", "a state from the equator to the ecliptic of J2000",
     "usage: qarn equ-to-ecl x y z [vx vy vz]\n"
     "options: --json   print the state as JSON\n"
     "         --csv    print it as CSV: x, y, z [, vx, vy, vz]\n"
     "Turns a position (x y z) or a state (x y z vx vy vz) from the mean equator and equinox of\n"
     "J2000 to the ecliptic and equinox of J2000, a rotation about x by the obliquity\n"
     "84381.412\".  The numbers come back in the units of the input.  With three numbers the\n"
     "velocity is taken as zero and only the position is printed.\n",
     runEquToEcl},
};
extern const int earthCommandCount = sizeof earthCommands / sizeof earthCommands[0];

}  // namespace qarn_cli
