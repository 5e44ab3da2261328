/*
 * Reaches the concrete solid behind a base-class reference by sending a visitor through Accept and
 * then asking the visitor for what it found. The two holder functions use the library's extractors
 * and return a solid by value, independent of the extractor. The third function uses the local
 * getter and returns a reference to the solid it was given, so that solid must outlive the result.
 */
#include "tools/cloner/hbTurningToolHelper.h"

#include "foundation/hbException.h"
#include "tools/parts/hbToolPartDefinition.h"
#include "tools/solids/hbContourTurningSolidDefinitionExtractor.h"
#include "tools/solids/hbSolidDefinitionVisitorGetter.h"
#include "tools/solids/hbTurningSolidDefinitionExtractor.h"

namespace cadcam {
namespace {

// Finds the typed extruded form of a turning or contour-turning solid.
class TypedExtrudedSolidDefinitionGetter : public hbSolidDefinitionVisitorGetter<double> {
public:
    void Visit(const hbWireSolidDefinition<double>&) override { Default(); }
    // The address converts to the common typed extruded base, which this kind shares with the
    // turning solid; the concrete kind is no longer visible in the result.
    void Visit(const hbContourTurningSolidDefinition<double>& solid) override { m_solid = &solid; }
    void Visit(const hbTurningSolidDefinition<double>& solid) override { m_solid = &solid; }
    void Visit(const hbMeshSolidDefinition<double>&) override { Default(); }
    // A plain extruded solid is refused as well: being extruded is not enough, it has to be one of
    // the two typed forms.
    void Visit(const hbExtrudedSolidDefinition<double>&) override { Default(); }
    void Visit(const hbRevolvedSolidDefinition<double>&) override { Default(); }
    void Visit(const hbSolidDefinition<double>&) override { Default(); }

    const hbTypedExtrudedSolidDefinition<double>& GetSolid() const {
        // Still null when no accepting overload has run, so GetSolid is only meaningful after a
        // successful Accept.
        if (!m_solid)
            throw misc::hbException(
                0, L"`anonymous-namespace'::TypedExtrudedSolidDefinitionGetter::GetSolid: Unexpected pointer!");
        return *m_solid;
    }

private:
    // Never returns, so a refused solid cannot reach GetSolid through
    // GetTypedExtrudedSolidDefinition.
    [[noreturn]] static void Default() {
        throw misc::hbException(
            0, L"`anonymous-namespace'::TypedExtrudedSolidDefinitionGetter::Default: Unexpected solid!");
    }

    // Borrowed, not owned: it points to the visited solid, which has to stay alive while the
    // pointer is used.
    const hbTypedExtrudedSolidDefinition<double>* m_solid = nullptr;
};

} // namespace

hbTurningSolidDefinition<double> GetHolderTurningSolidDefinition(const hbTool& tool) {
    hbTurningSolidDefinitionExtractor<double> extractor;
    // Accept has to run before GetResult, because the visit is what fills the extractor.
    tool.GetHolder().GetSolidDefinition()->Accept(extractor);
    return extractor.GetResult();
}

hbContourTurningSolidDefinition<double> GetHolderContourTurningSolidDefinition(const hbTool& tool) {
    hbContourTurningSolidDefinitionExtractor<double> extractor;
    tool.GetHolder().GetSolidDefinition()->Accept(extractor);
    return extractor.GetResult();
}

const hbTypedExtrudedSolidDefinition<double>& GetTypedExtrudedSolidDefinition(const hbSolidDefinition<double>& solid) {
    TypedExtrudedSolidDefinitionGetter getter;
    solid.Accept(getter);
    // The getter is destroyed on return, but the reference stays good because it names the
    // caller's solid and not a member of the getter.
    return getter.GetSolid();
}

} // namespace cadcam
