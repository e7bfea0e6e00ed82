// Angle constants shared by every theory.  One arcsecond is 4.84813681109536e-6 radian
// throughout the library.
#ifndef QARN_CORE_ANGLES_H
#define QARN_CORE_ANGLES_H

namespace qarn {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kDegree = 0.017453292519943295;      // radians
constexpr double kArcsecond = 4.84813681109536e-6;    // radians

}  // namespace qarn

#endif
