/*
 * Answers questions about a tool by letting a finder write its numbers into the query's own fields
 * during construction. The two free functions build a short-lived query for each call and look at
 * the family. For a generic tool the family does not settle the turning question, so its cutting
 * parts are examined one by one.
 */
#include "tools/classify/hbToolTypeQuery.h"

#include "foundation/hbException.h"
#include "tools/base/hbGenericTool.h"
#include "tools/classify/hbCastingToGenericToolChecker.h"
#include "tools/classify/hbSolidDefinitionTypeFinder.h"

namespace cadcam {
namespace {

bool IsIdentityBlock(const hbMatrix4x4<double>& placement) {
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // The comparison is exact: a computed rotation that leaves 1e-16 off the diagonal
            // already counts as rotated. Entries outside the 3x3 block are not read, so they
            // cannot change the answer.
            if (placement[row][column] != (row == column ? 1.0 : 0.0))
                return false;
        }
    }
    return true;
}

} // namespace

// The finder holds the addresses of this object's fields, so it must not be used after the query
// is gone.
hbToolTypeQuery::hbToolTypeQuery(const hbTool& tool)
    : m_finder(std::make_unique<hbToolFinder>(&m_typeCode, &m_family, &m_typed)) {
    tool.Accept(*m_finder);
    // Reached only when Accept returned; an exception leaves the constructor and no query exists.
    m_visited = true;
}

void hbToolTypeQuery::CheckVisited() const {
    if (!m_visited)
        throw misc::hbException(0, L"No tool provided yet.");
}

int32_t hbToolTypeQuery::GetFamily() const {
    CheckVisited();
    return m_family;
}

int32_t hbToolTypeQuery::IsTyped() const {
    CheckVisited();
    return m_typed;
}

bool IsTurningTool(const hbTool& tool) {
    const hbToolTypeQuery query(tool);
    switch (query.GetFamily()) {
    case 1:
        return true;
    case 20: {
        hbToolCaster::hbCastingToGenericToolChecker checker;
        // Must come before the static_cast, which makes no run-time test of its own.
        tool.Accept(checker);
        const auto& generic = static_cast<const hbGenericTool&>(tool);
        const hbGenericTool::PlacedParts& parts = generic.GetCuttingParts();
        // Without this test the loop would run zero times and a tool with no cutting parts would
        // count as turning.
        if (parts.empty())
            return false;
        for (const auto& [part, placement] : parts) {
            hbSolidDefinitionTypeFinder finder;
            part->GetSolidDefinition()->Accept(finder);
            // 2 is the finder's number for an extruded solid; a turning solid reports 4 and ends
            // the search with false.
            if (finder.GetResult() != 2)
                return false;
            if (!IsIdentityBlock(*placement))
                return false;
        }
        return true;
    }
    default:
        return false;
    }
}

bool IsWireTool(const hbTool& tool) { return hbToolTypeQuery(tool).GetFamily() == 2; }

} // namespace cadcam
