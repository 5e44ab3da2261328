#pragma once
// calvex::hbkCalvexTexture: a workpiece texture image (BMP, JPEG or PNG) laid on the stock,
// one image covering width x height millimetres and repeated.
//
// The renderers' vertex records carry a colour and no texture coordinates, so the engine
// samples the image itself at each vertex (nearest texel), at the planar coordinates
// u = x + z, v = y + z: a projection that no axis-parallel face sees edge-on, so the grain
// runs over the top and the sides of the stock alike.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace calvex {

class hbkCalvexTexture {
public:
    // Reads the image at path (UTF-8); error 20006 naming operation, the path and the reason
    // when it cannot be read as an image, 20002 when width or height is not a positive number.
    hbkCalvexTexture(const std::string& path, float width, float height, const char* operation);

    // The colour (0 .. 1) of the texel at the world position (mm).
    std::array<float, 3> At(const float* position) const;
    int Columns() const { return m_columns; }
    int Rows() const { return m_rows; }

private:
    float m_width, m_height;
    int m_columns = 0, m_rows = 0;
    std::vector<uint8_t> m_texels;  // red, green, blue per texel, the image's top row first
};

} // namespace calvex
