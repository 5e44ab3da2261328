/*
 * Holds the insert depth common to the typed turning tools and orders their unit change: the
 * concrete insert first, then the extruded base, then the depth.
 */
#include "tools/extruded/hbTypedExtrudedTool.h"

namespace cadcam {
namespace {

// Units other than metric get 0.11. A metric depth scaled by 1/25.4 becomes about 0.118, so a
// converted tool differs from one built with the default.
double DefaultInsertDepth(measures::hbUnitSystem units) { return units == measures::metric ? 3.0 : 0.11; }

} // namespace

hbTypedExtrudedTool::hbTypedExtrudedTool(measures::hbUnitSystem units)
    : hbExtrudedTool(units), m_insertDepth(DefaultInsertDepth(units)) {}

hbTypedExtrudedTool::hbTypedExtrudedTool(const hbHolderDefinition<double>& holder, measures::hbUnitSystem units)
    : hbExtrudedTool(holder, hbArborDefinition<double>(units), units), m_insertDepth(DefaultInsertDepth(units)) {}

hbTypedExtrudedTool::hbTypedExtrudedTool(const hbTypedExtrudedTool& other) = default;

// Covers the base state and insert depth only; the derived copy constructors that call it copy
// their insert fields themselves.
hbTypedExtrudedTool& hbTypedExtrudedTool::operator=(const hbTypedExtrudedTool& other) {
    hbExtrudedTool::operator=(other);
    m_insertDepth = other.m_insertDepth;
    return *this;
}

hbTypedExtrudedTool::~hbTypedExtrudedTool() = default;

void hbTypedExtrudedTool::Scale(measures::hbUnitSystem units, const double& factor) {
    ScaleInsert(units, factor);
    hbExtrudedTool::Scale(units, factor);
    // Reached only once both calls above have returned, so an exception from either leaves the
    // depth unscaled.
    m_insertDepth *= factor;
}

} // namespace cadcam
