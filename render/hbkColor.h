#pragma once
// CalvexUtil::hbkColor: a colour of four bytes, red, green, blue and alpha, 0 none to 255
// full; alpha 255 is opaque. Made from floats in [0, 1]: each byte is the low 8 bits of
// trunc(value * 255.0f) (0.5 gives 127; a value outside [0, 1] wraps: 1.5 gives 126, -0.5
// gives 129). A value whose product with 255 is not a finite number within 32-bit range raises
// misc::hbException.
#include <cstdint>

#include "geometry/hbTPoint3d.h"

namespace CalvexUtil {

class hbkColor {
public:
    // Opaque black (0, 0, 0, 255).
    hbkColor() = default;
    hbkColor(float red, float green, float blue);  // alpha 255
    hbkColor(float red, float green, float blue, float alpha);

    int GetRed() const { return m_red; }
    int GetGreen() const { return m_green; }
    int GetBlue() const { return m_blue; }
    int GetAlpha() const { return m_alpha; }
    // The byte divided by 255.
    float GetRedF() const { return m_red / 255.0f; }
    float GetGreenF() const { return m_green / 255.0f; }
    float GetBlueF() const { return m_blue / 255.0f; }
    float GetAlphaF() const { return m_alpha / 255.0f; }
    // (red, green, blue) / 255; alpha dropped.
    cadcam::hbTPoint3d<float> ToRGBFloat() const { return {GetRedF(), GetGreenF(), GetBlueF()}; }

    bool operator==(const hbkColor&) const = default;

private:
    std::uint8_t m_red = 0;
    std::uint8_t m_green = 0;
    std::uint8_t m_blue = 0;
    std::uint8_t m_alpha = 255;
};

} // namespace CalvexUtil
