/*
 * Turns a failure kind into a message prefix and code by table lookup.
 */
#include "foundation/hbMathException.h"

#include <iterator>

namespace misc {
namespace {

struct KindText {
    const wchar_t* prefix;
    int32_t code;
};

// The kind is the index, so the order must match the Kind enumeration. The codes do not ascend:
// kind 1 gives 7110, kind 2 gives 7103.
constexpr KindText kKinds[] = {
    {L"Division by zero: ", 7101},
    {L"Matrix not square: ", 7110},
    {L"Incompatible vectors: ", 7103},
    {L"Incompatible matrices: ", 7104},
    {L"Matrix and vector are incompatible: ", 7105},
    {L"Matrix creation parameters are invalid: ", 7111},
    {L"Vector creation parameters are invalid: ", 7112},
    {L"Determinant is zero, cannot find matrix inverse: ", 7113},
    {L"Incompatible pair of matrices for this operation: ", 7109},
};

constexpr KindText kUndefinedKind = {L"Undefined MATH EXCEPTION TYPE!!! Please review hbMathException: ", 7100};

} // namespace

hbMathException::hbMathException(const hbString& detail, int32_t kind) : hbException(0, hbString()), m_kind(kind) {
    // Kinds such as -1 or 9 take the fallback entry, while m_kind keeps the number as given.
    const KindText& k = kind >= 0 && kind < static_cast<int32_t>(std::size(kKinds)) ? kKinds[kind] : kUndefinedKind;
    SetMessage(k.prefix + detail);
    SetCode(k.code);
}

} // namespace misc
