// Subcommands of the Earth's orientation: nutation, obliquity, precession and the rotations
// between the equator and ecliptic of J2000 and the true equator of date.  Today's IAU 2006/2000A
// model is the default wherever a command has a meaning in it; the commands defined by the older
// IAU (1980) and IERS (1996) models keep them and refuse iau2006 by name.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "cli.h"
#include "qarn.h"
#include "qarn_c.h"

namespace qarn_cli {
namespace {

// Written out to twenty digits so that the two ratios below come out at full double precision.
const double kPi = 3.14159265358979323846;
const double kDegreesPerRadian = 180.0 / kPi;
const double kArcsecondsPerRadian = 648000.0 / kPi;

// The IAU 2006 obliquity in the layout of qarn_iau_obliquity: the mean obliquity eps_A of the
// precession and its rate, the true one with the IAU 2006 form of the nutation added, then that
// nutation.
int iau2006Obliquity(double jd1, double jd2, double* out) {
    // The code reads only entries 3 and 7 of the precession angles (eps_A and its rate) and all
    // four nutation values (dpsi, deps and their rates).
    double angles[8], nutation[4];
    int status = qarn_iau2006_precession_angles(jd1, jd2, angles);
    // The nutation is computed only when the precession call succeeded, and the first failing
    // status is returned without touching out.
    if (status == QARN_OK) status = qarn_iau2006_nutation(jd1, jd2, nutation);
    if (status != QARN_OK) return status;
    out[0] = angles[3];
    // The true obliquity adds deps (nutation[1]) to eps_A, and its rate adds the rate of deps
    // (nutation[3]) to the rate of eps_A. Callers must give out room for eight doubles.
    out[1] = angles[3] + nutation[1];
    out[2] = angles[7];
    out[3] = angles[7] + nutation[3];
    for (int k = 0; k < 4; ++k) out[4 + k] = nutation[k];
    return QARN_OK;
}

// What a model selects: the library's function of each quantity and the theories behind them;
// a null function for a quantity the model does not define (the command refuses the model).
struct Model {
    EarthModel id;
    const char* title;
    const char* nutationTheory;
    const char* obliquityTheory;
    const char* precessionTheory;
    // Each pointer takes the TT date as two parts and writes into the buffer at the end. It
    // returns QARN_OK or a failure status, which the commands pass to require.
    int (*nutation)(double, double, double*);
    int (*obliquity)(double, double, double*);
    // The size_t argument is the length of the buffer that receives the values. runPrecession
    // passes 24 for twelve quantities followed by their twelve rates.
    int (*precession)(double, double, double, double, double*, size_t, int, int);
    int (*equatorialPrecession)(double, double, double, double, double*);
    // Turns a six-number state into a second six-number buffer. The source frame is the ICRS for
    // iau2006 and FK5 J2000 for iau and iers.
    int (*toTrue)(double, double, const double*, double*);
    const char* key() const { return modelKey(id); }
};

// The first entry, iau2006, is what parseModel returns when no id matches. The null pointers are
// never called only because each command's accepted list leaves out the models that lack its
// function: obliquity leaves out iau2000a, and precession and fk5-to-true take only iau and iers.
const Model kModels[] = {
    {EarthModel::Iau2006, "IAU 2006/2000A",
     "IAU 2000A nutation (678 luni-solar and 687 planetary terms) in its IAU 2006 form",
     "IAU 2006 mean obliquity (84381.406 arcsec at J2000, Hilton et al. 2006), IAU 2006 form of the IAU 2000A "
     "nutation",
     "", qarn_iau2006_nutation, iau2006Obliquity, nullptr, nullptr, qarn_icrs_to_true},
    {EarthModel::Iau2000a, "IAU 2000A",
     "IAU 2000A nutation as published (Mathews, Herring and Buffett 2002: 678 luni-solar and 687 planetary terms)",
     "", "", qarn_iau2000a_nutation, nullptr, nullptr, nullptr, nullptr},
    {EarthModel::Iau, "IAU", "IAU 1980 nutation (106 terms)",
     "mean obliquity with the rate 468.0927 arcsec/millennium (Williams 1994), IAU 1980 nutation",
     "IAU precession quantities (Simon et al. 1994 general expressions)", qarn_iau_nutation, qarn_iau_obliquity,
     qarn_iau_precession, qarn_iau_equatorial_precession_matrix, qarn_iau_fk5_to_true},
    {EarthModel::Iers, "IERS",
     "IERS Conventions (1996) nutation with free-core nutation and precession corrections",
     "mean obliquity with the rate 468.09555 arcsec/millennium, IERS Conventions (1996) nutation",
     "IERS precession quantities (Simon et al. 1994 general expressions)", qarn_iers_nutation, qarn_iers_obliquity,
     qarn_iers_precession, qarn_iers_equatorial_precession_matrix, qarn_iers_fk5_to_true},
};

// The model of --model among those a command takes (the first its default), in any case.  A
// first operand that names a model is refused with the way to name it: --model is the one way.
const Model& parseModel(const Arguments& args, const std::vector<EarthModel>& accepted, const std::string& why) {
    // For example, `qarn nutation IAU` stops here with "'IAU' is not a date: name the model with
    // --model iau", before any date is parsed.
    if (!args.operands.empty() && isModelName(args.operands[0]))
        throw UsageError("'" + args.operands[0] + "' is not a date: name the model with --model " +
                         lowerCase(args.operands[0]));
    // earthModel resolves --model against the accepted list, and the why text goes with it for the
    // models a command refuses. Nutation passes an empty why because it accepts all four models.
    const EarthModel id = earthModel(args, accepted, why);
    for (const Model& m : kModels)
        if (m.id == id) return m;
    // Reached only if earthModel returns an id with no row in kModels. It then falls back to the
    // iau2006 row.
    return kModels[0];
}

// The options of the commands with a model and dates.
std::vector<std::string> modelOptions() {
    // The date options are copied so that --model can be added without changing kDateOptions.
    // equ-to-ecl takes neither.
    std::vector<std::string> options = kDateOptions;
    options.push_back("--model");
    return options;
}

// A value of the Earth's orientation at a date, or the failure of the library.
void require(int status) {
    // Any status other than QARN_OK goes to throwStatus, so callers write only results that the
    // library reported as valid.
    if (status != QARN_OK) throwStatus(status);
}


// One printed quantity: an angle in radians with arcseconds beside it (and degrees too when it
// is large), or a rate in radians per day with arcseconds per day beside it.
struct Quantity {
    const char* name;
    // A rate gets "rad/day" and "arcsec/day" labels, and an angle gets "rad" and "arcsec" padded
    // to the same widths.
    bool rate;     // rad/day instead of rad
    // Only angles with this flag get a degree value. The others get blanks when the block has a
    // degree column.
    bool degrees;  // an angle large enough to be read in degrees
    const char* meaning;
};

// degreeColumn: the block has a column of degrees, blank on the lines without them.
void printQuantity(const Quantity& q, double value, bool degreeColumn) {
    // Starts empty, so with degreeColumn false the %s below adds nothing and the line has no
    // degree column at all.
    char degrees[32] = "";
    // " %16.10f deg" is 1 + 16 + 4 = 21 characters, which matches the "%21s" blank below. Rows
    // with and without degrees therefore keep their arcsecond columns aligned.
    if (degreeColumn && q.degrees)
        std::snprintf(degrees, sizeof degrees, " %16.10f deg", value * kDegreesPerRadian);
    else if (degreeColumn)
        std::snprintf(degrees, sizeof degrees, "%21s", "");
    // "rad    " and "rad/day" are both seven characters, as are "arcsec      " and "arcsec/day  "
    // at twelve. Rates and angles thus line up in one block.
    if (q.rate)
        std::printf("%-14s %24.16e rad/day%s %20.12f arcsec/day  %s\n", q.name, value, degrees,
                    value * kArcsecondsPerRadian, q.meaning);
    else
        std::printf("%-14s %24.16e rad    %s %20.10f arcsec      %s\n", q.name, value, degrees,
                    value * kArcsecondsPerRadian, q.meaning);
}

// The JSON rows of per-date quantities: {"jd": ..., "name": value, ...}.
void printJsonRows(const Quantity* quantities, int count, const std::vector<Date>& dates,
                   const std::vector<std::vector<double>>& rows, const std::vector<std::string>& warnings) {
    // dates, rows and warnings are indexed together, so they must have the same length. The caller
    // has already opened the JSON object and its array.
    for (size_t n = 0; n < rows.size(); ++n) {
        // A comma goes before every row but the first, so the array has no trailing comma. %.17g
        // keeps enough digits to read each double back exactly.
        std::printf("%s\n  {%s", n ? "," : "", jsonDate(dates[n], QARN_TT).c_str());
        for (int k = 0; k < count; ++k) std::printf(", \"%s\": %.17g", quantities[k].name, rows[n][k]);
        std::printf("%s}", jsonWarning(warnings[n]).c_str());
    }
    // Closes the array and the object that the calling command opened.
    std::printf("\n]}\n");
}

// Prints a units object keyed by quantity name, for example "dpsi": "rad" and "dpsi_rate":
// "rad/day". The caller adds the separating comma after it.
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
    // The header and every row use the scale of the first date, so dates must not be empty and all
    // rows share one set of date columns.
    std::printf("%s", csvDateHeader(dates.front().scale, QARN_TT).c_str());
    for (int k = 0; k < count; ++k) std::printf(",%s", csvColumn(quantities[k]).c_str());
    std::printf("\n");
    for (size_t n = 0; n < rows.size(); ++n) {
        std::printf("%s", csvDate(dates[n], dates.front().scale, QARN_TT).c_str());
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
    // The date options plus --model take values, and --json, --csv and the date flag stand alone.
    const Arguments args = parseArguments(argc, argv, modelOptions(), {"--json", "--csv", kDateFlag});
    const Format format = outputFormat(args);
    // The list starts with iau2006, which makes it the default. All four models define a nutation,
    // so nothing is refused here.
    const Model& model = parseModel(
        args, {EarthModel::Iau2006, EarthModel::Iau2000a, EarthModel::Iau, EarthModel::Iers}, "");
    // Index 0 means the dates begin at the first operand, or come from a range when one is given.
    const std::vector<Date> dates = commandDates(args, 0);
    std::vector<std::vector<double>> rows;
    std::vector<std::string> warnings;
    for (const Date& date : dates) {
        // Sized to the four values that each nutation function writes: dpsi, deps and their rates,
        // in the order of kNutation.
        std::vector<double> row(4);
        require(model.nutation(date.tt[0], date.tt[1], row.data()));
        // Warnings are kept per date so that the JSON rows can carry them. The text and CSV
        // outputs do not print them.
        warnings.push_back(rowWarning(date));
        rows.push_back(row);
    }

    if (format == Format::Json) {
        // The theory string is printed as it stands, so the model texts in kModels must not
        // contain quotes or backslashes.
        std::printf("{\"model\": \"%s\", \"theory\": \"%s\", ", model.key(), model.nutationTheory);
        printJsonUnits(kNutation, 4);
        // Opens the "nutations" array, which printJsonRows fills and then closes along with the
        // object.
        std::printf(", %s\"nutations\": [", jsonScale(dates).c_str());
        printJsonRows(kNutation, 4, dates, rows, warnings);
        return 0;
    }
    if (format == Format::Csv) {
        printCsvRows(kNutation, 4, dates, rows);
        return 0;
    }
    for (size_t n = 0; n < rows.size(); ++n) {
        if (n > 0) std::printf("\n");
        std::printf("Nutation at %s (%s): %s\n", dateHeading(dates[n], QARN_TT).c_str(), model.title,
                    model.nutationTheory);
        // false: no nutation quantity has the degrees flag, so the block has no degree column.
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
    const Arguments args = parseArguments(argc, argv, modelOptions(), {"--json", "--csv", kDateFlag});
    const Format format = outputFormat(args);
    // iau2000a is left out because its row has a null obliquity function, and the why text sends
    // the user to iau2006. iau2006 comes first and is the default.
    const Model& model = parseModel(args, {EarthModel::Iau2006, EarthModel::Iau, EarthModel::Iers},
                                    "iau2000a is a nutation alone: iau2006 gives the obliquity that goes with it");
    const std::vector<Date> dates = commandDates(args, 0);
    std::vector<std::vector<double>> rows;
    std::vector<std::string> warnings;
    for (const Date& date : dates) {
        // Eight slots, because the obliquity functions fill eight values: the four obliquities and
        // then the nutation, as iau2006Obliquity shows.
        double out[8];
        require(model.obliquity(date.tt[0], date.tt[1], out));
        warnings.push_back(rowWarning(date));
        // Only the first four values are kept, matching the four entries of kObliquity.
        rows.emplace_back(out, out + 4);
    }

    if (format == Format::Json) {
        std::printf("{\"model\": \"%s\", \"theory\": \"%s\", ", model.key(), model.obliquityTheory);
        printJsonUnits(kObliquity, 4);
        std::printf(", %s\"obliquities\": [", jsonScale(dates).c_str());
        printJsonRows(kObliquity, 4, dates, rows, warnings);
        return 0;
    }
    if (format == Format::Csv) {
        printCsvRows(kObliquity, 4, dates, rows);
        return 0;
    }
    for (size_t n = 0; n < rows.size(); ++n) {
        if (n > 0) std::printf("\n");
        std::printf("Obliquity of the ecliptic at %s (%s): %s\n", dateHeading(dates[n], QARN_TT).c_str(), model.title,
                    model.obliquityTheory);
        // true, because eps_mean and eps_true have the degrees flag. The two rates then get a
        // 21-character blank so their columns line up.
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

// The precession from one epoch to another: the twelve quantities and their rates, the matrix.
struct PrecessionRow {
    Date date0, date1;
    double quantities[24];
    double matrix[9];
    std::string warning;
};

int runPrecession(int argc, char** argv) {
    const Arguments args = parseArguments(argc, argv, modelOptions(), {"--json", "--csv", kDateFlag});
    const Format format = outputFormat(args);
    // iau2006 and iau2000a are left out because their rows have null precession functions. iau is
    // the default.
    const Model& model =
        parseModel(args, {EarthModel::Iau, EarthModel::Iers},
                   "the twelve quantities between two epochs are Simon et al.'s; IAU 2006 turns from the ICRS: "
                   "qarn icrs-to-true");
    // DATE0 DATE1, or DATE0 and a range of second epochs.
    const size_t expected = isRange(args) ? 1 : 2;
    // For example, `precession B1950 J2000` has two operands and passes, while `precession B1950`
    // without a range fails with "got 1".
    if (args.operands.size() != expected)
        throw UsageError(isRange(args) ? "expected the first epoch DATE0 before --from, --to and --step"
                                       : "expected two dates (DATE0 DATE1), got " +
                                             std::to_string(args.operands.size()));
    // DATE0 is read once in the chosen scale and paired with every second epoch.
    const Date date0 = readDate(args.operands[0], dateScale(args), "DATE0");
    std::vector<PrecessionRow> rows;
    // Index 1 skips DATE0, so this yields DATE1 or each date of the range.
    for (const Date& date1 : commandDates(args, 1)) {
        PrecessionRow row;
        row.date0 = date0;
        row.date1 = date1;
        // The buffer takes twelve values followed by their twelve rates. The outputs below read
        // the rate of quantity k at index 12 + k.
        require(model.precession(date0.tt[0], date0.tt[1], date1.tt[0], date1.tt[1], row.quantities, 24, 0, 12));
        require(model.equatorialPrecession(date0.tt[0], date0.tt[1], date1.tt[0], date1.tt[1], row.matrix));
        // A warning from the library comes first. Without one, the row carries DATE0's warning, or
        // else DATE1's.
        row.warning = libraryWarning();
        if (row.warning.empty()) row.warning = !date0.warning.empty() ? date0.warning : date1.warning;
        rows.push_back(row);
    }

    if (format == Format::Json) {
        std::printf("{\"model\": \"%s\", \"theory\": \"%s\", %s"
                    "\"units\": {\"value\": \"rad\", \"rate\": \"rad/day\", \"matrix\": \"none\"}, \"precessions\": [",
                    model.key(), model.precessionTheory, jsonScale({date0}).c_str());
        for (size_t n = 0; n < rows.size(); ++n) {
            const PrecessionRow& r = rows[n];
            // The two epochs are written under the keys jd0 and jd1 so they do not clash in one
            // row object.
            std::printf("%s\n  {%s, %s, \"quantities\": [", n ? "," : "", jsonDate(r.date0, QARN_TT, "jd0").c_str(),
                        jsonDate(r.date1, QARN_TT, "jd1").c_str());
            for (int k = 0; k < 12; ++k)
                std::printf("%s{\"name\": \"%s\", \"value\": %.17g, \"rate\": %.17g}", k ? ", " : "",
                            kPrecession[k].name, r.quantities[k], r.quantities[12 + k]);
            std::printf("], \"matrix\": [");
            // The matrix is stored row by row, so matrix[3i + j] is row i, column j, and each row
            // is printed as a JSON array of three.
            for (int i = 0; i < 3; ++i)
                std::printf("%s[%.17g, %.17g, %.17g]", i ? ", " : "", r.matrix[3 * i], r.matrix[3 * i + 1],
                            r.matrix[3 * i + 2]);
            std::printf("]%s}", jsonWarning(r.warning).c_str());
        }
        std::printf("\n]}\n");
        return 0;
    }
    if (format == Format::Csv) {
        // A line a second epoch: the two epochs, the twelve values, their rates and the matrix.
        std::printf("%s,%s", csvDateHeader(date0.scale, QARN_TT, "jd0").c_str(),
                    csvDateHeader(date0.scale, QARN_TT, "jd1").c_str());
        for (int k = 0; k < 12; ++k) std::printf(",%s_rad", kPrecession[k].name);
        for (int k = 0; k < 12; ++k) std::printf(",%s_rate_rad_per_day", kPrecession[k].name);
        // m11 .. m33 follow the same row-major order as the nine numbers written on each line
        // below.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) std::printf(",m%d%d", i + 1, j + 1);
        std::printf("\n");
        for (const PrecessionRow& r : rows) {
            std::printf("%s,%s", csvDate(r.date0, date0.scale, QARN_TT).c_str(),
                        csvDate(r.date1, date0.scale, QARN_TT).c_str());
            for (int k = 0; k < 24; ++k) std::printf(",%.17g", r.quantities[k]);
            for (int k = 0; k < 9; ++k) std::printf(",%.17g", r.matrix[k]);
            std::printf("\n");
        }
        return 0;
    }
    for (size_t n = 0; n < rows.size(); ++n) {
        const PrecessionRow& r = rows[n];
        if (n > 0) std::printf("\n");
        std::printf("Precession from t0 = %s to t1 = %s (%s): %s\n", dateHeading(r.date0, QARN_TT).c_str(),
                    dateHeading(r.date1, QARN_TT).c_str(), model.title, model.precessionTheory);
        std::printf("Each quantity: its value (rad, arcsec; deg for the large angles), then its rate (rad/day)\n");
        for (int k = 0; k < 12; ++k) {
            const double v = r.quantities[k];
            // Always written below, by one branch or the other, so it needs no initial value.
            char degrees[32];
            if (kPrecession[k].degrees)
                std::snprintf(degrees, sizeof degrees, " %16.10f deg", v * kDegreesPerRadian);
            else
                std::snprintf(degrees, sizeof degrees, "%21s", "");
            // One line per quantity: its value in radians, degrees or a 21-character blank,
            // arcseconds, and then its rate.
            std::printf("%-8s %24.16e rad%s %20.10f arcsec %24.16e rad/day  %s\n", kPrecession[k].name, v, degrees,
                        v * kArcsecondsPerRadian, r.quantities[12 + k], kPrecession[k].meaning);
        }
        std::printf("Equatorial precession matrix M (no unit), from the mean equator and equinox of t0 to those of\n"
                    "t1: x(t1) = M x(t0)\n");
        for (int i = 0; i < 3; ++i)
            std::printf("  %24.16e %24.16e %24.16e\n", r.matrix[3 * i], r.matrix[3 * i + 1], r.matrix[3 * i + 2]);
    }
    return 0;
}

// ---- fk5-to-true and equ-to-ecl --------------------------------------------------------------

const char* const kComponents[6] = {"x", "y", "z", "vx", "vy", "vz"};
// A rotation keeps the units of its input, so the JSON names no unit of its own.
const char* const kInputUnits = "the units of the input";

// Three or six numbers: a position, or a position and a velocity.  The velocity of a position
// alone is zero.
std::vector<double> parseState(const Arguments& args, size_t first) {
    // The subtraction is unsigned, so first must not exceed the operand count. turnToTrue checks
    // this, and runEquToEcl passes 0.
    const size_t count = args.operands.size() - first;
    if (count != 3 && count != 6)
        throw UsageError("expected a position (x y z) or a state (x y z vx vy vz), got " + std::to_string(count) +
                         " numbers");
    // Zero-filled, so a three-number position leaves vx, vy and vz at 0 for the rotation.
    std::vector<double> state(6, 0.0);
    // Each component's name is passed along so that a bad number can be reported by the name of
    // its slot.
    for (size_t k = 0; k < count; ++k) state[k] = parseNumber(args.operands[first + k], kComponents[k]);
    return state;
}

// A rotation keeps finite numbers finite unless they are close to the largest double.
void requireFiniteState(const double* state) {
    // All six slots are checked, including the zero velocity of a bare position.
    for (int k = 0; k < 6; ++k)
        if (!std::isfinite(state[k])) throw UsageError("the state is too large: its rotation is not finite");
}

// Turned states: count 3 (a position) or 6 numbers, with the frames they went between; the
// model and the dates of turns to the equator of date.
struct TurnedState {
    Date date;
    // Always six numbers. A position-only input still has its velocity turned, but only count of
    // them are printed.
    double state[6];
    std::string warning;
};

void printStates(const std::string& title, const char* from, const char* to, const std::vector<TurnedState>& rows,
                 int count, Format format, const Model* model) {
    // A null model means the undated equ-to-ecl output, which has no date column, model or scale.
    const bool dated = model != nullptr;
    if (format == Format::Csv) {
        // rows.front() supplies the scale for the whole table, so rows must not be empty.
        if (dated) std::printf("%s,", csvDateHeader(rows.front().date.scale, QARN_TT).c_str());
        for (int k = 0; k < count; ++k) std::printf("%s%s", k ? "," : "", kComponents[k]);
        std::printf("\n");
        for (const TurnedState& r : rows) {
            if (dated) std::printf("%s,", csvDate(r.date, rows.front().date.scale, QARN_TT).c_str());
            for (int k = 0; k < count; ++k) std::printf("%s%.17g", k ? "," : "", r.state[k]);
            std::printf("\n");
        }
        return;
    }
    if (format == Format::Json) {
        std::printf("{");
        if (dated) std::printf("\"model\": \"%s\", %s", model->key(), jsonScale({rows.front().date}).c_str());
        // The frames are named in full so that a JSON reader can tell FK5 J2000, the ICRS and the
        // J2000 equator apart.
        std::printf("\"from\": \"%s\", \"to\": \"%s\", \"units\": \"%s\", \"states\": [", from, to, kInputUnits);
        for (size_t n = 0; n < rows.size(); ++n) {
            std::printf("%s\n  {", n ? "," : "");
            if (dated) std::printf("%s, ", jsonDate(rows[n].date, QARN_TT).c_str());
            for (int k = 0; k < count; ++k) std::printf("%s\"%s\": %.17g", k ? ", " : "", kComponents[k], rows[n].state[k]);
            std::printf("%s}", jsonWarning(rows[n].warning).c_str());
        }
        std::printf("\n]}\n");
        return;
    }
    for (size_t n = 0; n < rows.size(); ++n) {
        if (n > 0) std::printf("\n");
        // The titles of the dated commands end in "of ", so the date heading completes the
        // sentence, followed by the model title in parentheses.
        std::printf("%s%s%s\n", title.c_str(), dated ? dateHeading(rows[n].date, QARN_TT).c_str() : "",
                    dated ? (std::string(" (") + model->title + " precession and nutation)").c_str() : "");
        // With count 3 only x, y and z are printed, each labelled with the length unit of the
        // input. The last three are labelled with its velocity unit.
        for (int k = 0; k < count; ++k)
            std::printf("%-3s %24.16e  %s of the input\n", kComponents[k], rows[n].state[k],
                        k < 3 ? "length unit" : "velocity unit");
    }
}

// A state from the frame of J2000 to the true equator and equinox of each date, by the model's
// turn: DATE x y z [vx vy vz], or x y z [vx vy vz] with a range of dates.
int turnToTrue(const Arguments& args, const Model& model, const std::string& title, const char* from) {
    const Format format = outputFormat(args);
    // Outside a range, operand 0 is the DATE and the numbers start at 1. In a range, every operand
    // is a number.
    const size_t first = isRange(args) ? 0 : 1;
    // Guards parseState's unsigned subtraction. A bare date with no numbers also fails here.
    if (args.operands.size() <= first) throw UsageError("expected a date and x y z [vx vy vz]");
    const std::vector<double> state = parseState(args, first);
    // Remembers whether the input was a position or a full state, since state itself always has
    // six entries.
    const int count = args.operands.size() - first == 3 ? 3 : 6;
    // The copy is cut down to the date operands, the DATE alone or none in a range. For example,
    // `fk5-to-true 2025-01-01 1 0 0` leaves just ["2025-01-01"] for commandDates.
    Arguments dateArgs = args;
    dateArgs.operands.resize(first);
    std::vector<TurnedState> rows;
    for (const Date& date : commandDates(dateArgs, 0)) {
        TurnedState row;
        row.date = date;
        // The full six-number state goes in even for a position, with a zero velocity. The result
        // lands in row.state, and a failure stops the whole command.
        require(model.toTrue(date.tt[0], date.tt[1], state.data(), row.state));
        row.warning = rowWarning(date);
        // Checked after the turn, because the rotation is what can push numbers near the largest
        // double past the finite range.
        requireFiniteState(row.state);
        rows.push_back(row);
    }
    printStates(title, from, "true equator and equinox of date", rows, count, format, &model);
    return 0;
}

int runFk5ToTrue(int argc, char** argv) {
    const Arguments args = parseArguments(argc, argv, modelOptions(), {"--json", "--csv", kDateFlag});
    // The FK5 commands take only the models whose toTrue turns from FK5 J2000. iau is the default.
    const Model& model = parseModel(args, {EarthModel::Iau, EarthModel::Iers},
                                    "IAU 2006 turns from the ICRS, not FK5: qarn icrs-to-true");
    return turnToTrue(args, model, "FK5 J2000 to the true equator and equinox of ",
                      "FK5 J2000: mean equator and equinox of J2000");
}

int runIcrsToTrue(int argc, char** argv) {
    const Arguments args = parseArguments(argc, argv, modelOptions(), {"--json", "--csv", kDateFlag});
    const Model& model =
        parseModel(args, {EarthModel::Iau2006}, "the older models turn from FK5 J2000: qarn fk5-to-true");
    return turnToTrue(args, model, "ICRS to the true equator and equinox of ", "ICRS");
}

int runEquToEcl(int argc, char** argv) {
    // There are no options with values and no date flag, so neither --model nor dates are
    // accepted.
    const Arguments args = parseArguments(argc, argv, {}, {"--json", "--csv"});
    const Format format = outputFormat(args);
    std::vector<double> state = parseState(args, 0);
    // There are no date operands, so the operand count alone tells a position (3) from a state
    // (6).
    const int count = args.operands.size() == 3 ? 3 : 6;
    TurnedState row;
    // No date or model is involved, so the result carries no library status to check. The state is
    // only checked for finite values.
    EquaToEcli2000Ex(state.data(), row.state);
    requireFiniteState(row.state);
    printStates("Equator of J2000 to the ecliptic of J2000 (obliquity 84381.412 arcsec)",
                "mean equator and equinox of J2000", "ecliptic and equinox of J2000 (obliquity 84381.412 arcsec)",
                {row}, count, format, nullptr);
    return 0;
}

}  // namespace

// Each entry gives the name, a one-line summary, the help text and the run function. The help text
// states the defaults and refused models that the parseModel calls above enforce.
extern const Command earthCommands[] = {
    {"nutation", "nutation in longitude and obliquity (IAU 2006, IAU 2000A, IAU 1980 or IERS 1996)",
     "usage: qarn nutation DATE... [--model iau2006|iau2000a|iau|iers] [--scale tt|tdb|ut1|utc|tai]\n"
     "                             [--json|--csv]\n"
     "       qarn nutation --from DATE --to DATE --step N[d|h|m|s]\n"
     "options: --model  iau2006 (the default), iau2000a, iau or iers, in any case\n"
     "         --json   print the nutations as JSON\n"
     "         --csv    print them as CSV: jd_tt, utc, dpsi_rad .. deps_rate_rad_per_day\n"
     "Prints the nutation at dates turned into Terrestrial Time (TT), for the model:\n"
     "  iau2006   the IAU 2000A nutation (Mathews, Herring and Buffett 2002: 678 luni-solar and\n"
     "            687 planetary terms) in the form that goes with the IAU 2006 precession: dpsi\n"
     "            times 1 + 0.4697e-6 - 2.7774e-6 t, deps times 1 - 2.7774e-6 t (t in Julian\n"
     "            centuries from J2000); it is the nutation of today's IAU 2006/2000A model\n"
     "  iau2000a  the IAU 2000A nutation as published\n"
     "  iau       the IAU 1980 theory of nutation (106 terms)\n"
     "  iers      the nutation of the IERS Conventions (1996): 263 luni-solar and 112 planetary\n"
     "            terms, the free-core nutation and the corrections to the precession and\n"
     "            obliquity rates\n"
     "iau and iers take the Delaunay arguments of Simon et al. (1994).\n"
     "  dpsi       nutation in longitude (rad, with arcsec beside it)\n"
     "  deps       nutation in obliquity (rad, arcsec)\n"
     "  dpsi_rate  its rate (rad/day, with arcsec/day beside it)\n"
     "  deps_rate  its rate (rad/day, arcsec/day)\n"
     "With iers the rates are those of the luni-solar series alone.  The JSON and the CSV give\n"
     "radians and radians per day only.\n"
     "Examples:\n"
     "  qarn nutation 2025-01-01T00:00Z                 IAU 2006/2000A, a UTC date\n"
     "  qarn nutation J2000 --model iau2000a --json     the IAU 2000A series as published\n"
     "  qarn nutation J2000 --model iau                 the IAU 1980 nutation of the original exports\n"
     QARN_CLI_DATES_HELP,
     runNutation},
    {"obliquity", "mean and true obliquity of the ecliptic (IAU 2006, IAU 1980 or IERS 1996)",
     "usage: qarn obliquity DATE... [--model iau2006|iau|iers] [--scale tt|tdb|ut1|utc|tai]\n"
     "                              [--json|--csv]\n"
     "       qarn obliquity --from DATE --to DATE --step N[d|h|m|s]\n"
     "options: --model  iau2006 (the default), iau or iers, in any case\n"
     "         --json   print the obliquities as JSON\n"
     "         --csv    print them as CSV: jd_tt, utc, eps_mean_rad .. eps_true_rate_rad_per_day\n"
     "Prints the obliquity of the ecliptic at dates turned into TT, for the model:\n"
     "  iau2006  the IAU 2006 mean obliquity (Hilton et al. 2006: 84381.406\" at J2000, the rate\n"
     "           -46.836769\"/century) and the IAU 2006 form of the IAU 2000A nutation\n"
     "  iau      the mean obliquity with the rate of Williams (1994), 468.0927\"/millennium, and the\n"
     "           IAU 1980 nutation\n"
     "  iers     the mean obliquity with the rate 468.09555\"/millennium and the nutation of the\n"
     "           IERS Conventions (1996)\n"
     "(iau2000a names a nutation alone; iau2006 gives the obliquity that goes with it.)\n"
     "  eps_mean       mean obliquity (rad, with deg and arcsec beside it)\n"
     "  eps_true       true obliquity, the mean obliquity plus the nutation in obliquity (rad,\n"
     "                 deg, arcsec)\n"
     "  eps_mean_rate  rate of the mean obliquity (rad/day, with arcsec/day beside it)\n"
     "  eps_true_rate  rate of the true obliquity (rad/day, arcsec/day)\n"
     "The JSON and the CSV give radians and radians per day only.\n"
     "Examples:\n"
     "  qarn obliquity 2025-01-01                       IAU 2006, 0h TT\n"
     "  qarn obliquity J2000 --model iers --json        the IERS (1996) obliquity\n"
     QARN_CLI_DATES_HELP,
     runObliquity},
    {"precession", "precession quantities and matrix between two epochs",
     "usage: qarn precession DATE0 DATE1 [--model iau|iers] [--scale tt|tdb|ut1|utc|tai] [--json|--csv]\n"
     "       qarn precession DATE0 --from DATE --to DATE --step N[d|h|m|s]\n"
     "options: --model  iau (the default) or iers, in any case; the quantities between two\n"
     "                  epochs belong to these models, so iau2006 is refused (its precession of\n"
     "                  a date is in 'qarn icrs-to-true')\n"
     "         --json   print the quantities and the matrix as JSON\n"
     "         --csv    print them as CSV, a line a second epoch: jd0_tt, utc0, jd1_tt, utc1, the\n"
     "                  twelve values (P_A_rad ..), their rates (P_A_rate_rad_per_day ..), m11 .. m33\n"
     "Prints the precession from the epoch t0 = DATE0 to the epoch t1 = DATE1 (turned into TT:\n"
     "B1950 J2000, for instance), or to each date of a range, from the general expressions of\n"
     "Simon et al. (1994) with the constants of the model: iau (the IAU precession quantities)\n"
     "or iers (those of the IERS Conventions 1996).\n"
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
     "Example: qarn precession B1950 J2000 --json\n"
     QARN_CLI_DATES_HELP,
     runPrecession},
    {"fk5-to-true", "a state from FK5 J2000 to the true equator of date",
     "usage: qarn fk5-to-true DATE x y z [vx vy vz] [--model iau|iers] [--scale ...] [--json|--csv]\n"
     "       qarn fk5-to-true x y z [vx vy vz] --from DATE --to DATE --step N[d|h|m|s]\n"
     "options: --model  iau (the default) or iers, in any case; iau2006 turns from the ICRS\n"
     "                  instead, with 'qarn icrs-to-true'\n"
     "         --json   print the state as JSON\n"
     "         --csv    print it as CSV: jd_tt, utc, x, y, z [, vx, vy, vz]\n"
     "Turns a position (x y z) or a state (x y z vx vy vz) from FK5 J2000, the mean equator and\n"
     "equinox of J2000, to the true equator and equinox of the date (turned into TT): precession\n"
     "then nutation, with the model iau (IAU precession quantities, IAU 1980 nutation) or iers\n"
     "(IERS Conventions 1996).  The conversion is a rotation: the numbers\n"
     "come back in the units of the input.  With three numbers the velocity is taken as zero\n"
     "and only the position is printed.\n"
     "Example: qarn fk5-to-true 2025-01-01T00:00Z 1 0 0 --model iers\n"
     QARN_CLI_DATES_HELP,
     runFk5ToTrue},
    {"icrs-to-true", "a state from the ICRS to the true equator of date (IAU 2006/2000A)",
     "usage: qarn icrs-to-true DATE x y z [vx vy vz] [--scale ...] [--json|--csv]\n"
     "       qarn icrs-to-true x y z [vx vy vz] --from DATE --to DATE --step N[d|h|m|s]\n"
     "options: --model  iau2006, the only model from the ICRS (FK5 J2000 with iau or iers:\n"
     "                  'qarn fk5-to-true')\n"
     "         --json   print the state as JSON\n"
     "         --csv    print it as CSV: jd_tt, utc, x, y, z [, vx, vy, vz]\n"
     "Turns a position (x y z) or a state (x y z vx vy vz) from the ICRS (GCRS axes) to the true\n"
     "equator and equinox of the date (turned into TT) by today's IAU model: the frame bias, the\n"
     "IAU 2006 precession and the IAU 2000A nutation (the matrix of qarn_iau2006_npb_matrix).  The\n"
     "position comes back in its own unit; the velocity must be in that unit per day, since the\n"
     "turning of the equator of date (about 7e-7 of the position a day) is added to it.  With\n"
     "three numbers the velocity is taken as zero and only the position is printed.\n"
     "Example: qarn icrs-to-true 2025-01-01T00:00Z 1 0 0 --json\n"
     QARN_CLI_DATES_HELP,
     runIcrsToTrue},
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
// Computed from the array itself, so adding or removing an entry keeps the count right.
extern const int earthCommandCount = sizeof earthCommands / sizeof earthCommands[0];

}  // namespace qarn_cli
