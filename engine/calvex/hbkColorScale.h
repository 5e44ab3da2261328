#pragma once
// calvex::hbkColorScale: a deviation colour scale as the program fills it: value -> colour
// stops in the order added.
//
// A scale colours in bands: a value takes the colour of the lowest stop at or above it, and a
// value above every stop the colour of the highest. The program's scale (-0.08 .. -0.02,
// 0.02 .. 0.1) thus shows the band around 0 (-0.02, 0.02] in the colour of 0.02, each step
// further out in the next stop's colour, and everything beyond the ends in the end colours.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/api/hbMotraxCalvex.h"

namespace calvex {

class hbkColorScale final : public hbMotraxCalvex::ColorScale {
public:
    struct Stop {
        float value;
        float red;
        float green;
        float blue;
    };

    void Clear() override {
        m_stops.clear();
        ++m_revision;
    }
    void AddColor(float value, float red, float green, float blue) override;

    const std::vector<Stop>& GetStops() const { return m_stops; }
    // The colour of value (red, green, blue); false when the scale has no stops.
    bool ColorOf(float value, std::array<float, 3>& color) const;
    // Advances with every change.
    uint64_t Revision() const { return m_revision; }

private:
    std::vector<Stop> m_stops;
    uint64_t m_revision = 0;
};

} // namespace calvex
