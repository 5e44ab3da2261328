#pragma once
// cadcam::hbRevolvedSolidExtractor<double>: takes a copy of a solid that must be an
// hbRevolvedSolidDefinition (see hbSolidDefinitionExtractor.h for the errors of the other kinds).
#include "tools/solids/hbRevolvedSolidDefinition.h"
#include "tools/solids/hbSolidDefinitionExtractor.h"

namespace cadcam {

template <class T>
class hbRevolvedSolidExtractor : public hbSolidDefinitionExtractor<hbRevolvedSolidDefinition<T>> {
public:
    hbRevolvedSolidExtractor()
        : hbSolidDefinitionExtractor<hbRevolvedSolidDefinition<T>>(hbRevolvedSolidDefinition<T>(measures::metric)) {}
};

} // namespace cadcam
