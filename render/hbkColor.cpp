/*
 * Converts float colour components to the stored bytes, with the three-component constructor
 * delegating to the four-component one.
 */
#include "render/hbkColor.h"

#include <cmath>
#include <string>

#include "foundation/hbException.h"

namespace CalvexUtil {
namespace {

std::uint8_t ToByte(float value) {
    const float scaled = value * 255.0f;
    if (!std::isfinite(scaled) || std::abs(scaled) >= 2147483648.0f)
        throw misc::hbException(0, L"hbkColor: the colour component " + std::to_wstring(value) +
                                       L" is not a number in [0, 1]");
    // Goes through a signed integer because casting a negative float straight to an unsigned type
    // is undefined: -0.5 gives -127.5, then -127, whose low byte is 129.
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(static_cast<std::int32_t>(scaled)));
}

} // namespace

hbkColor::hbkColor(float red, float green, float blue) : hbkColor(red, green, blue, 1.0f) {}

hbkColor::hbkColor(float red, float green, float blue, float alpha)
    : m_red(ToByte(red)), m_green(ToByte(green)), m_blue(ToByte(blue)), m_alpha(ToByte(alpha)) {}

} // namespace CalvexUtil
