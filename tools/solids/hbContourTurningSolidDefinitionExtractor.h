#pragma once
// cadcam::hbContourTurningSolidDefinitionExtractor<double>: takes a copy of a solid that must
// be an hbContourTurningSolidDefinition (see hbSolidDefinitionExtractor.h for the errors of
// the other kinds).
#include "geometry/planar/hb2dContour.h"
#include "tools/solids/hbContourTurningSolidDefinition.h"
#include "tools/solids/hbSolidDefinitionExtractor.h"

namespace cadcam {

template <class T>
class hbContourTurningSolidDefinitionExtractor
    : public hbSolidDefinitionExtractor<hbContourTurningSolidDefinition<T>> {
public:
    hbContourTurningSolidDefinitionExtractor()
        : hbSolidDefinitionExtractor<hbContourTurningSolidDefinition<T>>(
              hbContourTurningSolidDefinition<T>(hb2dContour<T>(), measures::metric)) {}
};

} // namespace cadcam
