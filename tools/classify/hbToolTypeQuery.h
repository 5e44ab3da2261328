#pragma once
// cadcam::hbToolTypeQuery: the classification of one tool by hbToolFinder (type code, family,
// typed flag), and the two questions the rest of the system asks of a tool.
#include <cstdint>
#include <memory>

#include "tools/base/hbTool.h"
#include "tools/classify/hbToolFinder.h"

namespace cadcam {

class hbToolTypeQuery {
public:
    // Lets the tool accept a finder aimed at the query's fields; errors of the finder (an
    // abstract class: "Unable to visit abstract class") pass through.
    explicit hbToolTypeQuery(const hbTool& tool);
    hbToolTypeQuery(const hbToolTypeQuery&) = delete;
    hbToolTypeQuery& operator=(const hbToolTypeQuery&) = delete;

    // The family (see hbToolFinder.h); misc::hbException "No tool provided yet." before a
    // tool was visited.
    int32_t GetFamily() const;
    // 1 for a tool described by parameters, 0 otherwise; "No tool provided yet." before a
    // tool was visited.
    int32_t IsTyped() const;

private:
    void CheckVisited() const;

    int32_t m_typeCode = 0;
    int32_t m_family = 0;
    int32_t m_typed = 0;
    bool m_visited = false;
    std::unique_ptr<hbToolFinder> m_finder;
};

// True for a turning tool: the extruded family (turning kinds and the generic extruded tool),
// or a generic tool with at least one cutting part whose every cutting part is an extruded
// solid placed without rotation (the placement's 3x3 block exactly the identity). An empty
// part, solid or placement pointer raises "Accessing HB_NULL pointer".
bool IsTurningTool(const hbTool& tool);
// True for a wire or laser tool (family 2).
bool IsWireTool(const hbTool& tool);

} // namespace cadcam
