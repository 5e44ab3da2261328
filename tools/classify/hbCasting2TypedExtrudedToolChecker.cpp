/*
 * Tests whether a tool is a typed turning kind by sending a checker through its Accept. Accepted
 * kinds leave the failed flag clear, and Default sets it. The two functions at the end wrap this
 * as a yes or no query and as a checked cast.
 */
#include "tools/classify/hbCasting2TypedExtrudedToolChecker.h"

#include "foundation/hbException.h"

namespace cadcam::hbToolCaster {

void hbCasting2TypedExtrudedToolChecker::Visit(const hbContourTurningTool&) {}
void hbCasting2TypedExtrudedToolChecker::Visit(const hbDiamondTurningTool&) {}
void hbCasting2TypedExtrudedToolChecker::Visit(const hbGrooveTurningTool&) {}
void hbCasting2TypedExtrudedToolChecker::Visit(const hbHexagonalTurningTool&) {}
void hbCasting2TypedExtrudedToolChecker::Visit(const hbOctagonalTurningTool&) {}
void hbCasting2TypedExtrudedToolChecker::Visit(const hbRoundTurningTool&) {}
void hbCasting2TypedExtrudedToolChecker::Visit(const hbPentagonalTurningTool&) {}
void hbCasting2TypedExtrudedToolChecker::Visit(const hbSquareTurningTool&) {}
void hbCasting2TypedExtrudedToolChecker::Visit(const hbParallelogramTurningTool&) {}
void hbCasting2TypedExtrudedToolChecker::Visit(const hbTriangleTurningTool&) {}

void hbCasting2TypedExtrudedToolChecker::Default() {
    // Set before the throw, so HasFailed is true whether or not the checker raises.
    m_failed = true;
    if (m_raise)
        throw misc::hbException(0, L"cadcam::hbToolCaster::hbCasting2TypedExtrudedToolChecker::Default: "
                                   L"hbCasting2TypedExtrudedToolChecker: Illegal casting");
}

bool IsTypedExtruded(const hbTool& tool) {
    // With raise off, a refusal is only recorded. The flag is never cleared, so each query needs a
    // new checker.
    hbCasting2TypedExtrudedToolChecker checker(false);
    tool.Accept(checker);
    return !checker.HasFailed();
}

const hbTypedExtrudedTool& CastToTypedExtruded(const hbTool& tool) {
    // With raise on, a refused tool leaves by exception and never reaches the cast. The result
    // refers to the caller's object, so it is valid only as long as that tool lives.
    hbCasting2TypedExtrudedToolChecker checker(true);
    tool.Accept(checker);
    // The checker accepted one of the ten typed turning kinds, all derived from
    // hbTypedExtrudedTool.
    return static_cast<const hbTypedExtrudedTool&>(tool);
}

} // namespace cadcam::hbToolCaster
