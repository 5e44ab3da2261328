#pragma once
// cadcam::hbTool: the root of every cutting tool the system simulates.
//
// Lengths are doubles in the tool's unit system (measures: 1 millimetres, 2 inches); angles
// are degrees. In tool coordinates the tool axis is z (y of a planar profile, whose x is the
// radius). A unit change (measures::hbMeasurable::ChangeUnits) converts every length of the
// tool and of its parts, or, when it raises, leaves the tool as it was.
//
// Virtual operations, in this order (part of the interface: the tool-mesh, approximation and
// conversion code reach tools through these positions):
//   0 destructor, 1 Scale, 2 GetHolder, 3 GetArbor, 4 GetToolLength, 5 GetOverallLength,
//   6 GetCuttingLength, 7 Accept (branch visitor), 8 Accept (tool visitor).
// Code that must treat the kinds differently uses the visitors, never type tests.
#include "foundation/hbMeasures.h"

namespace cadcam {

template <class T>
class hbToolPartDefinition;
class hbToolBranchVisitor;
class hbToolVisitor;

class hbTool : public measures::hbMeasurable {
public:
    ~hbTool() override;

    // The holder part (an hbHolderDefinition) and the arbor part (an hbArborDefinition).
    virtual const hbToolPartDefinition<double>& GetHolder() const = 0;
    virtual const hbToolPartDefinition<double>& GetArbor() const = 0;
    virtual double GetToolLength() const = 0;
    virtual double GetOverallLength() const = 0;
    virtual double GetCuttingLength() const = 0;
    // Calls the visitor's operation for the tool's branch.
    virtual void Accept(hbToolBranchVisitor& visitor) const = 0;
    // Calls the visitor's operation for the tool's kind (the abstract-class operation for
    // the abstract classes).
    virtual void Accept(hbToolVisitor& visitor) const = 0;

protected:
    // Raises hbmeasuresException 2141 for a unit system other than 1 or 2.
    explicit hbTool(measures::hbUnitSystem units);
    hbTool(const hbTool&) = default;
    hbTool& operator=(const hbTool&) = default;
};

} // namespace cadcam
