#pragma once
// cadcam::hbSawingTool: the abstract branch of sawing tools (blades and chain saws).
//
// It owns its holder and its arbor by value (holder first) and the blade thickness (a length).
// A unit change converts the holder, the arbor and the blade thickness, all or none. When the
// holder is a revolved solid, ValidateHolder checks its profile. Operation added after
// hbTool's (part of the interface): 9 ValidateHolder. Every sawing tool reaches the sawing
// operation of a branch visitor; the abstract class reaches the abstract-class operation of a
// tool visitor.
#include "tools/base/hbTool.h"
#include "tools/parts/hbArborDefinition.h"
#include "tools/parts/hbHolderDefinition.h"

namespace cadcam {

class hbSawingTool : public hbTool {
public:
    // A solid-definition visitor that checks a revolved holder profile (defined with the tool
    // validation).
    class HolderValidator;

    ~hbSawingTool() override;

    void Scale(measures::hbUnitSystem units, const double& factor) override;
    const hbToolPartDefinition<double>& GetHolder() const override;
    const hbToolPartDefinition<double>& GetArbor() const override;
    void Accept(hbToolBranchVisitor& visitor) const override;
    void Accept(hbToolVisitor& visitor) const override;

    // A revolved solid's profile must pass the holder profile check (hbcadcamException codes
    // of the tool validation); other solids pass. An empty solid pointer raises "Accessing
    // HB_NULL pointer".
    virtual void ValidateHolder(const hbToolPartDefinition<double>& part) const;

    double GetBladeThickness() const { return m_bladeThickness; }

protected:
    // Copies of both parts (solids cloned) and the blade thickness; nothing is validated.
    hbSawingTool(const hbHolderDefinition<double>& holder, const hbArborDefinition<double>& arbor,
                 double bladeThickness, measures::hbUnitSystem units);
    // The unit system, clones of the source's holder and arbor, the blade thickness.
    hbSawingTool(const hbSawingTool& other);
    hbSawingTool& operator=(const hbSawingTool&) = delete;

private:
    hbHolderDefinition<double> m_holder;
    hbArborDefinition<double> m_arbor;
    double m_bladeThickness;
};

} // namespace cadcam
