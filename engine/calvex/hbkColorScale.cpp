/*
 * Keeps colour stops in the order added, unsorted, so each lookup scans them all for the band that
 * holds a value.
 */
#include "engine/calvex/hbkColorScale.h"

#include <cmath>
#include <vector>
#include <string>

#include "engine/calvex/hbkCalvexErrors.h"
#include "engine/hbkNumberText.h"

namespace calvex {

void hbkColorScale::AddColor(float value, float red, float green, float blue) {
    CheckValue(std::isfinite(value), "hbMotraxCalvex::ColorScale::AddColor", "the value " + NumberText(value) +
                                                                               " is not a finite number");
    m_stops.push_back({value, red, green, blue});
    ++m_revision;
}

bool hbkColorScale::ColorOf(float value, std::array<float, 3>& color) const {
    if (m_stops.empty())
        return false;
    const Stop* chosen = &m_stops.front();
    bool found = false;
    for (const Stop& stop : m_stops) {
        // the lowest stop at or above value; of equal stops the one added last
        if (stop.value >= value && (!found || stop.value <= chosen->value)) {
            chosen = &stop;
            found = true;
        }
    }
    // With nothing found, chosen is still the first stop, and this climbs from it to the highest;
    // >= lets the later of equal stops win. A NaN value also ends here, as it compares false with
    // every stop.
    if (!found)
        for (const Stop& stop : m_stops)
            if (stop.value >= chosen->value)
                chosen = &stop;
    color = {chosen->red, chosen->green, chosen->blue};
    return true;
}

} // namespace calvex
