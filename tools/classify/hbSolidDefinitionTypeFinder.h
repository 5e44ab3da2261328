#pragma once
// cadcam::hbSolidDefinitionTypeFinder: a solid-definition visitor that tells the kind of a
// solid as a number: revolved 1, extruded 2, mesh 3, turning 4, wire 5, contour turning 6,
// a plain solid definition 0. The result is 0 until a solid was visited.
#include <cstdint>

#include "tools/solids/hbSolidDefinitionVisitorGetter.h"

namespace cadcam {

class hbSolidDefinitionTypeFinder : public hbSolidDefinitionVisitorGetter<double> {
public:
    void Visit(const hbWireSolidDefinition<double>& solid) override;
    void Visit(const hbContourTurningSolidDefinition<double>& solid) override;
    void Visit(const hbTurningSolidDefinition<double>& solid) override;
    void Visit(const hbMeshSolidDefinition<double>& solid) override;
    void Visit(const hbExtrudedSolidDefinition<double>& solid) override;
    void Visit(const hbRevolvedSolidDefinition<double>& solid) override;
    void Visit(const hbSolidDefinition<double>& solid) override;

    int32_t GetResult() const { return m_result; }

private:
    int32_t m_result = 0;
};

} // namespace cadcam
