// The published ELP2000-82B files read afresh by the tests: every term of the 36 files, the
// main problem corrected to the constants fitted to DE200/LE200 and the planetary multipliers
// folded into a phase and a frequency, in the record layouts the library evaluates.  With no
// threshold this is the complete theory; with the library's thresholds it must give back the
// compiled tables.
#ifndef QARN_TESTS_ELP2000_FILES_H
#define QARN_TESTS_ELP2000_FILES_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "planets/lunar_theory.h"

namespace elp_test {

using qarn::LunarArgumentCoefficients;
using qarn::LunarArgumentTerm;
using qarn::LunarMainTerm;
using qarn::LunarPlanetaryTerm;

// The term records of one file, the title skipped; empty when the file cannot be read.
inline std::vector<std::string> readRecords(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    std::string line;
    bool title = true;
    while (std::getline(in, line)) {
        if (!title) lines.push_back(line);
        title = false;
    }
    return lines;
}

inline int field(const std::string& line, size_t start, size_t width) {
    return std::atoi(line.substr(start, width).c_str());
}
inline double number(const std::string& line, size_t start, size_t width) {
    return std::strtod(line.substr(start, width).c_str(), nullptr);
}

// The main problem's amplitude corrected to the fitted constants: the derivatives B1..B5 of
// the amplitude times the changes of the mean motions, of Gamma, E and e' (the notice of the
// theory; the same operations in the same order as the table generator).
inline double correctedAmplitude(double A, const double* B, bool distance) {
    const double nu = 1732559343.73604, m = 0.074801329518, alpha = 0.002571881335;
    const double dNu = 0.55604, dNPrime = -0.06424, dGamma = -0.08066, dE = 0.01789, dEPrime = -0.12879;
    const double radian = 648000.0 / M_PI;
    const double bm = B[0] + (2.0 * alpha / (3.0 * m)) * B[4];
    const double scale = dNPrime / nu - m * dNu / nu;
    const double fitted = (B[1] * dGamma + B[2] * dE + B[3] * dEPrime) / radian;
    if (distance) A = A * (1.0 - (2.0 / 3.0) * dNu / nu);
    return A + bm * scale + fitted;
}

struct MainGroup {
    std::vector<LunarMainTerm> terms;
    std::vector<double> amplitudes;
};
struct ArgumentGroup {
    std::vector<LunarArgumentTerm> terms;
    std::vector<LunarArgumentCoefficients> coefficients;
};
typedef std::vector<LunarPlanetaryTerm> PlanetaryGroup;

// Every group of the theory as vectors, and the tables that point into them.
struct Theory {
    MainGroup main[3];
    ArgumentGroup zeta[3][3];
    PlanetaryGroup planetary[2][3], planetaryT[2][3];
    std::vector<std::string> missing;  // files that could not be read
    int terms = 0;

    qarn::LunarTheoryTables tables() const {
        qarn::LunarTheoryTables t;
        for (int c = 0; c < 3; ++c) {
            t.main[c] = {main[c].terms.data(), main[c].amplitudes.data(), static_cast<int>(main[c].terms.size())};
            for (int p = 0; p < 3; ++p)
                t.zeta[p][c] = {zeta[p][c].terms.data(), zeta[p][c].coefficients.data(),
                                static_cast<int>(zeta[p][c].terms.size())};
            for (int k = 0; k < 2; ++k) {
                t.planetary[k][c] = {planetary[k][c].data(), static_cast<int>(planetary[k][c].size())};
                t.planetaryT[k][c] = {planetaryT[k][c].data(), static_cast<int>(planetaryT[k][c].size())};
            }
        }
        return t;
    }
};

// The amplitude thresholds of a selection, per coordinate V, U, r (0: keep every term), the
// planetary table-2 distance series in T apart, and the allowance for the rounding of the
// corrected main-problem amplitudes.
struct Thresholds {
    double coordinate[3];
    double table2DistanceT;
    double mainTolerance;
};
const Thresholds kComplete = {{0, 0, 0}, 0, 0};
const Thresholds kLibrary = {{0.0001, 0.0001, 0.00019}, 0.0001, 1e-10};

// Stable sorts by amplitude: ties keep the published order.
template <typename T, typename Key>
void sortBy(std::vector<T>& v, Key key) {
    std::stable_sort(v.begin(), v.end(), [&](const T& a, const T& b) { return key(a) < key(b); });
}

inline Theory readTheory(const std::string& folder, const Thresholds& th) {
    Theory theory;
    auto records = [&](int file) {
        const std::string path = folder + "/ELP" + std::to_string(file);
        std::ifstream probe(path);
        if (!probe) theory.missing.push_back(path);
        std::vector<std::string> r = readRecords(path);
        theory.terms += static_cast<int>(r.size());
        return r;
    };
    const double deg = M_PI / 180.0;

    for (int c = 0; c < 3; ++c) {
        std::vector<std::pair<LunarMainTerm, double>> kept;
        for (const std::string& line : records(1 + c)) {
            LunarMainTerm term;
            for (int k = 0; k < 4; ++k) term.multiplier[k] = field(line, 3 * k, 3);
            double B[6];
            for (int k = 0; k < 6; ++k) B[k] = number(line, 29 + 12 * k, 10);
            const double A = correctedAmplitude(number(line, 14, 13), B, c == 2);
            if (std::fabs(A) >= th.coordinate[c] - th.mainTolerance) kept.push_back({term, A});
        }
        sortBy(kept, [](const std::pair<LunarMainTerm, double>& t) { return std::fabs(t.second); });
        for (const auto& t : kept) {
            theory.main[c].terms.push_back(t.first);
            theory.main[c].amplitudes.push_back(t.second);
        }
    }

    // Files written with zeta, D, l', l, F: per power of T, per coordinate V, U, r.
    const std::vector<int> zetaFiles[3][3] = {
        {{4, 22, 28, 31}, {5, 23, 29, 32}, {6, 24, 30, 33}},
        {{7, 25}, {8, 26}, {9, 27}},
        {{34}, {35}, {36}},
    };
    for (int p = 0; p < 3; ++p)
        for (int c = 0; c < 3; ++c) {
            std::vector<std::pair<LunarArgumentTerm, LunarArgumentCoefficients>> kept;
            for (int file : zetaFiles[p][c])
                for (const std::string& line : records(file)) {
                    LunarArgumentTerm term;
                    for (int k = 0; k < 5; ++k) term.multiplier[k] = field(line, 3 * k, 3);
                    const LunarArgumentCoefficients k = {number(line, 16, 9) * deg, number(line, 26, 9)};
                    if (k.amplitude >= th.coordinate[c]) kept.push_back({term, k});
                }
            sortBy(kept, [](const std::pair<LunarArgumentTerm, LunarArgumentCoefficients>& t) {
                return std::fabs(t.second.amplitude);
            });
            for (const auto& t : kept) {
                theory.zeta[p][c].terms.push_back(t.first);
                theory.zeta[p][c].coefficients.push_back(t.second);
            }
        }

    // Planetary tables: the mean longitudes (Mercury .. Neptune, the Earth-Moon barycentre as
    // T) and the linear Delaunay arguments, arcseconds and arcseconds per century, in each
    // table's order of multipliers.
    const double kTable1[11][2] = {
        {908103.25986, 538101628.68898}, {655127.28305, 210664136.43355}, {361679.22059, 129597742.2758},
        {1279559.78866, 68905077.59284}, {123665.34212, 10925660.42861},  {180278.89694, 4399609.65932},
        {1130598.01841, 1542481.19393},  {1095655.19575, 786550.32074},   {1072260.73512, 1602961601.46024},
        {485868.28096, 1717915923.47284}, {335779.55755, 1739527263.09824}};
    double kTable2[11][2];
    for (int k = 0; k < 7; ++k) kTable2[k][0] = kTable1[k][0], kTable2[k][1] = kTable1[k][1];
    const double lPrime[2] = {1287104.79306, 129596581.0475};
    const int order2[4] = {8, -1, 9, 10};  // D, l', l, F
    for (int k = 0; k < 4; ++k)
        for (int j = 0; j < 2; ++j) kTable2[7 + k][j] = order2[k] < 0 ? lPrime[j] : kTable1[order2[k]][j];

    for (int table = 0; table < 2; ++table)
        for (int timesT = 0; timesT < 2; ++timesT)
            for (int c = 0; c < 3; ++c) {
                const int file = (table == 0 ? 10 : 16) + 3 * timesT + c;
                const double(*arguments)[2] = table == 0 ? kTable1 : kTable2;
                const double threshold = file == 21 ? th.table2DistanceT : th.coordinate[c];
                PlanetaryGroup kept;
                for (const std::string& line : records(file)) {
                    LunarPlanetaryTerm term = {number(line, 44, 9), number(line, 34, 9) * deg, 0.0};
                    for (int k = 0; k < 11; ++k) {
                        const int i = field(line, 3 * k, 3);
                        term.phase += i * (arguments[k][0] * qarn::kArcsecond);
                        term.frequency += i * (arguments[k][1] * qarn::kArcsecond);
                    }
                    if (term.amplitude >= threshold) kept.push_back(term);
                }
                sortBy(kept, [](const LunarPlanetaryTerm& t) { return -std::fabs(t.amplitude); });
                (timesT ? theory.planetaryT : theory.planetary)[table][c] = kept;
            }
    return theory;
}

}  // namespace elp_test

#endif
