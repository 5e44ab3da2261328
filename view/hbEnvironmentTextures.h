#pragma once
// The environment pictures reflected on the stock's surfaces: the program's bitmap resources
// 143, 144, 145 and 142 (environment textures 0 to 3), read as Windows bitmaps the way a DIB
// section gives them to OpenGL: rows from the bottom up, blue-green-red, each row padded to a
// multiple of 4 bytes (uploaded with GL_BGR and an unpack alignment of 4).
#include <array>
#include <cstddef>
#include <cstdint>

// The resource id of each environment texture, in texture order.
constexpr std::array<int32_t, 4> kEnvironmentBitmapIds = {143, 144, 145, 142};

struct hbDibImage {
    int32_t width = 0;
    int32_t height = 0;
    const unsigned char* bits = nullptr;  // inside the bytes read; height rows of the stride
};

// Reads a whole .bmp file: "BM", a BITMAPINFOHEADER (or larger) header, 24 bits per pixel,
// uncompressed, rows bottom-up, the pixel rows inside the bytes. Anything else raises
// misc::hbException (code 0) naming the byte offset and what was expected and found.
hbDibImage ReadDib(const unsigned char* bytes, std::size_t size);
