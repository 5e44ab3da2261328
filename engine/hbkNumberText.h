#pragma once
// calvex::NumberText: a number as the engine's messages print it, short and exact: the
// shortest decimal text that reads back as the same float or double (std::to_chars, the "C"
// conventions whatever the locale), its exponent without '+' or leading zeros ("3e38", not
// 39 digits; "1e-7"; "0.1"; "12.5"), "nan", "inf" and "-inf" for the values that are not
// finite. A float is printed as a float (0.1f is "0.1"). VectorText: "(x, y, z)" of the same;
// PointText of anything with members x, y and z.
#include <string>

namespace calvex {

std::string NumberText(double value);
std::string NumberText(float value);

template <class T>
std::string VectorText(T x, T y, T z) {
    std::string text(1, '(');
    text += NumberText(x);
    text += ", ";
    text += NumberText(y);
    text += ", ";
    text += NumberText(z);
    text += ')';
    return text;
}

template <class P>
std::string PointText(const P& p) {
    return VectorText(p.x, p.y, p.z);
}

} // namespace calvex
