// A program built against an installed Qarn: the C++ exports of qarn.h and the plain C interface
// of qarn_c.h give the Earth at J2000.0, the same numbers both ways.
#include <cmath>
#include <cstdio>

#include "qarn.h"
#include "qarn_c.h"

int main() {
    TimeVector t = {2451545.0, 0.0};
    double exported[6], plain[6];
    if (Planet(t, 300, exported) || qarn_planet(2451545.0, 0.0, 300, plain) != QARN_OK) {
        std::fprintf(stderr, "Planet failed: %s\n", qarn_last_error());
        return 1;
    }
    // VSOP87A Earth at J2000.0, FK5 J2000 equator (the library's own check values).
    const bool right = std::fabs(exported[0] + 0.1771350327) < 1e-10 && std::fabs(exported[1] - 0.8874285483) < 1e-10;
    bool same = true;
    for (int k = 0; k < 6; ++k) same = same && exported[k] == plain[k];
    std::printf("qarn %s: Earth at J2000.0 x = %.10f AU (%s)\n", qarn_version(), exported[0],
                right && same ? "as expected" : "WRONG");
    return right && same ? 0 : 1;
}
