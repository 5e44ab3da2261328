#include "geometry/hbkMatrix4.h"

#include <cmath>
#include <utility>

hbkMatrix4 hbkMatrix4::operator*(const hbkMatrix4& other) const {
    hbkMatrix4 result;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) {
                sum += m[i][k] * other.m[k][j];
            }
            result.m[i][j] = sum;
        }
    }
    return result;
}

namespace {

using Row = float*;

// Moves the row with the larger absolute value in column c upwards, comparing from the
// bottom pair to the pair (first, first + 1).
void BubblePivot(Row rows[4], int first, int c) {
    for (int lower = 3; lower > first; --lower) {
        if (std::fabs(rows[lower][c]) > std::fabs(rows[lower - 1][c])) {
            std::swap(rows[lower], rows[lower - 1]);
        }
    }
}

// Subtracts multiples of the pivot row (rows[c]) from the rows below it, columns c + 1 to 7;
// a right-half column whose pivot-row entry is 0 is skipped.
void EliminateBelow(Row rows[4], int c) {
    const Row pivot = rows[c];
    for (int r = c + 1; r < 4; ++r) {
        const float factor = rows[r][c] / pivot[c];
        for (int column = c + 1; column < 8; ++column) {
            if (column >= 4 && pivot[column] == 0) {
                continue;
            }
            rows[r][column] -= factor * pivot[column];
        }
    }
}

} // namespace

hbkMatrix4 hbkMatrix4::Inverse() const {
    float augmented[4][8];
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            augmented[i][j] = m[i][j];
            augmented[i][j + 4] = (i == j) ? 1.0f : 0.0f;
        }
    }
    Row rows[4] = {augmented[0], augmented[1], augmented[2], augmented[3]};

    hbkMatrix4 zero;
    for (auto& row : zero.m) {
        for (float& value : row) {
            value = 0;
        }
    }

    for (int c = 0; c < 3; ++c) {
        BubblePivot(rows, c, c);
        if (rows[c][c] == 0) {
            return zero;
        }
        EliminateBelow(rows, c);
    }
    if (rows[3][3] == 0) {
        return zero;
    }

    // Back substitution on the right halves.
    Row r0 = rows[0], r1 = rows[1], r2 = rows[2], r3 = rows[3];
    const float scale3 = 1.0f / r3[3];
    for (int j = 4; j < 8; ++j) {
        r3[j] *= scale3;
    }
    for (int j = 4; j < 8; ++j) {
        r2[j] = (r2[j] - r2[3] * r3[j]) / r2[2];
    }
    for (int j = 4; j < 8; ++j) {
        r1[j] -= r1[3] * r3[j];
        r0[j] -= r0[3] * r3[j];
    }
    for (int j = 4; j < 8; ++j) {
        r1[j] = (r1[j] - r1[2] * r2[j]) / r1[1];
    }
    for (int j = 4; j < 8; ++j) {
        r0[j] -= r0[2] * r2[j];
    }
    for (int j = 4; j < 8; ++j) {
        r0[j] = (r0[j] - r0[1] * r1[j]) / r0[0];
    }

    hbkMatrix4 inverse;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            inverse.m[i][j] = rows[i][j + 4];
        }
    }
    return inverse;
}
