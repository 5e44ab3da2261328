#pragma once
// The coordinate types of the geometry: float and double form a closed set.
#include <type_traits>

namespace cadcam {

template <class T>
concept hbCoordinate = std::is_same_v<T, float> || std::is_same_v<T, double>;

} // namespace cadcam
