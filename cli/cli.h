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

// A whole string read as a finite double, or a usage error naming what was expected.
double parseNumber(const std::string& text, const std::string& what);

// Exactly `count` numeric operands, or a usage error listing their names.
std::vector<double> numericOperands(const Arguments& args, const std::vector<std::string>& names);

// A Julian date as printed in the tool's headings (six decimals).
std::string jdText(double jd);

// Every operand read as a Julian date; at least one is required.
std::vector<double> parseDates(const Arguments& args);

// The theories have no range, but a date so far away that their arguments lose every digit
// gives NaN: refuse it (a usage error) rather than print it, and so keep it out of the JSON.
void requireFinite(const double* values, int count, double jd);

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

}  // namespace qarn_cli

#endif
