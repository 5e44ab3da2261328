/*
 * Checks a bitmap held in memory and returns its size with a pointer to its pixel rows, without
 * copying them. The checks run from the fixed headers to the sizes these declare, so no field is
 * read before its bytes are known to exist. The first check that fails throws, and an image comes
 * back only when they all pass. The pointer leads into the caller's bytes, which must outlive the
 * image.
 */
#include "view/hbEnvironmentTextures.h"

#include <cstring>
#include <string>

#include "foundation/hbException.h"

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;

// Builds the value byte by byte, lowest first, so neither alignment nor the machine's byte order
// matters: 54, 0, 0, 0 gives 54.
uint32_t ReadU32(const unsigned char* p) {
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
uint16_t ReadU16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

[[noreturn]] void Fail(std::size_t offset, const std::string& what) {
    throw misc::hbException(0, misc::hbString("bitmap, byte " + std::to_string(offset) + ": " + what));
}

} // namespace

hbDibImage ReadDib(const unsigned char* bytes, std::size_t size) {
    if (!bytes || size < kFileHeaderSize + kInfoHeaderSize)
        Fail(size, "expected a file header and an info header of " +
                       std::to_string(kFileHeaderSize + kInfoHeaderSize) + " bytes, found " + std::to_string(size));
    if (bytes[0] != 'B' || bytes[1] != 'M')
        Fail(0, "expected \"BM\"");
    const uint32_t pixelOffset = ReadU32(bytes + 10);
    const unsigned char* info = bytes + kFileHeaderSize;
    const uint32_t infoSize = ReadU32(info);
    if (infoSize < kInfoHeaderSize || infoSize > size - kFileHeaderSize)
        Fail(kFileHeaderSize, "info header size " + std::to_string(infoSize) + " outside 40 .. the file");
    const int32_t width = static_cast<int32_t>(ReadU32(info + 4));
    const int32_t height = static_cast<int32_t>(ReadU32(info + 8));
    // A top-down bitmap has a negative height and stops here.
    if (width <= 0 || height <= 0 || width > 65536 || height > 65536)
        Fail(kFileHeaderSize + 4, "expected a bottom-up size of 1 to 65536 pixels, found " + std::to_string(width) +
                                      " x " + std::to_string(height));
    if (ReadU16(info + 12) != 1)
        Fail(kFileHeaderSize + 12, "expected 1 plane");
    const uint16_t bitCount = ReadU16(info + 14);
    if (bitCount != 24)
        Fail(kFileHeaderSize + 14, "expected 24 bits per pixel, found " + std::to_string(bitCount));
    const uint32_t compression = ReadU32(info + 16);
    if (compression != 0)
        Fail(kFileHeaderSize + 16, "expected no compression, found " + std::to_string(compression));
    // Rounds the row up to a multiple of 4: width 5 needs 15 bytes and takes 16, width 4 stays at
    // 12.
    const uint64_t stride = (uint64_t(width) * 3 + 3) / 4 * 4;
    const uint64_t pixelBytes = stride * uint64_t(height);
    // The offset is compared with size before the subtraction, which would otherwise wrap around.
    if (pixelOffset < kFileHeaderSize + infoSize || pixelOffset > size || pixelBytes > size - pixelOffset)
        Fail(10, "the pixel rows (" + std::to_string(pixelBytes) + " bytes from byte " + std::to_string(pixelOffset) +
                     ") do not lie inside the " + std::to_string(size) + " bytes");
    return {width, height, bytes + pixelOffset};
}
