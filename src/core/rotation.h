// Matrix and frame-rotation operations used by every theory.
//
// The elementary rotations are rotations of the coordinate frame by +theta about an axis:
// a vector fixed in space gets, in the new frame, the coordinates R * r.
//   R1 (X): rows (1,0,0) (0,c,s) (0,-s,c)
//   R2 (Y): rows (c,0,-s) (0,1,0) (s,0,c)
//   R3 (Z): rows (c,s,0) (-s,c,0) (0,0,1)
#ifndef QARN_CORE_ROTATION_H
#define QARN_CORE_ROTATION_H

namespace qarn {

// 'X', 'Y' or 'Z' (either case); any other character names no axis.
typedef char AxisLetter;

// out = M * in for the position and for the velocity half of a state; out may alias in.
void applyMatrixToState(const double M[3][3], const double* in, double* out);

// out = left * right; out may alias either input.
void multiplyMatrix(const double left[3][3], const double right[3][3], double out[3][3]);

// The frame rotation about an axis by theta (radians); the zero matrix for an unknown axis.
void axisRotationMatrix(AxisLetter axis, double theta, double out[3][3]);

// Express a state in a frame turned by theta about an axis and turning at rate (radians per
// unit of the state's time): r' = R r, v' = R v + rate * dR/dtheta r.  An unknown axis leaves
// the state unchanged.
void rotateStateAboutAxis(double* state, AxisLetter axis, double theta, double rate);

}  // namespace qarn

#endif
