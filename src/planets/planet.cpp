/*
 * Finds a body's code in the table kBodies and works out its state from the theory that entry
 * names. Sun origin gives zeros. Series bodies are evaluated in Julian millennia from J2000. The
 * Moon uses Julian centuries, and Pluto and the minor planets take the Julian date. The ring
 * caches are shared, mutable state: a cached body's result is keyed by its time argument and is
 * answered again on an exact match.
 */
#include "planets/planet.h"

#include <limits>

#include "planets/lunar_theory.h"
#include "planets/pluto.h"
#include "planets/tables/vsop87_tables.h"

namespace qarn {

// Each cache starts with firstUse set, so its first lookup marks the slots empty; the next write
// goes to slot 0.
StateRingCache sunRingCache = {{}, true, 0};
StateRingCache earthRingCache = {{}, true, 0};
StateRingCache moonRingCache = {{}, true, 0};

// planetState dereferences fields by theory: Series entries need terms and counts, the Moon entry
// needs its cache, and MinorPlanet entries need a table.
const BodyEntry kBodies[] = {
    {0, BodyTheory::SunOrigin, nullptr, nullptr, nullptr, nullptr},
    {1, BodyTheory::Series, vsop87SunTerms, &vsop87SunCounts, &sunRingCache, nullptr},
    {100, BodyTheory::Series, vsop87MercuryTerms, &vsop87MercuryCounts, nullptr, nullptr},
    {200, BodyTheory::Series, vsop87VenusTerms, &vsop87VenusCounts, nullptr, nullptr},
    {300, BodyTheory::Series, vsop87EarthTerms, &vsop87EarthCounts, &earthRingCache, nullptr},
    {301, BodyTheory::Moon, nullptr, nullptr, &moonRingCache, nullptr},
    {302, BodyTheory::Series, vsop87EarthMoonTerms, &vsop87EarthMoonCounts, nullptr, nullptr},
    {400, BodyTheory::Series, vsop87MarsTerms, &vsop87MarsCounts, nullptr, nullptr},
    {500, BodyTheory::Series, vsop87JupiterTerms, &vsop87JupiterCounts, nullptr, nullptr},
    {600, BodyTheory::Series, vsop87SaturnTerms, &vsop87SaturnCounts, nullptr, nullptr},
    {700, BodyTheory::Series, vsop87UranusTerms, &vsop87UranusCounts, nullptr, nullptr},
    {800, BodyTheory::Series, vsop87NeptuneTerms, &vsop87NeptuneCounts, nullptr, nullptr},
    {900, BodyTheory::Pluto, nullptr, nullptr, nullptr, nullptr},
    {1000, BodyTheory::MinorPlanet, nullptr, nullptr, nullptr, &minorPlanetTables[0]},
    {1100, BodyTheory::MinorPlanet, nullptr, nullptr, nullptr, &minorPlanetTables[1]},
    {1200, BodyTheory::MinorPlanet, nullptr, nullptr, nullptr, &minorPlanetTables[2]},
    {1300, BodyTheory::MinorPlanet, nullptr, nullptr, nullptr, &minorPlanetTables[3]},
};
const int kBodyCount = sizeof kBodies / sizeof kBodies[0];

// Linear search; on a duplicate code the earlier entry wins.
const BodyEntry* findBody(BodyCode code) {
    for (int n = 0; n < kBodyCount; ++n)
        if (kBodies[n].code == code) return &kBodies[n];
    return nullptr;
}

// Returns true and copies the six stored values only when a slot's key equals key exactly; the
// first call only clears the slots and reports a miss.
bool ringCacheLookup(StateRingCache& cache, double key, double* out) {
    if (cache.firstUse) {
        // Mark every slot empty.  The mark is a NaN, which equals no key: a date whose key
        // happened to equal any finite mark would otherwise be answered from an empty slot.
        cache.firstUse = false;
        for (StateRingCache::Slot& slot : cache.slots) slot.key = std::numeric_limits<double>::quiet_NaN();
        return false;
    }
    for (const StateRingCache::Slot& slot : cache.slots) {
        if (slot.key == key) {
            for (int n = 0; n < 6; ++n) out[n] = slot.state[n];
            return true;
        }
    }
    return false;
}

// Overwrites slots in turn, the oldest first: after the last slot is written, next wraps back to
// 0.
void ringCacheStore(StateRingCache& cache, double key, const double* state) {
    StateRingCache::Slot& slot = cache.slots[cache.next];
    slot.key = key;
    for (int n = 0; n < 6; ++n) slot.state[n] = state[n];
    if (++cache.next > kRingCacheSlots - 1) cache.next = 0;
}

// Returns false on success. Only Pluto and the minor planets can report a failure. T is formed
// from t0 - 2451545.0 before t1 is added, so a small t1 keeps its precision.
bool planetState(double t0, double t1, BodyCode body, double* out) {
    const double jd = t1 + t0;
    const double T = (t0 - 2451545.0 + t1) / kDaysPerMillennium;

    const BodyEntry* entry = findBody(body);
    if (entry == nullptr) return false;  // selects nothing: out stays as the caller passed it

    switch (entry->theory) {
        case BodyTheory::SunOrigin:
            for (int n = 0; n < 6; ++n) out[n] = 0.0;
            return false;
        case BodyTheory::Series:
            if (entry->cache != nullptr) {
                // On a hit, out is filled from the cache and the series is not summed.
                if (ringCacheLookup(*entry->cache, T, out)) return false;
                evaluatePlanetSeries(entry->terms, *entry->counts, out, T);
                ringCacheStore(*entry->cache, T, out);
            } else {
                evaluatePlanetSeries(entry->terms, *entry->counts, out, T);
            }
            return false;
        case BodyTheory::Moon: {
            // The lunar theory runs in Julian centuries, formed anew from the two parts.
            const double centuries = (t0 - 2451545.0 + t1) / kDaysPerCentury;
            // Keyed by centuries; out is the FK5 J2000 state in AU and AU/day.
            if (ringCacheLookup(*entry->cache, centuries, out)) return false;
            evaluateLunarTheory(out, false, centuries);
            ringCacheStore(*entry->cache, centuries, out);
            return false;
        }
        case BodyTheory::Pluto:
            return plutoState(jd, out);
        case BodyTheory::MinorPlanet:
            return minorPlanetState(*entry->table, jd, out);
    }
    // Reached only for a theory value outside the cases above.
    return false;
}

}  // namespace qarn
