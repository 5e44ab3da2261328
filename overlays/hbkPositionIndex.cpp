/*
 * Maps positions to label indexes by open addressing. Find and Insert both turn the position into
 * a key and let Probe choose the slot; Insert grows the table first when it would become more than
 * half full.
 */
#include "overlays/hbkPositionIndex.h"

#include <bit>

namespace CalvexUtil {

hbkPositionIndex::Key hbkPositionIndex::KeyOf(const float (&position)[3]) {
    Key key;
    for (int i = 0; i < 3; ++i)
        key.bits[i] = std::bit_cast<uint32_t>(position[i] + 0.0f);  // -0 + 0 is +0
    return key;
}

uint64_t hbkPositionIndex::Hash(const Key& key) {
    uint64_t h = 0x9E3779B97F4A7C15ull;
    for (uint32_t bits : key.bits) {
        h ^= bits;
        h *= 0xBF58476D1CE4E5B9ull;
        // Folds the high bits down, because Probe uses only the low bits of the hash.
        h ^= h >> 31;
    }
    return h;
}

// Needs a table that is not empty; the search ends because at least half the slots stay free.
std::size_t hbkPositionIndex::Probe(const Key& key) const {
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = Hash(key) & mask;; slot = (slot + 1) & mask) {
        const Slot& s = m_slots[slot];
        if (s.index < 0 || (s.key[0] == key.bits[0] && s.key[1] == key.bits[1] && s.key[2] == key.bits[2]))
            return slot;
    }
}

int32_t hbkPositionIndex::Find(const float (&position)[3]) const {
    if (m_count == 0)
        return -1;
    return m_slots[Probe(KeyOf(position))].index;
}

void hbkPositionIndex::Insert(const float (&position)[3], int32_t index) {
    // With 16 slots the eighth position still fits (16 > 16 fails); the ninth doubles the table to
    // 32.
    if (2 * (m_count + 1) > m_slots.size())
        Grow();
    const Key key = KeyOf(position);
    Slot& slot = m_slots[Probe(key)];
    slot = {{key.bits[0], key.bits[1], key.bits[2]}, index};
    ++m_count;
}

void hbkPositionIndex::Grow() {
    std::vector<Slot> old(m_slots.empty() ? 16 : 2 * m_slots.size(), Slot{{0, 0, 0}, -1});
    old.swap(m_slots);
    // The mask has changed with the size, so each stored key is probed anew.
    for (const Slot& s : old) {
        if (s.index >= 0)
            m_slots[Probe(Key{{s.key[0], s.key[1], s.key[2]}})] = s;
    }
}

} // namespace CalvexUtil
