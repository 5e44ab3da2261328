/*
 * Decodes little-endian integers, byte lists and 0-terminated names from a stream or a C file,
 * keeping a running offset for error messages. The public readers go through the virtual Get and
 * GetByte, which report a short count or -1 instead of raising. The base class turns those into
 * exceptions and adds the system's read error if there was one.
 */
#include "foundation/scanner/hbTableSource.h"

#include <algorithm>

#include "foundation/hbException.h"
#include "foundation/hbString.h"

namespace misc::detail {

void hbTableSource::Fail(const std::string& text) const {
    throw hbException(0, hbString(m_label + ": " + text));
}

void hbTableSource::FailShort(const std::string& what, std::size_t needed, std::size_t present) const {
    // The offset already includes the bytes that were present. A 4-byte field begun at byte 10
    // with 3 bytes left reports an end at byte 13, 4 needed and 3 present.
    std::string text = "the data ends at byte " + std::to_string(m_offset) + " inside " + what + " (" +
                       std::to_string(needed) + " bytes needed, " + std::to_string(present) + " present)";
    const std::string error = ReadErrorText();
    if (!error.empty())
        text += ": " + error;
    Fail(text);
}

std::size_t hbTableSource::ReadAvailable(uint8_t* destination, std::size_t count) {
    const std::size_t got = count ? Get(destination, count) : 0;
    m_offset += got;
    return got;
}

void hbTableSource::ReadBytes(uint8_t* destination, std::size_t count, const std::string& what) {
    const std::size_t got = ReadAvailable(destination, count);
    if (got < count)
        FailShort(what, count, got);
}

uint8_t hbTableSource::ReadU8(const std::string& what) {
    uint8_t b = 0;
    ReadBytes(&b, 1, what);
    return b;
}

uint16_t hbTableSource::ReadU16(const std::string& what) {
    uint8_t b[2] = {};
    ReadBytes(b, 2, what);
    // The low byte comes first: bytes 34 12 (hex) give 0x1234 on any host.
    return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

uint32_t hbTableSource::ReadU32(const std::string& what) {
    uint8_t b[4] = {};
    ReadBytes(b, 4, what);
    // Each byte is widened to unsigned before its shift; as a promoted int, a top byte of 0x80 or
    // more would be shifted into the sign bit.
    return uint32_t{b[0]} | (uint32_t{b[1]} << 8) | (uint32_t{b[2]} << 16) | (uint32_t{b[3]} << 24);
}

std::vector<uint8_t> hbTableSource::ReadByteList(uint32_t count, const std::string& what) {
    constexpr std::size_t kPiece = 65536;
    std::vector<uint8_t> bytes;
    std::size_t done = 0;
    while (done < count) {
        const std::size_t piece = std::min<std::size_t>(kPiece, count - done);
        // The buffer grows by at most 65536 bytes ahead of the data. A count of 4000000000 with 10
        // bytes present allocates one piece and then fails, reporting 10 present.
        bytes.resize(done + piece);
        const std::size_t got = ReadAvailable(bytes.data() + done, piece);
        done += got;
        if (got < piece)
            FailShort(what, count, done);
    }
    return bytes;
}

std::string hbTableSource::ReadName(const std::string& what) {
    const uint64_t start = m_offset;
    std::string name;
    for (;;) {
        const int c = GetByte();
        if (c < 0) {
            std::string text = "the data ends at byte " + std::to_string(m_offset) + " inside " + what +
                               " (begun at byte " + std::to_string(start) + "), before its closing 0 byte";
            const std::string error = ReadErrorText();
            if (!error.empty())
                text += ": " + error;
            Fail(text);
        }
        // Counted before the test for 0, so the offset also covers the closing byte. A 0 as the
        // first byte gives an empty name.
        ++m_offset;
        if (c == 0)
            return name;
        name.push_back(static_cast<char>(c));
    }
}

std::size_t hbStreamTableSource::Get(uint8_t* destination, std::size_t count) {
    m_stream.read(reinterpret_cast<char*>(destination), static_cast<std::streamsize>(count));
    // A read that meets the end sets the stream's fail state, so the number of bytes delivered
    // must come from gcount.
    return static_cast<std::size_t>(m_stream.gcount());
}

int hbStreamTableSource::GetByte() {
    const std::istream::int_type c = m_stream.get();
    if (c == std::istream::traits_type::eof())
        return -1;
    // Going through unsigned char keeps byte 0xFF at 255, distinct from the -1 that marks the end.
    return static_cast<unsigned char>(std::istream::traits_type::to_char_type(c));
}

// Only bad() counts as an error; a plain end of data also sets the fail bit.
std::string hbStreamTableSource::ReadErrorText() const { return m_stream.bad() ? "read error" : ""; }

std::size_t hbFileTableSource::Get(uint8_t* destination, std::size_t count) {
    return std::fread(destination, 1, count, m_file);
}

int hbFileTableSource::GetByte() {
    const int c = std::getc(m_file);
    return c == EOF ? -1 : c;
}

std::string hbFileTableSource::ReadErrorText() const { return std::ferror(m_file) ? "read error" : ""; }

} // namespace misc::detail
