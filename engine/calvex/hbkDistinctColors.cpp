/*
 * Maps any whole number to a fixed colour by wrapping it into a table of 16.
 */
#include "engine/calvex/hbkDistinctColors.h"

#include <cstddef>

namespace calvex {

namespace {

// The position in the table is the colour's number, so reordering entries recolours what callers
// draw. The length must match the 16 in DistinctColor.
constexpr std::array<std::array<float, 3>, 16> kPalette = {{{0.55f, 0.75f, 1.0f},
                                                            {0.0f, 0.8f, 0.0f},
                                                            {0.0f, 0.0f, 1.0f},
                                                            {1.0f, 1.0f, 0.0f},
                                                            {1.0f, 0.0f, 1.0f},
                                                            {0.0f, 1.0f, 1.0f},
                                                            {1.0f, 0.5f, 0.0f},
                                                            {0.5f, 0.0f, 1.0f},
                                                            {0.0f, 0.5f, 0.25f},
                                                            {0.5f, 0.25f, 0.0f},
                                                            {1.0f, 0.6f, 0.8f},
                                                            {0.4f, 0.4f, 1.0f},
                                                            {0.6f, 1.0f, 0.4f},
                                                            {0.8f, 0.8f, 0.3f},
                                                            {0.3f, 0.6f, 0.8f},
                                                            {0.7f, 0.3f, 0.3f}}};

} // namespace

// In C++ the remainder of a negative number is negative or zero, hence the second step: -1 gives
// -1, then 15, the last entry, while 16 gives 0. Reducing before adding also keeps the sum from
// overflowing.
std::array<float, 3> DistinctColor(int32_t number) { return kPalette[std::size_t(((number % 16) + 16) % 16)]; }

} // namespace calvex
