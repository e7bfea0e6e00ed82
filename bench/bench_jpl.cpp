// JPLeph per call, side by side with Project Pluto's JPL reader (Debian's libpluto-jpl-eph-dev)
// on the same DE405 file and the same queries: dates within one record, and a new record on
// every call.  After the runs, the time of each Qarn case is printed as a ratio to Pluto's.
#include <benchmark/benchmark.h>
#include <pluto/jpleph.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "qarn.h"
#include "ratio_report.h"

namespace {

const std::string kEphemeris = std::string(QARN_DATA_DIR) + "/jpl/UNIX.405";
void* plutoEphemeris = nullptr;

// 512 query dates: within the record 2451536.5 .. 2451568.5, or one per record across the file.
std::vector<double> queryDates(bool changeRecord) {
    std::vector<double> dates;
    for (int k = 0; k < 512; ++k) {
        if (changeRecord)
            dates.push_back(2444208.5 + 32.0 * ((k * 37) % 469) + 0.37 + 0.05 * (k % 100));
        else
            dates.push_back(2451536.5 + 0.4 + 0.0597 * k);
    }
    return dates;
}

// The same dates as Qarn's two-part dates: the nearest whole day and the rest.
std::vector<TimeVector> splitDates(const std::vector<double>& dates) {
    std::vector<TimeVector> split;
    for (double jd : dates) {
        const double day = std::floor(jd + 0.5);
        split.push_back(TimeVector{day, jd - day});
    }
    return split;
}

void BM_Qarn(benchmark::State& state, int target, int centre, bool changeRecord) {
    std::vector<TimeVector> dates = splitDates(queryDates(changeRecord));
    double out[6];
    size_t k = 0;
    for (auto _ : state) {
        if (JPLeph(dates[k], target, centre, out)) state.SkipWithError(qarn_error);
        benchmark::DoNotOptimize(out);
        k = (k + 1) % dates.size();
    }
}

void BM_Pluto(benchmark::State& state, int target, int centre, bool changeRecord) {
    const std::vector<double> dates = queryDates(changeRecord);
    double out[6];
    size_t k = 0;
    for (auto _ : state) {
        if (jpl_pleph(plutoEphemeris, dates[k], target, centre, out, 1) != 0) state.SkipWithError("jpl_pleph failed");
        benchmark::DoNotOptimize(out);
        k = (k + 1) % dates.size();
    }
}

struct Query {
    const char* name;
    int target, centre;
    bool changeRecord;
};
const Query kQueries[] = {
    {"Mars-Sun/same_record", 4, 11, false},
    {"Mars-Sun/record_change", 4, 11, true},
    {"Moon-Earth/same_record", 10, 3, false},
    {"Moon-Earth/record_change", 10, 3, true},
    {"Earth-SSB/same_record", 3, 12, false},
    {"Nutations/same_record", 14, 0, false},
};

// Both readers must agree on every query before their speeds are compared.
bool readersAgree() {
    double largest = 0.0;
    for (const Query& q : kQueries) {
        const std::vector<double> dates = queryDates(q.changeRecord);
        std::vector<TimeVector> split = splitDates(dates);
        for (size_t k = 0; k < dates.size(); ++k) {
            double ours[6], theirs[6];
            if (JPLeph(split[k], q.target, q.centre, ours) ||
                jpl_pleph(plutoEphemeris, dates[k], q.target, q.centre, theirs, 1) != 0)
                return false;
            const int count = q.target == 14 ? 4 : 6;
            for (int i = 0; i < count; ++i) largest = std::fmax(largest, std::fabs(ours[i] - theirs[i]));
        }
    }
    std::printf("largest difference between the readers over all queries: %.3e\n", largest);
    return largest < 1e-12;
}

}  // namespace

int main(int argc, char** argv) {
    if (JPLopen(kEphemeris.c_str())) {
        std::fprintf(stderr, "JPLopen(%s): %s", kEphemeris.c_str(), qarn_error);
        return 1;
    }
    plutoEphemeris = jpl_init_ephemeris(kEphemeris.c_str(), nullptr, nullptr);
    if (plutoEphemeris == nullptr) {
        std::fprintf(stderr, "jpl_init_ephemeris(%s) failed: %d\n", kEphemeris.c_str(), jpl_init_error_code());
        return 1;
    }
    if (!readersAgree()) {
        std::fprintf(stderr, "the two readers disagree: no comparison\n");
        return 1;
    }
    for (const Query& q : kQueries) {
        benchmark::RegisterBenchmark((std::string("Qarn_JPLeph/") + q.name).c_str(), BM_Qarn, q.target, q.centre,
                                     q.changeRecord);
        benchmark::RegisterBenchmark((std::string("Pluto_jpl_pleph/") + q.name).c_str(), BM_Pluto, q.target,
                                     q.centre, q.changeRecord);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nprocessor: %s\n", processorName().c_str());
    std::printf("%-26s %12s %12s %16s\n", "query", "Qarn ns", "Pluto ns", "Qarn / Pluto");
    for (const Query& q : kQueries) {
        const auto ours = reporter.nanoseconds.find(std::string("Qarn_JPLeph/") + q.name);
        const auto theirs = reporter.nanoseconds.find(std::string("Pluto_jpl_pleph/") + q.name);
        if (ours == reporter.nanoseconds.end() || theirs == reporter.nanoseconds.end()) continue;
        std::printf("%-26s %12.1f %12.1f %16.2f\n", q.name, ours->second, theirs->second, ours->second / theirs->second);
    }
    jpl_close_ephemeris(plutoEphemeris);
    benchmark::Shutdown();
    return 0;
}
