// Set-up hand-overs: targets, labels, textures, collision meshes, wire planes, turning and
// engagement settings and the zoom box.
// Each is stored as given, so that the program's engine set-up runs through; the capability
// that uses the data builds on what is stored here.
#include <cmath>
#include <string>

#include "engine/calvex/hbkCalvexEngine.h"
#include "engine/calvex/hbkCalvexErrors.h"
#include "engine/calvex/hbkCalvexMessages.h"
#include "engine/hbkNumberText.h"

namespace calvex {

namespace {

std::string Text(int32_t value) { return std::to_string(value); }

} // namespace

void hbkCalvexEngine::GetBoundingBox(const hbkPoint3f& lower, const hbkPoint3f& upper) {
    m_zoomBox = std::array<hbkPoint3f, 2>{lower, upper};
}
void hbkCalvexEngine::SetZoomBox(const hbkPoint3f& min, const hbkPoint3f& max) {
    m_zoomBox = std::array<hbkPoint3f, 2>{min, max};
}

int32_t hbkCalvexEngine::HasTarget() {
    if (!m_targetMesh.IsNull())
        return 1;
    for (const CalvexUtil::hbNCTargetRecord& target : m_targets)
        if (!target.mesh.IsNull())
            return 1;
    return 0;
}

bool hbkCalvexEngine::GetTargetPart(hbkMeshPointer& part, int32_t index) {
    CheckValue(index >= -1, "hbMotraxCalvex::GetTargetPart", "the target index " + Text(index) + " is below -1");
    part = hbkMeshPointer();
    if (index == -1) {
        // The current target: the single target, else the first of the list that has a mesh.
        part = m_targetMesh;
        for (std::size_t i = 0; part.IsNull() && i < m_targets.size(); ++i)
            part = m_targets[i].mesh;
    } else if (static_cast<std::size_t>(index) < m_targets.size()) {
        part = m_targets[static_cast<std::size_t>(index)].mesh;
    }
    return !part.IsNull();
}

void hbkCalvexEngine::SetGougeLabelColors(const hbkColorRGBA& text, const hbkColorRGBA& background) {
    m_gougeLabelColors = {text, background};
}
void hbkCalvexEngine::SetExcessLabelColors(const hbkColorRGBA& text, const hbkColorRGBA& background) {
    m_excessLabelColors = {text, background};
}
void hbkCalvexEngine::SetLabelLayout(const hbkLabelLayout& layout) { m_labelLayout = layout; }
void hbkCalvexEngine::SetLabelTexts(const hbkLabelTexts& texts) { m_labelTexts = texts; }

void hbkCalvexEngine::SetToolPartColors(const hbkColorRGB& flute, const hbkColorRGB& shaft, const hbkColorRGB& arbor,
                                        const hbkColorRGB& holder, float alpha) {
    m_toolPartColors = {flute, shaft, arbor, holder};
    m_toolPartAlpha = alpha;
}

void hbkCalvexEngine::SetTurningRotaryAxis(int32_t axis) {
    CheckValue(axis >= 0 && axis <= 2, "hbMotraxCalvex::SetTurningRotaryAxis",
               "the rotary axis " + Text(axis) + " is not 0, 1 or 2");
    m_turningRotaryAxis = axis;
}

void hbkCalvexEngine::SetWirePlanes(const hbkPoint3f& normal, float position1, float position2) {
    m_wirePlanesNormal = normal;
    m_wirePlanesPosition1 = position1;
    m_wirePlanesPosition2 = position2;
}

void hbkCalvexEngine::SetToolOrientation(const std::vector<hbkMovePose>& poses) { m_toolOrientation = poses; }

void hbkCalvexEngine::SetEngagementOutputPrecision(float precision, float second, float third) {
    CheckValue(std::isfinite(precision) && precision >= 0, "hbMotraxCalvex::SetEngagementOutputPrecision",
               "the precision " + NumberText(precision) + " is not a number of 0 or more");
    m_engagementPrecision = {precision, second, third};
}


} // namespace calvex
