/*
 * Turns the double dispatch of a solid's Accept into a number that callers can compare, as
 * IsTurningTool does with 2 for extruded. Each overload overwrites the stored result, so a reused
 * finder reports the last solid visited.
 */
#include "tools/classify/hbSolidDefinitionTypeFinder.h"

namespace cadcam {

void hbSolidDefinitionTypeFinder::Visit(const hbWireSolidDefinition<double>&) { m_result = 5; }
void hbSolidDefinitionTypeFinder::Visit(const hbContourTurningSolidDefinition<double>&) { m_result = 6; }
void hbSolidDefinitionTypeFinder::Visit(const hbTurningSolidDefinition<double>&) { m_result = 4; }
void hbSolidDefinitionTypeFinder::Visit(const hbMeshSolidDefinition<double>&) { m_result = 3; }
void hbSolidDefinitionTypeFinder::Visit(const hbExtrudedSolidDefinition<double>&) { m_result = 2; }
void hbSolidDefinitionTypeFinder::Visit(const hbRevolvedSolidDefinition<double>&) { m_result = 1; }
// Gives the same 0 as a finder that has visited nothing, so 0 alone does not prove that a visit
// took place.
void hbSolidDefinitionTypeFinder::Visit(const hbSolidDefinition<double>&) { m_result = 0; }

} // namespace cadcam
