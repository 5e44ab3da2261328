#pragma once
// hbkMatrix4: the float 4x4 matrix of the engine-math functions (view, renderer, quaternions).
// Sixteen floats, row-major (m[row][column]), applied to column vectors, translation in
// column 3; a product A * B applies B first. A new matrix is the identity.

class hbkMatrix4 {
public:
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    float* operator[](int row) { return m[row]; }
    const float* operator[](int row) const { return m[row]; }

    // this * other: entry [i][j] = sum over k ascending of this[i][k] * other[k][j], from 0.
    hbkMatrix4 operator*(const hbkMatrix4& other) const;

    // Gauss-Jordan elimination with partial pivoting. A singular matrix (a zero pivot at any
    // step) gives the all-zero matrix; callers that must tell test for it.
    hbkMatrix4 Inverse() const;

    bool operator==(const hbkMatrix4&) const = default;
};
