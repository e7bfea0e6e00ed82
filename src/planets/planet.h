// The dispatch of Planet: body codes, the theory of each, and the result caches of the Sun,
// the Earth and the Moon.
#ifndef QARN_PLANETS_PLANET_H
#define QARN_PLANETS_PLANET_H

#include "planets/minor_planets.h"
#include "planets/planet_series.h"

namespace qarn {

// A body number of Planet: 0 the Sun as origin, 1 the Sun (barycentric), 100 Mercury ... 800
// Neptune (300 the Earth, 301 the Moon, 302 the Earth-Moon barycentre), 900 Pluto, 1000 Ceres,
// 1100 Pallas, 1200 Juno, 1300 Vesta.  Every other number selects nothing.
typedef int BodyCode;

constexpr int kRingCacheSlots = 20;

// The last twenty states of one body, reused in strict rotation, oldest first.
struct StateRingCache {
    struct Slot {
        double key;  // the time as passed to the theory; an empty slot matches no time
        double state[6];
    };
    Slot slots[kRingCacheSlots];
    bool firstUse;  // set at load: the first lookup marks every slot empty
    int next;       // the slot that the next store writes
};

// The ring caches of the Sun (code 1) and the Earth (300), keyed by Julian millennia, and of
// the Moon (301), keyed by Julian centuries.
extern StateRingCache sunRingCache;
extern StateRingCache earthRingCache;
extern StateRingCache moonRingCache;

// Look a time key up: on a hit copy the stored state into out and return true.  The first
// lookup of a cache marks every slot empty and searches nothing.  A NaN key never matches.
bool ringCacheLookup(StateRingCache& cache, double key, double* out);

// Store a computed state under its key in the next slot in rotation (0, 1, .. 19, 0, ..).
void ringCacheStore(StateRingCache& cache, double key, const double* state);

// What a body code selects.
enum class BodyTheory { SunOrigin, Series, Moon, Pluto, MinorPlanet };

struct BodyEntry {
    BodyCode code;
    BodyTheory theory;
    const PlanetSeriesTerm* terms;    // series bodies
    const PlanetSeriesCounts* counts;
    StateRingCache* cache;            // the Sun, the Earth and the Moon; otherwise none
    const MinorPlanetTable* table;    // minor planets
};

// The bodies that Planet serves, in increasing code.
extern const BodyEntry kBodies[];
extern const int kBodyCount;

// The entry of a body code, or none for a code that selects nothing.
const BodyEntry* findBody(BodyCode code);

// The state of a body for a two-part Julian date (see Planet in qarn.h).
bool planetState(double t0, double t1, BodyCode body, double* out);

}  // namespace qarn

#endif
