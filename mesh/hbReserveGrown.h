#pragma once
// cadcam::ReserveGrown: the capacity rule of appends to mesh vectors. Nothing happens when the
// vector can already hold n elements; otherwise its capacity becomes the larger of n and
// capacity + capacity / 5 (integer division; capped at the largest possible size), so that
// repeated appends grow by at least a fifth instead of reallocating every time. An n beyond the
// largest vector size raises std::length_error.
#include <algorithm>
#include <cstddef>

namespace cadcam {

template <class Vector>
void ReserveGrown(Vector& vector, std::size_t n) {
    const std::size_t capacity = vector.capacity();
    if (capacity >= n)
        return;
    const std::size_t grown = std::min(capacity + capacity / 5, vector.max_size());
    vector.reserve(std::max(n, grown));
}

} // namespace cadcam
