#pragma once
// Helpers of the tool manager tests: tools, poses, colours from bytes, and a part-mesh builder
// that records each call (and can fail for one part) in place of the tool mesh creator.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/api/hbkMovePose.h"
#include "foundation/hbException.h"
#include "overlays/hbkToolDrawData.h"
#include "tools/parts/hbCylindricalToolParts.h"
#include "tools/revolved/hbEndMill.h"

namespace tooltest {

using ToolPointer = misc::hbAutoPointer<cadcam::hbTool>;
using Colors = std::array<CalvexUtil::hbkColor, CalvexUtil::hbkToolPartCount>;

// An end mill of diameter d, flute length lc and length lt, on a cylindrical arbor (diameter
// 20, height 40) and holder (diameter 40, height 60), millimetres.
inline ToolPointer EndMill(double d, double lc, double lt) {
    return ToolPointer(new cadcam::hbEndMill(d, cadcam::CreateCylindricalHolder(40, 60, 1), lt, lc,
                                             cadcam::CreateCylindricalArbor(20, 40, 1), 1));
}
inline ToolPointer SmallEndMill() { return EndMill(6, 10, 20); }

inline hbkMovePose Pose(float x, float y, float z, std::array<float, 4> orientation = {1, 0, 0, 0}) {
    hbkMovePose pose;
    pose.position[0] = x, pose.position[1] = y, pose.position[2] = z;
    for (int i = 0; i < 4; ++i)
        pose.orientation[i] = orientation[static_cast<std::size_t>(i)];
    return pose;
}
inline std::array<float, 4> Turned90AboutX() {
    const float s = std::sqrt(0.5f);
    return {s, s, 0, 0};
}

// The colour with exactly these bytes.
inline CalvexUtil::hbkColor RGBA(int r, int g, int b, int a) {
    auto f = [](int byte) { return byte == 255 ? 1.0f : (static_cast<float>(byte) + 0.25f) / 255.0f; };
    return CalvexUtil::hbkColor(f(r), f(g), f(b), f(a));
}

constexpr int32_t kBuilderErrorCode = 4711;
inline const std::wstring kBuilderErrorText = L"the part cannot be meshed";

// Records the tool, tolerance and flag of every call and answers a one-triangle mesh, or the
// real part mesh with real set; raises misc::hbException kBuilderErrorCode for failOnFlag.
struct CountingBuilder {
    std::vector<int> flags;
    std::vector<float> tolerances;
    std::vector<const cadcam::hbTool*> tools;
    int failOnFlag = 0;
    bool real = false;

    int Builds() const { return static_cast<int>(flags.size()); }
    CalvexUtil::hbkToolPartMeshBuilder Function() {
        return [this](const cadcam::hbTool& tool, float tolerance, cadcam::hbToolMeshPartFlags part) {
            flags.push_back(part);
            tolerances.push_back(tolerance);
            tools.push_back(&tool);
            if (part == failOnFlag)
                throw misc::hbException(kBuilderErrorCode, misc::hbString(kBuilderErrorText));
            if (real)
                return CalvexUtil::BuildToolPartMesh(tool, tolerance, part);
            using Mesh = cadcam::hbTMesh<float>;
            Mesh::Triangle triangle;
            triangle.vertexIndices[0] = 0;
            triangle.vertexIndices[1] = 1;
            triangle.vertexIndices[2] = 2;
            return CalvexUtil::hbkToolPartMesh(
                new Mesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {triangle}, measures::metric));
        };
    }
};

} // namespace tooltest
