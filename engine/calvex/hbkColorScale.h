#pragma once
// calvex::hbkColorScale: a deviation colour scale as the program fills it: value -> colour
// stops in the order added.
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

    void Clear() override { m_stops.clear(); }
    void AddColor(float value, float red, float green, float blue) override;

    const std::vector<Stop>& GetStops() const { return m_stops; }

private:
    std::vector<Stop> m_stops;
};

} // namespace calvex
