/*
 * Loads an image once into a plain array of RGB bytes, then answers colour queries from that array
 * by projecting a 3D position onto the repeated image.
 */
#include "engine/calvex/hbkCalvexTexture.h"

#include <stb_image.h>

#include <cmath>
#include <memory>

#include "engine/calvex/hbkCalvexErrors.h"
#include "engine/calvex/hbkCalvexMessages.h"
#include "engine/hbkNumberText.h"

namespace calvex {

hbkCalvexTexture::hbkCalvexTexture(const std::string& path, float width, float height, const char* operation)
    : m_width(width), m_height(height) {
    CheckValue(std::isfinite(width) && width > 0 && std::isfinite(height) && height > 0, operation,
               "the texture \"" + path + "\" covers " + NumberText(width) + " x " + NumberText(height) +
                   " mm, not a positive size");
    int channels = 0;
    // The 3 asks for RGB whatever the file holds, which the sizes and offsets below rely on. The
    // pointer frees the pixels even if the copy throws.
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load(path.c_str(), &m_columns, &m_rows, &channels, 3), stbi_image_free);
    if (!pixels)
        ThrowCalvexError(kErrorFileAccess, std::string(operation) + ": the texture \"" + path +
                                               "\" cannot be read as an image: " + stbi_failure_reason());
    m_texels.assign(pixels.get(), pixels.get() + std::size_t(m_columns) * std::size_t(m_rows) * 3);
}

std::array<float, 3> hbkCalvexTexture::At(const float* position) const {
    const double u = (double(position[0]) + position[2]) / m_width;
    const double v = (double(position[1]) + position[2]) / m_height;
    // the fraction of the image, repeated; v counts up from the image's bottom row
    const auto texel = [](double t, int count) {
        // Negative positions repeat too: t = -0.25 with 4 texels has the fraction 0.75 and gives
        // texel 3. A tiny negative t can round to the fraction 1, giving 4, which the clamp brings
        // back to 3.
        const int k = int(std::floor((t - std::floor(t)) * count));
        return k < 0 ? 0 : (k >= count ? count - 1 : k);
    };
    const int column = texel(u, m_columns), row = m_rows - 1 - texel(v, m_rows);
    const uint8_t* rgb = &m_texels[(std::size_t(row) * std::size_t(m_columns) + std::size_t(column)) * 3];
    return {rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f};
}

} // namespace calvex
