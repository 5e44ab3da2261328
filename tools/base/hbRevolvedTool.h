#pragma once
// cadcam::hbRevolvedTool: the abstract branch of tools that turn about their axis (milling
// and drilling kinds, the generic revolved tool).
//
// It owns its arbor and its holder by value (arbor first); each owns a deep copy of its solid.
// When both are revolved solids their half-profiles must pass the arbor and holder profile
// checks; other solid kinds are accepted unchecked. Operations added after hbTool's (part of
// the interface): 9 GetDiameter (abstract), 10 ValidateHolder, 11 ValidateArbor.
// Every revolved tool reaches the revolved operation of a branch visitor; the abstract class
// reaches the abstract-class operation of a tool visitor, each concrete kind its own.
#include "tools/base/hbTool.h"
#include "tools/parts/hbArborDefinition.h"
#include "tools/parts/hbHolderDefinition.h"

namespace cadcam {

class hbRevolvedTool : public hbTool {
public:
    // Solid-definition visitors that check a revolved holder or arbor profile (defined with
    // the tool validation).
    class HolderValidator;
    class ArborValidator;

    ~hbRevolvedTool() override;

    // Converts the arbor and then the holder; both or neither.
    void Scale(measures::hbUnitSystem units, const double& factor) override;
    const hbToolPartDefinition<double>& GetHolder() const override;
    const hbToolPartDefinition<double>& GetArbor() const override;
    void Accept(hbToolBranchVisitor& visitor) const override;
    void Accept(hbToolVisitor& visitor) const override;

    virtual double GetDiameter() const = 0;
    // A revolved solid's profile must pass the holder (arbor) profile check; hbcadcamException
    // codes of the tool validation. An empty solid pointer raises "Accessing HB_NULL pointer".
    virtual void ValidateHolder(const hbToolPartDefinition<double>& part) const;
    virtual void ValidateArbor(const hbToolPartDefinition<double>& part) const;

protected:
    // Copies both parts (solids cloned), then validates the holder and then the arbor; any
    // misc::hbException of the checks becomes hbcadcamException 2106 "Couldn't construct a
    // hbRevolvedTool object." with the caught error in its history.
    hbRevolvedTool(const hbHolderDefinition<double>& holder, const hbArborDefinition<double>& arbor,
                   measures::hbUnitSystem units);
    hbRevolvedTool(const hbRevolvedTool& other);
    hbRevolvedTool& operator=(const hbRevolvedTool&) = delete;

private:
    hbArborDefinition<double> m_arbor;
    hbHolderDefinition<double> m_holder;
};

} // namespace cadcam
