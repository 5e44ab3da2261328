/*
 * Condenses a block's mesh arrays and its halo data into one 64-bit value. Each array goes through
 * four running lanes that carry over to the next array, and the lanes are folded together at the
 * end. The result therefore depends on the order of the Add calls as well as on the bytes.
 */
#include "engine/hbkBlockFingerprint.h"

#include <bit>
#include <cstring>

namespace calvex {

namespace {

constexpr uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
constexpr uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;
constexpr uint64_t kPrime3 = 0x165667B19E3779F9ull;

uint64_t Round(uint64_t lane, uint64_t word) { return std::rotl(lane + word * kPrime2, 31) * kPrime1; }

uint64_t Avalanche(uint64_t h) {
    h ^= h >> 33;
    h *= kPrime2;
    h ^= h >> 29;
    h *= kPrime3;
    h ^= h >> 32;
    return h;
}

class Fingerprint {
public:
    // Mixes in the bytes of v and their count.
    template <class T>
    void Add(const std::vector<T>& v) {
        Add(v.data(), v.size() * sizeof(T));
    }

    // For 45 bytes, one 32-byte stripe feeds all four lanes, then 8 bytes go to lane 0, 5 to lane
    // 1 and the count 45 to lane 0. An empty array still mixes in its count of 0.
    void Add(const void* data, std::size_t bytes) {
        const unsigned char* p = static_cast<const unsigned char*>(data);
        std::size_t left = bytes;
        for (; left >= 32; left -= 32, p += 32) {
            for (int lane = 0; lane < 4; ++lane) {
                m_lanes[lane] = Round(m_lanes[lane], Word(p + 8 * lane, 8));
            }
        }
        // the tail, word by word, then the count (which also tells tails of different lengths apart)
        for (int lane = 0; left > 0; lane = (lane + 1) % 4) {
            const std::size_t n = left < 8 ? left : 8;
            m_lanes[lane] = Round(m_lanes[lane], Word(p, n));
            p += n;
            left -= n;
        }
        m_lanes[0] = Round(m_lanes[0], bytes);
    }

    uint64_t Value() const {
        uint64_t h = std::rotl(m_lanes[0], 1) + std::rotl(m_lanes[1], 7) + std::rotl(m_lanes[2], 12) +
                     std::rotl(m_lanes[3], 18);
        // Multiplying between lanes makes their order matter.
        for (const uint64_t lane : m_lanes) {
            h = (h ^ Round(0, lane)) * kPrime1 + kPrime3;
        }
        return Avalanche(h);
    }

private:
    // Copies n bytes, at most 8, at any alignment; the rest of the word stays zero.
    static uint64_t Word(const unsigned char* p, std::size_t n) {
        uint64_t w = 0;
        std::memcpy(&w, p, n);
        return w;
    }
    uint64_t m_lanes[4] = {kPrime1 + kPrime2, kPrime2, 0, 0 - kPrime1};
};

} // namespace

uint64_t BlockFingerprint(const hbkSurfaceGroup& raw, const hbkBlockHalo& halo) {
    Fingerprint f;
    f.Add(raw.positions);
    f.Add(raw.normals);
    f.Add(raw.cells);
    f.Add(raw.indices);
    f.Add(halo.owners);
    // A 64-bit copy keeps the hashed width fixed at 8 bytes.
    const uint64_t own = halo.ownTriangles;
    f.Add(&own, sizeof own);
    return f.Value();
}

} // namespace calvex
