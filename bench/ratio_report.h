// What the benchmarks print after their runs: each case's time kept by name, the processor and
// the series path that ran, and rows of times and ratios between cases of the same run.
#ifndef QARN_BENCH_RATIO_REPORT_H
#define QARN_BENCH_RATIO_REPORT_H

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

// Console output as usual, and each case's real time per iteration (ns) kept for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> nanoseconds;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                nanoseconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    // The time of a case, or a negative number when it did not run.
    double time(const std::string& name) const {
        const auto found = nanoseconds.find(name);
        return found == nanoseconds.end() ? -1.0 : found->second;
    }
};

// The processor's model name as the system reports it.
inline std::string processorName() {
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line))
        if (line.compare(0, 10, "model name") == 0) {
            const size_t colon = line.find(':');
            if (colon != std::string::npos) return line.substr(colon + 2);
        }
    return "unknown processor";
}

// One row: a label, then for each case its time, then each ratio numerator / denominator.
struct RatioRow {
    std::string label;
    std::vector<std::string> cases;
    std::vector<std::pair<std::string, std::string>> ratios;
};

inline void printRatioRows(const RatioReporter& reporter, const std::vector<std::string>& caseHeadings,
                           const std::vector<std::string>& ratioHeadings, const std::vector<RatioRow>& rows) {
    std::printf("\n%-14s", "");
    for (const std::string& h : caseHeadings) std::printf(" %14s", h.c_str());
    for (const std::string& h : ratioHeadings) std::printf(" %18s", h.c_str());
    std::printf("\n");
    for (const RatioRow& row : rows) {
        std::printf("%-14s", row.label.c_str());
        for (const std::string& c : row.cases) {
            const double t = reporter.time(c);
            if (t < 0) std::printf(" %14s", "-");
            else std::printf(" %14.0f", t);
        }
        for (const auto& ratio : row.ratios) {
            const double a = reporter.time(ratio.first), b = reporter.time(ratio.second);
            if (a < 0 || b <= 0) std::printf(" %18s", "-");
            else std::printf(" %18.3f", a / b);
        }
        std::printf("\n");
    }
}

#endif
