#pragma once
// CalvexUtil::hbkPositionIndex: finds the label index stored for a position, by the exact bits
// of its three float coordinates (with -0 folded onto +0, so that two positions are one key
// exactly when they compare equal as floats; a NaN coordinate matches the same NaN bits).
//
// An open-addressing table with linear probing over one flat array, at most half full: a
// lookup usually touches one cache line, where a node-based hash map follows two or three
// pointers. Used to merge the engine's deviation spots into their labels on every drawn frame.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace CalvexUtil {

class hbkPositionIndex {
public:
    // The index stored for position, or -1.
    int32_t Find(const float (&position)[3]) const;
    // Stores index (>= 0) for a position that is not stored yet.
    void Insert(const float (&position)[3], int32_t index);
    std::size_t size() const { return m_count; }

private:
    struct Slot {
        uint32_t key[3];
        int32_t index;  // -1: empty
    };
    struct Key {
        uint32_t bits[3];
    };
    static Key KeyOf(const float (&position)[3]);
    static uint64_t Hash(const Key& key);
    // The slot that holds key, or the empty slot where it belongs.
    std::size_t Probe(const Key& key) const;
    void Grow();

    std::vector<Slot> m_slots;  // size 0 or a power of two
    std::size_t m_count = 0;
};

} // namespace CalvexUtil
