#pragma once
// A typed revolved tool with a shoulder of its own (diameter and base length), for the tests of
// the shoulder outline: the tool model's kinds all carry the default shoulder (the tool's
// diameter at the flute length), so none of them has a shoulder step. It shows itself to tool
// visitors as an end mill (an end mill of its own sizes that it keeps), which is all the
// typed-revolved check asks of it; its lengths and shoulder are its own.
#include "tools/parts/hbCylindricalToolParts.h"
#include "tools/revolved/hbEndMill.h"
#include "tools/revolved/hbTypedRevolvedTool.h"
#include "tools/visitors/hbToolVisitor.h"

namespace approximationtest {

class ShoulderedTestTool : public cadcam::hbTypedRevolvedTool {
public:
    ShoulderedTestTool(double diameter, double fluteLength, double shoulderLength, double shoulderDiameter,
                       double shoulderBaseLength)
        : hbTypedRevolvedTool(diameter, cadcam::CreateCylindricalHolder(40, 60, 1), fluteLength,
                              cadcam::CreateCylindricalArbor(20, 40, 1), shoulderLength,
                              Shoulder(shoulderDiameter, shoulderBaseLength, 1), 1),
          asEndMill(diameter, cadcam::CreateCylindricalHolder(40, 60, 1), shoulderLength, fluteLength,
                    cadcam::CreateCylindricalArbor(20, 40, 1), 1) {}

    using hbTypedRevolvedTool::Accept;
    void Accept(cadcam::hbToolVisitor& visitor) const override { visitor.Visit(asEndMill); }

private:
    using Shoulder = hbShoulderDefinitionExtender;
    cadcam::hbEndMill asEndMill;
};

} // namespace approximationtest
