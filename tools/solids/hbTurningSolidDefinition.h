#pragma once
// cadcam::hbTurningSolidDefinition<double>: a turning holder given by an insert type, a holder
// type and nine parameters A to I (lengths in the solid's units, angles in degrees; which
// parameter is which depends on the insert group and the holder type, see
// hbTurningHolderDefaults.h). Its outline is drawn by the turning-holder code; the planar box,
// the 3D box and the planar contour are not available here and raise misc::hbException code 0
// "cadcam::hbTurningSolidDefinition<double>::<operation>: This method has not been implemented
// yet.".
//
// A unit change multiplies the height and every length parameter of the holder type (never an
// angle); an insert type outside 0 to 8 (2264) or a holder type the insert group does not
// accept (2267) raises before anything is changed.
#include <cstdint>

#include "tools/solids/hbTurningHolderDefaults.h"
#include "tools/solids/hbTypedExtrudedSolidDefinition.h"

namespace cadcam {

template <class T>
class hbTurningSolidDefinition : public hbTypedExtrudedSolidDefinition<T> {
public:
    // The typed-extruded defaults of the units, insert type 0, holder type 0 and the default
    // parameters of that holder in those units.
    explicit hbTurningSolidDefinition(measures::hbUnitSystem units);
    // The insert type, holder type and parameters of the record, in the record's units, after
    // ValidateParameters (its errors pass through); typed-extruded defaults otherwise.
    explicit hbTurningSolidDefinition(const hbTurningHolderParameters& parameters);
    hbTurningSolidDefinition(const hbTurningSolidDefinition&) = default;
    hbTurningSolidDefinition& operator=(const hbTurningSolidDefinition&) = default;

    void Scale(measures::hbUnitSystem units, const double& factor) override;
    hb2dBoundingBox<T> GetPlanarBoundingBox() const override;
    hb3dBoundingBox<T> GetBoundingBox3d() const override;
    misc::hbAutoPointer<hb2dContour<T>> GetPlanarContour() const override;
    void Accept(hbSolidDefinitionVisitorGetter<T>& visitor) override;
    void Accept(hbSolidDefinitionVisitorGetter<T>& visitor) const override;

    int32_t GetInsertType() const { return m_insertType; }
    // The holder type.
    int32_t GetType() const { return m_type; }
    T GetParameterC() const { return m_parameters[2]; }
    T GetParameterD() const { return m_parameters[3]; }
    T GetParameterE() const { return m_parameters[4]; }
    T GetParameterI() const { return m_parameters[8]; }
    // Insert type, holder type, A to I and the unit system as one record.
    hbTurningHolderParameters GetParameters() const;

private:
    // Insert type, holder type and A to I of the record.
    void Take(const hbTurningHolderParameters& parameters);

    int32_t m_insertType = 0;
    int32_t m_type = 0;
    T m_parameters[9] = {};
};

extern template class hbTurningSolidDefinition<double>;

} // namespace cadcam
