/*
 * Decides whether a matrix is a rigid placement by testing the last row first, then the dot
 * product of each pair of rows in the 3x3 block, stopping at the first miss.
 */
#include "tools/validation/hbIsIsometric.h"

#include <cmath>

namespace cadcam {

bool IsIsometric(const hbMatrix4x4<double>& m) {
    for (int column = 0; column < 3; ++column) {
        if (std::fabs(m[3][column]) > 1e-12)
            return false;
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            double product = 0;
            for (int k = 0; k < 3; ++k)
                product += m[i][k] * m[j][k];
            // A row with itself must give 1 (unit length), two different rows 0 (perpendicular); a
            // uniform scale by 2 gives 4 and fails.
            const double identity = i == j ? 1.0 : 0.0;
            if (std::fabs(product - identity) > 1e-5)
                return false;
        }
    }
    return true;
}

} // namespace cadcam
