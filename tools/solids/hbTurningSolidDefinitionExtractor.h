#pragma once
// cadcam::hbTurningSolidDefinitionExtractor<double>: takes a copy of a solid that must be an
// hbTurningSolidDefinition (see hbSolidDefinitionExtractor.h for the errors of the other kinds).
#include "tools/solids/hbTurningSolidDefinition.h"
#include "tools/solids/hbSolidDefinitionExtractor.h"

namespace cadcam {

template <class T>
class hbTurningSolidDefinitionExtractor : public hbSolidDefinitionExtractor<hbTurningSolidDefinition<T>> {
public:
    hbTurningSolidDefinitionExtractor()
        : hbSolidDefinitionExtractor<hbTurningSolidDefinition<T>>(hbTurningSolidDefinition<T>(measures::metric)) {}
};

} // namespace cadcam
