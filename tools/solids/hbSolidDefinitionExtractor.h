#pragma once
// Solid-definition visitors that take a copy of a solid of one expected kind.
//
// Each extractor holds a result of its kind, made in millimetres (an empty revolved profile;
// the default turning holder; a contour-turning insert of height 10 with an empty contour).
// Visiting a solid of its kind copies it into the result (units and every field); any other
// kind raises hbcadcamException with that kind's code: wire 2173, contour turning 3414,
// turning 2030, mesh 2172, extruded 2171, revolved 2170, plain solid definition 2177.
#include <cstdint>
#include <type_traits>

#include "foundation/hbcadcamException.h"
#include "tools/solids/hbSolidDefinitionVisitorGetter.h"

namespace cadcam {

template <class Kind>
class hbSolidDefinitionExtractor : public hbSolidDefinitionVisitorGetter<double> {
public:
    void Visit(const hbWireSolidDefinition<double>& solid) override { Take(solid, 2173); }
    void Visit(const hbContourTurningSolidDefinition<double>& solid) override { Take(solid, 3414); }
    void Visit(const hbTurningSolidDefinition<double>& solid) override { Take(solid, 2030); }
    void Visit(const hbMeshSolidDefinition<double>& solid) override { Take(solid, 2172); }
    void Visit(const hbExtrudedSolidDefinition<double>& solid) override { Take(solid, 2171); }
    void Visit(const hbRevolvedSolidDefinition<double>& solid) override { Take(solid, 2170); }
    void Visit(const hbSolidDefinition<double>& solid) override { Take(solid, 2177); }

    const Kind& GetResult() const { return m_result; }

protected:
    explicit hbSolidDefinitionExtractor(const Kind& initial) : m_result(initial) {}

private:
    template <class Visited>
    void Take(const Visited& solid, int32_t code) {
        if constexpr (std::is_same_v<Visited, Kind>)
            m_result = solid;
        else
            throw hbcadcamException(code);
    }

    Kind m_result;
};

} // namespace cadcam
