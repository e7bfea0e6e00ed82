#include "satellites/precession_b1950.h"

namespace qarn {

// Rows of the matrix, acting on column vectors: x(J2000) = P x(B1950).
const double PrecessionB1950ToJ2000[3][3] = {
    {0.9999257079523629, -0.01117893813777, -0.0048590038153592},
    {0.0111789381264276, 0.9999375133499888, -2.71625947142e-05},
    {0.0048590038414544, -2.71579262585e-05, 0.9999881946023742},
};

}  // namespace qarn
