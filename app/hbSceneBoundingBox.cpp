// CalcSceneBoundingBox: the box of everything the scene shows after an open.
//
// The box starts as sceneBoxMin/Max (the stock's box, or the engine's after an engine file or
// an STL stock) and grows, per coordinate, by the collision meshes' boxes, every move's end
// point and, for a move whose tool index lies in the tool list, the point two overall tool
// lengths away from the end along the move's orientation: end + (o / |o|) * (2 L). That point
// is computed in single precision: |o| is taken in double and rounded to float, 2 L (L a
// double) is rounded to float. A zero orientation cannot give a direction: it raises code 0
// with the fixed text, the move named in the error's history.
#include <cmath>

#include "app/hbDocument.h"
#include "foundation/hbNumberText.h"

namespace {

void Extend(float& lower, float& upper, float value) {
    if (value < lower)
        lower = value;
    if (value > upper)
        upper = value;
}

void Extend(cadcam::hbTPoint3d<float>& lower, cadcam::hbTPoint3d<float>& upper, const cadcam::hbTPoint3d<float>& point) {
    Extend(lower.x, upper.x, point.x);
    Extend(lower.y, upper.y, point.y);
    Extend(lower.z, upper.z, point.z);
}

} // namespace

void CCalvexApplicationSampleDoc::CalcSceneBoundingBox(cadcam::hbTPoint3d<float>& lower,
                                                       cadcam::hbTPoint3d<float>& upper) {
    cadcam::hbTPoint3d<float> low = sceneBoxMin;
    cadcam::hbTPoint3d<float> high = sceneBoxMax;
    const CalvexUtil::hbNCFileInterpreter& job = *m_interpreter;
    for (const auto& mesh : job.collisionMeshes) {
        if (!mesh)
            continue;
        const cadcam::hb3dBoundingBox<float>& box = mesh->GetBoundingBox();
        Extend(low, high, box.min);
        Extend(low, high, box.max);
    }
    const int32_t toolCount = static_cast<int32_t>(job.tools.size());
    int32_t moveNumber = 0;
    for (const CalvexUtil::hbNCMoveRecord& move : job.moves) {
        ++moveNumber;
        Extend(low, high, move.position);
        if (move.toolIndex < 0 || move.toolIndex >= toolCount || !job.tools[move.toolIndex])
            continue;
        const cadcam::hbTPoint3d<float>& o = move.orientation;
        if (o.x == 0 && o.y == 0 && o.z == 0) {
            const misc::hbException where(0, misc::hbString(L"move " + misc::ToString(moveNumber).GetText() +
                                                            L" of the move list"));
            throw misc::hbException(
                0,
                misc::hbString(L"CCalvexApplicationSampleDoc::CalcSceneBoundingBox: Tool orientation cannot be "
                               L"(0,0,0)! Please check nc file."),
                &where);
        }
        const double x = o.x, y = o.y, z = o.z;
        const float length = static_cast<float>(std::sqrt(x * x + y * y + z * z));
        const float twiceToolLength = static_cast<float>(2.0 * job.tools[move.toolIndex]->GetOverallLength());
        const cadcam::hbTPoint3d<float> direction(o.x / length, o.y / length, o.z / length);
        Extend(low, high, move.position + direction * twiceToolLength);
    }
    lower = low;
    upper = high;
}
