#pragma once
// cadcam::hbTypedExtrudedSolidDefinition<double>: the abstract base of the turning solids (an
// insert holder given by lettered parameters, or an insert given by its contour), extruded by
// the height along the tool axis.
//
// It carries two integer settings: the first (default 0) is carried by every copy and read by
// nothing; the second (default 1) is the mirror flag read when a typed turning tool is turned
// into a generic extruded tool. Default height: 10 in millimetres, 0.393 in inches (the
// catalogue value, not 10/25.4).
#include <cstdint>

#include "tools/solids/hbSolidDefinition.h"

namespace cadcam {

template <class T>
class hbTypedExtrudedSolidDefinition : public hbSolidDefinition<T> {
public:
    ~hbTypedExtrudedSolidDefinition() override = default;

    // The height times factor.
    void Scale(measures::hbUnitSystem units, const double& factor) override;
    // The height.
    T GetHeight() const override { return m_height; }

    int32_t GetFirstSetting() const { return m_firstSetting; }
    int32_t GetMirrorFlag() const { return m_mirrorFlag; }

protected:
    // The defaults of the unit system (2141 for units other than 1 and 2).
    explicit hbTypedExtrudedSolidDefinition(measures::hbUnitSystem units);
    hbTypedExtrudedSolidDefinition(const hbTypedExtrudedSolidDefinition&) = default;
    hbTypedExtrudedSolidDefinition& operator=(const hbTypedExtrudedSolidDefinition&) = default;

    T m_height;

private:
    int32_t m_firstSetting = 0;
    int32_t m_mirrorFlag = 1;
};

extern template class hbTypedExtrudedSolidDefinition<double>;

} // namespace cadcam
