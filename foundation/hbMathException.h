#pragma once
// misc::hbMathException: matrix and vector failures. The message is the kind's prefix
// followed by the detail text, and the code is the misc-table code of the kind:
//  0 division by zero (7101), 1 matrix not square (7110), 2 incompatible vectors (7103),
//  3 incompatible matrices (7104), 4 matrix and vector incompatible (7105), 5 matrix creation
//  parameters invalid (7111), 6 vector creation parameters invalid (7112), 7 determinant is
//  zero (7113), 8 incompatible pair of matrices (7109), any other kind 7100.
#include <cstdint>

#include "foundation/hbException.h"

namespace misc {

class hbMathException final : public hbException {
public:
    enum Kind : int32_t {
        divisionByZero = 0,
        matrixNotSquare = 1,
        incompatibleVectors = 2,
        incompatibleMatrices = 3,
        matrixVectorIncompatible = 4,
        invalidMatrixParameters = 5,
        invalidVectorParameters = 6,
        zeroDeterminant = 7,
        incompatibleMatrixPair = 8,
    };

    hbMathException(const hbString& detail, int32_t kind);

    int32_t GetKind() const { return m_kind; }
    HB_EXCEPTION_CLASS(hbMathException)

private:
    int32_t m_kind;
};

} // namespace misc
