// Angles and times as an observer reads them: right ascension in hours, minutes and seconds,
// declination in degrees, arcminutes and arcseconds, a light time in minutes and seconds.
// Each value is rounded as a whole to its last printed decimal before it is split, so that a
// carry reaches the larger units: 4h 59m 59.9996s prints as 5h 00m 00.000s, never as 60.000s.
#ifndef QARN_CLI_SEXAGESIMAL_H
#define QARN_CLI_SEXAGESIMAL_H

#include <cmath>
#include <cstdio>
#include <string>

namespace qarn_cli {

const double kSexagesimalPi = 3.14159265358979323846;

// A non-negative value counted in steps of 10^-decimals of its smallest unit, `perUnit` of them
// to one unit of the value: rounded once, as a whole.
inline long long roundedSteps(double value, double perUnit, int decimals) {
    return std::llround(value * perUnit * std::pow(10.0, decimals));
}

// Steps of 10^-decimals of a second (or an arcsecond) split into hours (degrees), minutes,
// seconds and the decimals of the seconds.
struct Sexagesimal {
    long long whole, minutes, seconds, fraction;
};

inline Sexagesimal splitSteps(long long steps, int decimals) {
    long long scale = 1;
    for (int k = 0; k < decimals; ++k) scale *= 10;
    const long long seconds = steps / scale;
    return {seconds / 3600, seconds / 60 % 60, seconds % 60, steps % scale};
}

// A right ascension (radians, any turn) as " 4h 47m 31.773s": to 0.001 s, 0h to 23h.
inline std::string hoursMinutesSeconds(double radians) {
    const double turns = radians / (2.0 * kSexagesimalPi);
    const long long stepsPerDay = 24LL * 3600 * 1000;
    long long steps = roundedSteps(turns - std::floor(turns), 86400.0, 3);
    if (steps >= stepsPerDay) steps -= stepsPerDay;  // 23h 59m 59.9996s is 0h
    const Sexagesimal s = splitSteps(steps, 3);
    char text[64];
    std::snprintf(text, sizeof text, "%2lldh %02lldm %02lld.%03llds", s.whole, s.minutes, s.seconds, s.fraction);
    return text;
}

// A declination (radians) as "+21° 47′ 14.67″": to 0.01″, with its sign; a value that
// rounds to zero is +00° 00′ 00.00″.
inline std::string degreesMinutesSeconds(double radians) {
    const double degrees = radians * 180.0 / kSexagesimalPi;
    const long long steps = roundedSteps(std::fabs(degrees), 3600.0, 2);
    const Sexagesimal s = splitSteps(steps, 2);
    char text[64];
    std::snprintf(text, sizeof text, "%c%02lld\u00b0 %02lld\u2032 %02lld.%02lld\u2033",
                  degrees < 0 && steps != 0 ? '-' : '+', s.whole, s.minutes, s.seconds, s.fraction);
    return text;
}

// A light time (days, not negative) as "8m 19.005s": to 0.001 s, as many minutes as there are.
inline std::string minutesSeconds(double days) {
    const Sexagesimal s = splitSteps(roundedSteps(days, 86400.0, 3), 3);
    char text[64];
    std::snprintf(text, sizeof text, "%lldm %02lld.%03llds", s.whole * 60 + s.minutes, s.seconds, s.fraction);
    return text;
}

}  // namespace qarn_cli

#endif
