/*
 * Casts a solid with closed-form spans against a grid by turning ray (i, j) into its world origin
 * and axis.
 */
#include "engine/hbkStockSolid.h"

namespace calvex {

namespace {

class AnalyticCaster final : public hbkRayCaster {
public:
    AnalyticCaster(const hbkAnalyticSolid& solid, const hbkDexelGrid& grid) : m_solid(solid), m_grid(grid) {}

    void Cast(int i, int j, std::vector<hbkRaySpan>& out) const override {
        m_solid.CastLine(m_grid.RayOrigin(i, j), m_grid.Axis(), out);
    }

private:
    // Both are held by reference, so the solid and the grid must outlive the caster.
    const hbkAnalyticSolid& m_solid;
    const hbkDexelGrid& m_grid;
};

} // namespace

std::unique_ptr<hbkRayCaster> hbkAnalyticSolid::MakeCaster(const hbkDexelGrid& grid) const {
    return std::make_unique<AnalyticCaster>(*this, grid);
}

} // namespace calvex
