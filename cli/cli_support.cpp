#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "cli.h"
#include "qarn.h"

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

std::string lowerCase(const std::string& text) {
    std::string lower;
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

bool isIersModel(const std::string& word) {
    const std::string lower = lowerCase(word);
    if (lower != "iau" && lower != "iers") throw UsageError("unknown model '" + word + "' (iau or iers)");
    return lower == "iers";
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

std::string libraryMessage(const std::string& text) {
    std::string message = text;
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '\t'))
        message.pop_back();
    return message;
}

void openEphemeris(const std::string& path) {
    if (JPLopen(path.c_str())) throw LibraryFailure(libraryMessage(qarn_error) + " (" + path + ")");
}

std::string jdText(double jd) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", jd);
    return text;
}

namespace {

const char* const kDateForms =
    "a Julian date such as 2451545.0, a calendar date YYYY-MM-DD or YYYY-MM-DDThh:mm[:ss[.sss]], an epoch "
    "J2000 or B1950, or MJD51544.5";
const char* const kCalendarForms = "expected YYYY-MM-DD, YYYY-MM-DDThh:mm or YYYY-MM-DDThh:mm:ss[.sss]";

// The reform of the calendar: the Julian 1582 October 4 was followed by the Gregorian October 15.
const long long kReformYear = 1582, kReformMonth = 10, kLastJulianDay = 4, kFirstGregorianDay = 15;

[[noreturn]] void notADate(const std::string& text, const std::string& what, const std::string& reason) {
    throw UsageError("'" + text + "' is not a date" + (what.empty() ? "" : " (" + what + ")") + ": " + reason);
}

// The whole text read as a finite double (strtod's forms), or false.
bool readNumber(const std::string& text, double& value) {
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    value = std::strtod(begin, &end);
    return !text.empty() && end != begin && *end == '\0' && errno != ERANGE && std::isfinite(value);
}

// A decimal number with no sign or exponent: digits, then perhaps a point and more digits.
bool plainDecimal(const std::string& text) {
    size_t i = 0, digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    }
    return digits > 0 && i == text.size();
}

long long floorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

bool isGregorian(long long year, long long month, long long day) {
    if (year != kReformYear) return year > kReformYear;
    if (month != kReformMonth) return month > kReformMonth;
    return day >= kFirstGregorianDay;
}

long long daysInMonth(long long year, long long month, bool gregorian) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month != 2) return days[month - 1];
    const bool leap = floorDiv(year, 4) * 4 == year &&
                      (!gregorian || floorDiv(year, 100) * 100 != year || floorDiv(year, 400) * 400 == year);
    return leap ? 29 : 28;
}

// The Julian day number (the Julian date of noon) of a day of the Gregorian or the Julian
// calendar, with astronomical years: valid for every year, negative ones too.
long long julianDayNumber(long long year, long long month, long long day, bool gregorian) {
    const long long a = floorDiv(14 - month, 12);
    const long long y = year + 4800 - a, m = month + 12 * a - 3;
    const long long days = day + floorDiv(153 * m + 2, 5) + 365 * y + floorDiv(y, 4);
    return gregorian ? days - floorDiv(y, 100) + floorDiv(y, 400) - 32045 : days - 32083;
}

// `count` digits at text[i], read into value; false when they are not there.
bool fixedDigits(const std::string& text, size_t& i, int count, long long& value) {
    value = 0;
    for (int k = 0; k < count; ++k, ++i) {
        if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// A calendar date [sign]YYYY-MM-DD with an optional time of day after a T or a space.
Date calendarDate(const std::string& text, const std::string& what) {
    size_t i = 0;
    long long sign = 1;
    const bool signedYear = text[0] == '-' || text[0] == '+';
    if (signedYear) sign = text[i++] == '-' ? -1 : 1;
    long long year = 0;
    int yearDigits = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i, ++yearDigits)
        if (yearDigits < 10) year = year * 10 + (text[i] - '0');
    if (yearDigits > 9) notADate(text, what, "a year has at most nine digits");
    if (yearDigits < 4 && !signedYear)
        notADate(text, what, "a year has four digits or more (0024 for AD 24) or a sign (-500)");
    year *= sign;

    long long month = 0, day = 0, hour = 0, minute = 0;
    double seconds = 0.0;
    bool shaped = i < text.size() && text[i++] == '-' && fixedDigits(text, i, 2, month) && i < text.size() &&
                  text[i++] == '-' && fixedDigits(text, i, 2, day);
    if (shaped && i < text.size()) {
        shaped = (text[i] == 'T' || text[i] == ' ') && fixedDigits(text, ++i, 2, hour) && i < text.size() &&
                 text[i++] == ':' && fixedDigits(text, i, 2, minute);
        if (shaped && i < text.size()) {
            const size_t start = ++i;
            long long whole = 0;
            shaped = text[start - 1] == ':' && fixedDigits(text, i, 2, whole);
            if (shaped && i < text.size()) {
                shaped = text[i++] == '.' && i < text.size();
                while (shaped && i < text.size()) shaped = std::isdigit(static_cast<unsigned char>(text[i++]));
            }
            if (shaped) seconds = std::strtod(text.c_str() + start, nullptr);
        }
    }
    if (!shaped) notADate(text, what, kCalendarForms);

    if (month < 1 || month > 12) notADate(text, what, "month " + std::to_string(month) + " is not 1 to 12");
    if (year == kReformYear && month == kReformMonth && day > kLastJulianDay && day < kFirstGregorianDay)
        notADate(text, what,
                 "1582-10-05 to 1582-10-14 do not exist: the Julian calendar's 1582-10-04 was followed by the "
                 "Gregorian 1582-10-15");
    const bool gregorian = isGregorian(year, month, day);
    const long long length = daysInMonth(year, month, gregorian);
    if (month == 2 && day == 29 && length == 28)
        notADate(text, what, "February " + std::to_string(year) + " has 28 days in the " +
                                 (gregorian ? "Gregorian" : "Julian") + " calendar");
    if (day < 1 || day > length)
        notADate(text, what, "day " + std::to_string(day) + " is not 1 to " + std::to_string(length) + " of its month");
    if (hour > 23) notADate(text, what, "hour " + std::to_string(hour) + " is not 00 to 23");
    if (minute > 59) notADate(text, what, "minute " + std::to_string(minute) + " is not 00 to 59");
    if (!(seconds < 60.0))
        notADate(text, what, "seconds are below 60 (TT and UT have no leap seconds)");

    Date date;
    date.form = Date::Calendar;
    date.text = text;
    date.whole = static_cast<double>(julianDayNumber(year, month, day, gregorian)) - 0.5;
    date.part = ((hour * 60 + minute) * 60 + seconds) / 86400.0;
    return date;
}

// "jd" -> "delta_t", "jd0" -> "delta_t0": the Delta T beside each Julian date.
std::string deltaTKey(const std::string& key) { return "delta_t" + key.substr(2); }

}  // namespace

Date parseDate(const std::string& text, const std::string& what) {
    Date date;
    date.text = text;
    double value = 0.0;
    if (readNumber(text, value)) {
        date.whole = value;
        return date;
    }
    // A calendar date: a year (perhaps signed) and a hyphen.
    size_t i = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    const size_t digits = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    if (i > digits && i < text.size() && text[i] == '-') return calendarDate(text, what);

    std::string upper;
    for (char c : text) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper.compare(0, 3, "MJD") == 0 && upper.size() > 3 && !std::isspace(static_cast<unsigned char>(upper[3])) &&
        readNumber(text.substr(3), value)) {
        date.form = Date::Mjd;
        date.whole = 2400000.5;
        date.part = value;
        return date;
    }
    // Julian epochs count Julian years of 365.25 days from J2000.0 = JD 2451545.0 TT; Besselian
    // ones tropical years of 365.242198781 days from B1900.0 = JD 2415020.31352 (Lieske 1979).
    if ((upper[0] == 'J' || upper[0] == 'B') && plainDecimal(text.substr(1))) {
        const double epoch = std::strtod(text.c_str() + 1, nullptr);
        date.form = Date::Epoch;
        if (upper[0] == 'J') {
            date.whole = 2451545.0;
            date.part = (epoch - 2000.0) * 365.25;
        } else {
            date.whole = 2415020.31352;
            date.part = (epoch - 1900.0) * 365.242198781;
        }
        if (std::isfinite(date.part)) return date;
    }
    throw UsageError("'" + text + "' is not a number or a date (" + (what.empty() ? "" : what + ": ") + kDateForms +
                     ")");
}

void applyTimeScale(Date& date, bool ut) {
    if (!ut) return;
    if (date.form == Date::Epoch)
        throw UsageError("'" + date.text + "' is an epoch, which is TT: give it without --ut");
    date.utJd = date.jd();
    date.deltaT = newDT(date.utJd);
    const double part = date.part + date.deltaT / 86400.0;
    if (!std::isfinite(part)) {
        char text[64];
        std::snprintf(text, sizeof text, "%.15g", date.utJd);
        throw UsageError(std::string("JD ") + text + " is too far from J2000: Delta T is not finite");
    }
    date.part = part;
    date.ut = true;
}

std::vector<Date> parseDates(const Arguments& args, size_t first) {
    if (args.operands.size() <= first) throw UsageError("expected at least one Julian date");
    std::vector<Date> dates;
    for (size_t k = first; k < args.operands.size(); ++k) dates.push_back(dateOperand(args, k, ""));
    return dates;
}

Date dateOperand(const Arguments& args, size_t index, const std::string& what) {
    Date date = parseDate(args.operands.at(index), what);
    applyTimeScale(date, args.hasFlag("--ut"));
    return date;
}

Date dateOption(const Arguments& args, const std::string& name) {
    auto it = args.options.find(name);
    if (it == args.options.end()) throw UsageError("missing required option " + name);
    return parseDate(it->second, name);
}

std::string dateNote(const Date& date) {
    if (date.ut) {
        char deltaT[64];
        std::snprintf(deltaT, sizeof deltaT, "%.2f", date.deltaT);
        return "from " + (date.form == Date::Number ? "JD " + jdText(date.utJd) : date.text) + " UT, Delta T " +
               deltaT + " s";
    }
    return date.form == Date::Number ? "" : "from " + date.text + " TT";
}

std::string dateHeading(const Date& date, const char* scale) {
    const std::string note = dateNote(date);
    return "JD " + jdText(date.jd()) + " " + scale + (note.empty() ? "" : " (" + note + ")");
}

Format outputFormat(const Arguments& args) {
    const bool json = args.hasFlag("--json"), csv = args.hasFlag("--csv");
    if (json && csv) throw UsageError("give --json or --csv, not both");
    return json ? Format::Json : csv ? Format::Csv : Format::Text;
}

bool anyConverted(const std::vector<Date>& dates) {
    for (const Date& d : dates)
        if (d.ut || d.form != Date::Number) return true;
    return false;
}

bool anyUt(const std::vector<Date>& dates) {
    for (const Date& d : dates)
        if (d.ut) return true;
    return false;
}

std::string fullPrecision(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

std::string jsonTimeScale(const std::vector<Date>& dates, const char* scale) {
    if (!anyConverted(dates)) return "";
    return std::string("\"time_scale\": \"") + scale + "\", \"ut_input\": " + (anyUt(dates) ? "true" : "false") + ", ";
}

std::string jsonDate(const Date& date, const std::string& key) {
    std::string text = "\"" + key + "\": " + fullPrecision(date.jd());
    if (date.ut)
        text += ", \"" + key + "_ut\": " + fullPrecision(date.utJd) + ", \"" + deltaTKey(key) +
                "\": " + fullPrecision(date.deltaT);
    return text;
}

std::string csvDateHeader(const char* scale, bool ut, const std::string& key) {
    std::string text = key + "_" + lowerCase(scale);
    if (ut) text += "," + key + "_ut," + deltaTKey(key) + "_s";
    return text;
}

std::string csvDate(const Date& date, bool ut) {
    std::string text = fullPrecision(date.jd());
    if (ut) text += "," + fullPrecision(date.utJd) + "," + fullPrecision(date.deltaT);
    return text;
}

}  // namespace qarn_cli
