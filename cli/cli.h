// The qarn command-line tool: shared parsing and printing for the subcommands.
#ifndef QARN_CLI_H
#define QARN_CLI_H

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace qarn_cli {

// A usage error: reported as one line on stderr with exit status 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A failure reported by the library: the message is printed and the exit status is 1.
struct LibraryFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Arguments of one subcommand: --name VALUE options, --flag switches and plain operands.
// Operands may be negative numbers; only words starting with "--" are options.
struct Arguments {
    std::map<std::string, std::string> options;
    std::vector<std::string> flags;
    std::vector<std::string> operands;

    bool hasFlag(const std::string& name) const;
    bool hasOption(const std::string& name) const { return options.count(name) != 0; }
    // The value of a required numeric option.
    double number(const std::string& name) const;
};

// Split argv into options (those named in valueOptions take a value), flags (named in
// flagNames) and operands.  Unknown options are usage errors.
Arguments parseArguments(int argc, char** argv, const std::vector<std::string>& valueOptions,
                         const std::vector<std::string>& flagNames);

// The text in lower case (ASCII): names of bodies, satellites and models are matched in any case.
std::string lowerCase(const std::string& text);

// True for the IERS model and false for the IAU model, named "iers" or "iau" in any case; a
// usage error otherwise.
bool isIersModel(const std::string& word);

// A whole string read as a finite double, or a usage error naming what was expected.
double parseNumber(const std::string& text, const std::string& what);

// Exactly `count` numeric operands, or a usage error listing their names.
std::vector<double> numericOperands(const Arguments& args, const std::vector<std::string>& names);

// The library's message without its trailing line break.
std::string libraryMessage(const std::string& text);

// Open a JPL DE file for the library's JPL functions, or a LibraryFailure with its message and
// the path.
void openEphemeris(const std::string& path);

// A Julian date as printed in the tool's headings (six decimals).
std::string jdText(double jd);

// A date from the command line, kept as the two parts of a Julian date: a calendar date as its
// 0h and the fraction of the day, an epoch as J2000 (or B1900) and the days from it, so that
// the library's two-part dates keep every digit given.
struct Date {
    enum Form { Number, Mjd, Calendar, Epoch };
    Form form = Number;
    std::string text;       // as given
    double whole = 0.0;     // t[0]: a plain Julian date is all here
    double part = 0.0;      // t[1]
    bool ut = false;        // given in UT and turned into TT
    double utJd = 0.0;      // with ut: the date as given
    double deltaT = 0.0;    // with ut: TT - UT in seconds, from newDT
    double jd() const { return whole + part; }
};

// A date in any of the forms that `qarn --help` lists, in the time scale it was given in, or a
// usage error naming the text, what it was for (`what`, may be empty) and what was expected.
Date parseDate(const std::string& text, const std::string& what);

// With `ut` the date was given in UT: it becomes TT by newDT's Delta T, which is kept.
// Epochs are TT by definition and are refused then.
void applyTimeScale(Date& date, bool ut);

// Operands from `first` on read as dates, in TT (in UT with --ut); at least one is required.
std::vector<Date> parseDates(const Arguments& args, size_t first = 0);

// The date operand at `index` (in TT, or UT with --ut), or a usage error naming it `what`.
Date dateOperand(const Arguments& args, size_t index, const std::string& what);

// The date of a --name option as given, before any --ut, or a usage error when it is missing.
Date dateOption(const Arguments& args, const std::string& name);

// Where a date came from, unless it was a Julian date in TT: "from 2024-03-01T12:00 TT",
// "from 2024-03-01 UT, Delta T 69.18 s", "from JD 2460371.000000 UT, Delta T 69.18 s"; else "".
std::string dateNote(const Date& date);

// "JD 2460371.000000 TDB", with where the date came from unless it was a Julian date in TT:
// "(from 2024-03-01T12:00 TT)", "(from 2024-03-01 UT, Delta T 69.18 s)".
std::string dateHeading(const Date& date, const char* scale);

// How results are printed: text, --json or --csv (not both).
enum class Format { Text, Json, Csv };
Format outputFormat(const Arguments& args);

// Whether any date was given as anything but a Julian date in TT: then the JSON says which time
// scale its dates are in and whether they came from UT.
bool anyConverted(const std::vector<Date>& dates);
bool anyUt(const std::vector<Date>& dates);

// `"time_scale": "TT", "ut_input": false, ` for the top of a JSON object when anyConverted,
// else nothing.
std::string jsonTimeScale(const std::vector<Date>& dates, const char* scale);

// A JSON row's date: `"jd": 2460371.0008` and, for a date from UT, `"jd_ut"` and `"delta_t"`
// (seconds).  `key` names the Julian date ("jd", "jd0", ...).
std::string jsonDate(const Date& date, const std::string& key = "jd");

// The CSV columns of a date: jd_tt (or jd_tdb), and with ut jd_ut and delta_t_s; and a row's
// values for them.
std::string csvDateHeader(const char* scale, bool ut, const std::string& key = "jd");
std::string csvDate(const Date& date, bool ut);

// A number as JSON and CSV print it: every digit of the double.
std::string fullPrecision(double value);

// The theories have no range, but a date so far away that their arguments lose every digit
// gives NaN: refuse it (a usage error) rather than print it, and so keep it out of the JSON.
void requireFinite(const double* values, int count, double jd);

// What every command that takes dates accepts, for its --help; `qarn --help` tells it all.
#define QARN_CLI_DATES_HELP                                                                       \
    "Dates (JD): a Julian date (2460371.5), a calendar date 2024-03-01 or 2024-03-01T12:30[:15.5]\n" \
    "(Gregorian from 1582-10-15, Julian before; year 0 is 1 BC), an epoch J2000 or B1950, or\n"      \
    "MJD60370.5.  Dates are TT; with --ut they are UT and become TT by Delta T (newDT).\n"         \
    "'qarn --help' gives every form.\n"

struct Command {
    const char* name;
    const char* summary;  // one line for `qarn --help`
    const char* help;     // the full text for `qarn NAME --help`
    int (*run)(int argc, char** argv);  // argv[0] is the subcommand name
};

// Subcommands, one group per subsystem (each defined in its own *_commands.cpp).
extern const Command orbitCommands[];
extern const int orbitCommandCount;
extern const Command jplCommands[];
extern const int jplCommandCount;
extern const Command planetCommands[];
extern const int planetCommandCount;
extern const Command moonCommands[];
extern const int moonCommandCount;
extern const Command earthCommands[];
extern const int earthCommandCount;
extern const Command satelliteCommands[];
extern const int satelliteCommandCount;
extern const Command placeCommands[];
extern const int placeCommandCount;

}  // namespace qarn_cli

#endif
