#pragma once
// calvex::MixStamp: folds a value into a stamp (a hash) that names what a drawing's colours
// depend on, so that another value gives, as good as surely, another stamp.
#include <cstdint>

namespace calvex {

inline uint64_t MixStamp(uint64_t stamp, uint64_t value) {
    return stamp ^ (value + 0x9e3779b97f4a7c15ull + (stamp << 6) + (stamp >> 2));
}

} // namespace calvex
