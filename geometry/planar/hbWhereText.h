#pragma once
// The where-text that leads many messages of the planar geometry:
// "cadcam::<class><double>::<operation>: " (or <float> for the float twins).
#include <string>
#include <type_traits>

#include "geometry/hbCoordinate.h"

namespace cadcam {

template <hbCoordinate T>
std::wstring WhereText(const wchar_t* className, const wchar_t* operation) {
    const wchar_t* coordinate = std::is_same_v<T, float> ? L"<float>::" : L"<double>::";
    return std::wstring(L"cadcam::") + className + coordinate + operation + L": ";
}

} // namespace cadcam
