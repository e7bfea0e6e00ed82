#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "cli.h"

namespace qarn_cli {

bool Arguments::hasFlag(const std::string& name) const {
    for (const std::string& f : flags)
        if (f == name) return true;
    return false;
}

double Arguments::number(const std::string& name) const {
    auto it = options.find(name);
    if (it == options.end()) throw UsageError("missing required option " + name);
    return parseNumber(it->second, name);
}

Arguments parseArguments(int argc, char** argv, const std::vector<std::string>& valueOptions,
                         const std::vector<std::string>& flagNames) {
    Arguments args;
    for (int k = 1; k < argc; ++k) {
        const std::string word = argv[k];
        if (word.size() > 2 && word.compare(0, 2, "--") == 0) {
            bool known = false;
            for (const std::string& o : valueOptions) {
                if (o == word) {
                    if (k + 1 >= argc) throw UsageError("option " + word + " needs a value");
                    args.options[word] = argv[++k];
                    known = true;
                }
            }
            for (const std::string& f : flagNames) {
                if (f == word) {
                    args.flags.push_back(word);
                    known = true;
                }
            }
            if (!known) throw UsageError("unknown option " + word);
        } else {
            args.operands.push_back(word);
        }
    }
    return args;
}

double parseNumber(const std::string& text, const std::string& what) {
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(begin, &end);
    if (text.empty() || end == begin || *end != '\0' || errno == ERANGE || !std::isfinite(value))
        throw UsageError("'" + text + "' is not a number (" + what + ")");
    return value;
}

std::vector<double> numericOperands(const Arguments& args, const std::vector<std::string>& names) {
    if (args.operands.size() != names.size()) {
        std::string list;
        for (const std::string& n : names) list += (list.empty() ? "" : " ") + n;
        throw UsageError("expected " + std::to_string(names.size()) + " numbers (" + list + "), got " +
                         std::to_string(args.operands.size()));
    }
    std::vector<double> values;
    for (size_t k = 0; k < names.size(); ++k) values.push_back(parseNumber(args.operands[k], names[k]));
    return values;
}

void requireFinite(const double* values, int count, double jd) {
    for (int k = 0; k < count; ++k)
        if (!std::isfinite(values[k])) {
            char text[64];
            std::snprintf(text, sizeof text, "%.15g", jd);
            throw UsageError(std::string("JD ") + text + " is too far from J2000: the theories give no finite value");
        }
}

std::string jdText(double jd) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", jd);
    return text;
}

std::vector<double> parseDates(const Arguments& args) {
    if (args.operands.empty()) throw UsageError("expected at least one Julian date");
    std::vector<double> dates;
    for (const std::string& word : args.operands) dates.push_back(parseNumber(word, "Julian date"));
    return dates;
}

}  // namespace qarn_cli
