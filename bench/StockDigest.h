#pragma once
// The digest the hand-run digest programs print to prove that a change keeps the engine's
// results bit for bit: FNV-1a over the bytes given, and a ray's segments (their count, then
// each segment's depths and normal codes) in the order the grids hold them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/hbkDexelSegment.h"

namespace calvex::bench {

struct Digest {
    uint64_t value = 14695981039346656037ull;
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i)
            value = (value ^ bytes[i]) * 1099511628211ull;
    }
    template <class T>
    void Add(const T& v) {
        Add(&v, sizeof v);
    }
    void AddRay(const std::vector<hbkDexelSegment>& ray) {
        const uint32_t n = static_cast<uint32_t>(ray.size());
        Add(n);
        for (const hbkDexelSegment& s : ray) {
            Add(s.lo);
            Add(s.hi);
            Add(s.nlo);
            Add(s.nhi);
        }
    }
};

} // namespace calvex::bench
