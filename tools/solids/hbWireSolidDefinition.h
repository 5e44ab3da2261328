#pragma once
// cadcam::hbWireSolidDefinition<double>: a wire (or laser beam) as a cylinder of the given
// diameter along the tool axis, from z = 0 to z = length (length may be negative). An
// infinite wire has no extent: GetHeight and both boxes raise hbcadcamException 2174
// "Couldn't handle infinite wire solid definition".
#include "tools/solids/hbSolidDefinition.h"

namespace cadcam {

template <class T>
class hbWireSolidDefinition : public hbSolidDefinition<T> {
public:
    hbWireSolidDefinition(T diameter, T length, measures::hbUnitSystem units, bool infinite);
    hbWireSolidDefinition(const hbWireSolidDefinition&) = default;
    hbWireSolidDefinition& operator=(const hbWireSolidDefinition&) = default;

    // Diameter and length times factor.
    void Scale(measures::hbUnitSystem units, const double& factor) override;
    // The length.
    T GetHeight() const override;
    // x from -|d/2| to |d/2|, y from min(length, 0) to max(length, 0).
    hb2dBoundingBox<T> GetPlanarBoundingBox() const override;
    // x and y from -|d/2| to |d/2|, z from min(length, 0) to max(length, 0).
    hb3dBoundingBox<T> GetBoundingBox3d() const override;
    // Always empty.
    misc::hbAutoPointer<hb2dContour<T>> GetPlanarContour() const override;
    void Accept(hbSolidDefinitionVisitorGetter<T>& visitor) override;
    void Accept(hbSolidDefinitionVisitorGetter<T>& visitor) const override;

    T GetDiameter() const { return m_diameter; }
    T GetLength() const { return m_length; }
    bool IsInfinite() const { return m_infinite; }

private:
    void CheckFinite() const;

    T m_diameter;
    T m_length;
    bool m_infinite;
};

extern template class hbWireSolidDefinition<double>;

} // namespace cadcam
