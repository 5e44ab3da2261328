#pragma once
// cadcam::hbExtrudedTool: the abstract branch of tools described in a plane and extruded
// (turning tools with an insert and a holder, the generic extruded tool).
//
// It owns its arbor and its holder by value (arbor first); each owns a deep copy of its
// solid; nothing is validated. Every extruded tool reaches the extruded operation of a branch
// visitor; the abstract class reaches the abstract-class operation of a tool visitor.
#include "tools/base/hbTool.h"
#include "tools/parts/hbArborDefinition.h"
#include "tools/parts/hbHolderDefinition.h"

namespace cadcam {

class hbExtrudedTool : public hbTool {
public:
    ~hbExtrudedTool() override;

    // Converts the arbor and then the holder; both or neither.
    void Scale(measures::hbUnitSystem units, const double& factor) override;
    const hbToolPartDefinition<double>& GetHolder() const override;
    const hbToolPartDefinition<double>& GetArbor() const override;
    void Accept(hbToolBranchVisitor& visitor) const override;
    void Accept(hbToolVisitor& visitor) const override;

    // Replaces the arbor by a copy of the given one (its solid cloned, its unit system taken):
    // assemblies that add an arbor after the tool is made use this.
    void SetArbor(const hbArborDefinition<double>& arbor);

protected:
    // Copies of both parts (solids cloned).
    hbExtrudedTool(const hbHolderDefinition<double>& holder, const hbArborDefinition<double>& arbor,
                   measures::hbUnitSystem units);
    // A default arbor and holder, each with an empty revolved solid in the given units.
    explicit hbExtrudedTool(measures::hbUnitSystem units);
    // The unit system and clones of the source's arbor and holder.
    hbExtrudedTool(const hbExtrudedTool& other);
    // The unit system, then the arbor and the holder (solids cloned); nothing on
    // self-assignment.
    hbExtrudedTool& operator=(const hbExtrudedTool& other);

private:
    hbArborDefinition<double> m_arbor;
    hbHolderDefinition<double> m_holder;
};

} // namespace cadcam
