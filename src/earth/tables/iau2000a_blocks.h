// Generated from data set iau2000a (lunisolar.txt, planetary.txt) by: python3 tools/generate_tables.py
// Do not edit: change the data or the generator and regenerate.
// The IAU 2000A nutation in blocks of eight terms, column by column, for the vector kernels
// (src/earth/tables/iau2000a_tables.cpp): the luni-solar series over l, l', F, D, Omega with
// its t-dependent amplitudes, the planetary series over l, F, D, Omega, L_Me .. L_Ne, p_A (it
// has no term in l'); both in the published order, zeros after the last term.
#ifndef QARN_EARTH_TABLES_IAU2000A_BLOCKS_H
#define QARN_EARTH_TABLES_IAU2000A_BLOCKS_H

#include "core/series_kernel.h"

namespace qarn {

constexpr int kIau2000aLunisolarBlockCount = 85;
constexpr int kIau2000aPlanetaryBlockCount = 86;
extern const NutationTermBlock<5> iau2000aLunisolarBlocks[kIau2000aLunisolarBlockCount];
extern const NutationTermBlock<13> iau2000aPlanetaryBlocks[kIau2000aPlanetaryBlockCount];

}  // namespace qarn

#endif
