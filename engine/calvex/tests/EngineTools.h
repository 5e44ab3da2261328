#pragma once
// Tools, poses and a recording renderer for the engine tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <stdexcept>
#include <vector>

#include "engine/api/hbMotraxCalvex.h"
#include "engine/api/hbkRenderer.h"
#include "geometry/planar/hb2dArc.h"
#include "geometry/planar/hb2dContour.h"
#include "geometry/planar/hb2dLine.h"
#include "tools/extruded/hbGenericExtrudedTool.h"
#include "tools/parts/hbCylindricalToolParts.h"
#include "tools/revolved/hbGenericRevolvedTool.h"
#include "tools/solids/hbExtrudedSolidDefinition.h"
#include "tools/solids/hbRevolvedSolidDefinition.h"

namespace calvex_test {

using Point2 = cadcam::hbTPoint2d<double>;
using Contour = cadcam::hb2dContour<double>;

inline void AddLine(Contour& contour, Point2 a, Point2 b) {
    contour.AddGeometry(Contour::GeometryPointer(new cadcam::hb2dLine<double>(a, b)));
}

// The rectangle [u0, u1] x [v0, v1] as a closed contour of four lines.
inline Contour Rectangle(double u0, double v0, double u1, double v1) {
    Contour c;
    AddLine(c, {u0, v0}, {u1, v0});
    AddLine(c, {u1, v0}, {u1, v1});
    AddLine(c, {u1, v1}, {u0, v1});
    AddLine(c, {u0, v1}, {u0, v0});
    return c;
}

// A generic revolved tool of one cutting part with the given half-profile (mm).
inline hbkToolPointer GenericTool(const Contour& cuttingProfile) {
    using namespace cadcam;
    hbToolShaft::Shaft shaft{misc::hbAutoPointer<hbToolPartDefinition<double>>(
        new hbCuttingPartDefinition<double>(hbRevolvedSolidDefinition<double>(cuttingProfile, measures::metric)))};
    return hbkToolPointer(new hbGenericRevolvedTool(CreateCylindricalHolder(40, 60, measures::metric),
                                                    CreateCylindricalArbor(20, 40, measures::metric), shaft,
                                                    measures::metric));
}

// A flat end mill of radius r and cutting height h.
inline hbkToolPointer FlatTool(double r, double h) {
    Contour profile;
    AddLine(profile, {0, 0}, {r, 0});
    AddLine(profile, {r, 0}, {r, h});
    AddLine(profile, {r, h}, {0, h});
    return GenericTool(profile);
}

// A ball end mill of radius r and cutting height h: a quarter arc from the tip, then the flank.
inline hbkToolPointer BallTool(double r, double h) {
    Contour profile;
    profile.AddGeometry(Contour::GeometryPointer(new cadcam::hb2dArc<double>({0, r}, {0, 0}, {r, r}, false)));
    AddLine(profile, {r, r}, {r, h});
    AddLine(profile, {r, h}, {0, h});
    return GenericTool(profile);
}

// A lathe tool whose insert is the rectangle u 0 to 40, v 0 to width in its plane (the tool
// frame's x-z plane: its tip at the reference point, reaching 40 mm along x), with a holder
// above it that never cuts.
inline hbkToolPointer RectangleLatheTool(double width) {
    using namespace cadcam;
    const hbCuttingPartDefinition<double> insert(
        MakeExtrudedSolidDefinition({Rectangle(0, 0, 40, width)}, 1e-4, {0, 0, 1}, 0, measures::metric));
    const hbHolderDefinition<double> holder(
        MakeExtrudedSolidDefinition({Rectangle(0, width, 40, width + 100)}, 1e-4, {0, 0, 2}, 0, measures::metric));
    return hbkToolPointer(new hbGenericExtrudedTool(insert, holder, measures::metric));
}

// A lathe tool in the tool frame's x-z plane (u along x, v along z): an insert 5 mm deep and
// 2 wide at the tool's point, beside it a holder from 8 to 40 mm beyond the point, over the same
// 2 mm along z; both extruded 5 mm along y.
inline hbkToolPointer InsertAndHolderLatheTool() {
    using namespace cadcam;
    const hbCuttingPartDefinition<double> insert(
        MakeExtrudedSolidDefinition({Rectangle(0, 0, 5, 2)}, 1e-4, {0, 0, 5}, 0, measures::metric));
    const hbHolderDefinition<double> holder(
        MakeExtrudedSolidDefinition({Rectangle(8, 0, 40, 2)}, 1e-4, {0, 0, 5}, 0, measures::metric));
    return hbkToolPointer(new hbGenericExtrudedTool(insert, holder, measures::metric));
}

// The tool tip at (x, y, z), the tool along +z.
inline hbkMovePose At(float x, float y, float z) { return {{x, y, z}, {1, 0, 0, 0}}; }

// What a renderer was sent, group by group: triangles as their corners' positions in order.
struct RendererLog {
    std::map<int32_t, std::vector<float>> groups;  // the content each group holds now
    std::vector<int32_t> updated, deleted;         // ids in call order since Clear
    void Clear() { updated.clear(), deleted.clear(); }
};

class RecordingIndexedRenderer : public CalvexUtil::hbkIndexedAbstractRenderer {
public:
    void UpdateGroupVisibility(int32_t, bool) override {}
    void DeleteGroup(int32_t id) override {
        log.deleted.push_back(id);
        log.groups.erase(id);
    }
    void UpdateTriangleGroup(int32_t id, const CalvexUtil::hbkRenderVertex* vertices, uint64_t vertexCount,
                             bool indexed, const uint32_t* indices, uint64_t indexCount, uint64_t) override {
        if (throwOnUpdate)
            throw std::runtime_error("renderer failed");
        log.updated.push_back(id);
        EXPECT_EQ(indexed, indexCount != 0);
        EXPECT_EQ(indexCount % 3, 0u);
        std::vector<float>& corners = log.groups[id];
        corners.clear();
        for (uint64_t i = 0; i < indexCount; ++i) {
            EXPECT_LT(indices[i], vertexCount);
            const CalvexUtil::hbkRenderVertex& v = vertices[indices[i]];
            corners.insert(corners.end(), v.position, v.position + 3);
            colors.insert(v.color[0]);
        }
    }
    void UpdateLineGroup(int32_t, const CalvexUtil::hbkRenderLineVertex*, uint64_t, bool, const uint32_t*,
                         uint64_t) override {}
    RendererLog log;
    std::set<float> colors;  // red channels seen
    bool throwOnUpdate = false;
};

class RecordingRenderer : public CalvexUtil::hbkAbstractRenderer {
public:
    void UpdateGroupVisibility(int32_t, bool) override {}
    void DeleteGroup(int32_t id) override {
        log.deleted.push_back(id);
        log.groups.erase(id);
    }
    void UpdateTriangleGroup(int32_t id, const CalvexUtil::hbkRenderTriangle* triangles, uint64_t count,
                             uint64_t) override {
        log.updated.push_back(id);
        std::vector<float>& corners = log.groups[id];
        corners.clear();
        std::map<int32_t, std::vector<float>> byId;
        for (uint64_t t = 0; t < count; ++t)
            for (int c = 0; c < 3; ++c) {
                const float* p = triangles[t].positions[c];
                corners.insert(corners.end(), p, p + 3);
                // Corners of one id are one vertex.
                std::vector<float>& seen = byId[triangles[t].vertexIds[c]];
                if (seen.empty())
                    seen.assign(p, p + 3);
                EXPECT_EQ(seen, std::vector<float>(p, p + 3));
            }
    }
    void UpdateLineGroup(int32_t, const CalvexUtil::hbkRenderLine*, uint64_t) override {}
    RendererLog log;
};

} // namespace calvex_test
