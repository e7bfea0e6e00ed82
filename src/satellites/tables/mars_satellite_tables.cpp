// Generated from data set mars-satellites (leading_terms.txt) by: python3 tools/generate_tables.py
// Do not edit: change the data or the generator and regenerate.
#include "satellites/martian.h"

namespace qarn {

// Chapront-Touze's element series of Phobos (ESAPHO) and Deimos (ESADE): the terms the data
// set holds, in its order, series after series (a, e, i, node, pericentre, mean longitude).
// Multipliers of theta, g, D, F, l, M'; amplitudes (sine, cosine) in km for a, in
// 1/206264.8 for e, in arcseconds for the angles.

namespace {

const MartianSeriesTerm::Multipliers phobosMultipliers[] = {
    // a
    {{2, -2, -2, 0, 0, -2}},
    {{3, -3, -3, 0, 0, -3}},
    {{0, 0, 0, 0, 1, 0}},
    // e
    {{0, 0, 0, 0, 1, 0}},
    {{0, 0, 2, 0, -2, 0}},
    {{0, 0, 0, 1, -1, 0}},
    // i
    {{0, 1, 1, -1, 0, 2}},
    {{0, 1, -1, 1, 0, 1}},
    {{0, 0, 0, 1, -1, 0}},
    // node
    {{0, 1, 1, -1, 0, 2}},
    {{0, 1, -1, 1, 0, 1}},
    {{0, 0, 0, 1, -1, 0}},
    // varpi
    {{0, 0, 0, 0, 1, 0}},
    {{0, 0, 2, 0, -2, 0}},
    {{0, 0, 0, 1, -1, 0}},
    // lambda
    {{0, 0, 0, 0, 0, 1}},
    {{0, 1, 1, -1, 0, 2}},
    {{0, 2, 0, 0, 0, 2}},
};

const MartianSeriesTerm::Amplitudes phobosAmplitudes[] = {
    // a
    {0.0076, 0.6802},
    {-0.0184, -0.1144},
    {0.0, 0.1097},
    // e
    {0.0, 79.6243},
    {0.0, 14.4181},
    {-11.2697, 0.0},
    // i
    {0.0, 23.3744},
    {0.0, 10.0496},
    {9.1347, 0.0},
    // node
    {-1251.4432, -0.0002},
    {539.1253, 0.0},
    {0.0, -490.2153},
    // varpi
    {5259.3751, -0.0003},
    {-954.1279, -0.0028},
    {0.0, -744.5212},
    // lambda
    {-19.7345, 0.0},
    {-13.6721, 0.0},
    {-12.7217, 0.0},
};

}  // namespace

const MartianSeries phobosSeries = {{3, 3, 3, 3, 3, 3}, phobosMultipliers, phobosAmplitudes};

namespace {

const MartianSeriesTerm::Multipliers deimosMultipliers[] = {
    // a
    {{2, -2, -2, 0, 0, -2}},
    {{0, 0, 2, 0, 0, 0}},
    {{3, -3, -3, 0, 0, -3}},
    // e
    {{0, 0, 0, 0, 1, 0}},
    {{0, 1, 1, 0, -1, 1}},
    {{0, 0, 0, 1, -1, 0}},
    // i
    {{0, 1, -1, 1, 0, 1}},
    {{0, 1, 1, -1, 0, 2}},
    {{0, 1, 1, -1, 0, 0}},
    // node
    {{0, 1, -1, 1, 0, 1}},
    {{0, 1, 1, -1, 0, 2}},
    {{0, 1, 1, -1, 0, 0}},
    // varpi
    {{0, 0, 0, 0, 1, 0}},
    {{0, 1, 1, 0, -1, 1}},
    {{0, 0, 0, 1, -1, 0}},
    // lambda
    {{0, 1, 1, -1, 0, 1}},
    {{0, 0, 0, 0, 0, 1}},
    {{0, 2, 0, 0, 0, 2}},
};

const MartianSeriesTerm::Amplitudes deimosAmplitudes[] = {
    // a
    {0.0, -0.809},
    {0.0, 0.1063},
    {0.009, 0.0552},
    // e
    {-0.0001, 12.0307},
    {6.7008, 0.0},
    {-6.4933, 0.0},
    // i
    {0.0, 53.709},
    {0.0, 15.5939},
    {0.0, -14.539},
    // node
    {1717.9441, 0.0},
    {-499.1264, 0.0},
    {465.5768, 0.0},
    // varpi
    {63352.2064, 0.2229},
    {0.1324, 35286.3675},
    {-0.0645, -34571.4814},
    // lambda
    {-969.7288, 0.0},
    {-80.0016, 0.0},
    {-46.8695, 0.0},
};

}  // namespace

const MartianSeries deimosSeries = {{3, 3, 3, 3, 3, 3}, deimosMultipliers, deimosAmplitudes};

}  // namespace qarn
