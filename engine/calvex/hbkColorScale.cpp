#include "engine/calvex/hbkColorScale.h"

#include <cmath>
#include <string>

#include "engine/calvex/hbkCalvexErrors.h"
#include "engine/hbkNumberText.h"

namespace calvex {

void hbkColorScale::AddColor(float value, float red, float green, float blue) {
    CheckValue(std::isfinite(value), "hbMotraxCalvex::ColorScale::AddColor", "the value " + NumberText(value) +
                                                                               " is not a finite number");
    m_stops.push_back({value, red, green, blue});
}

} // namespace calvex
