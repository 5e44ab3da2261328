#pragma once
// Damaging the engine's files on purpose: where each section of a file lies, to flip a byte of
// its payload and mend the section's checksum, so that the reader's own checks see the flip.
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace calvex_test {

// The container's sections: the frame (tag, length), the payload and its size.
struct Section {
    std::size_t frame, payload, size;
};

inline std::vector<Section> Sections(const std::string& file) {
    std::vector<Section> sections;
    for (std::size_t at = 20; at + 16 <= file.size();) {
        uint64_t size;
        std::memcpy(&size, file.data() + at + 4, 8);
        sections.push_back({at, at + 12, static_cast<std::size_t>(size)});
        at += 16 + size;
    }
    return sections;
}

inline void MendChecksum(std::string& file, const Section& s) {
    const uint32_t crc =
        static_cast<uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(file.data() + s.frame), 12 + s.size));
    std::memcpy(file.data() + s.payload + s.size, &crc, 4);
}

} // namespace calvex_test
