#include "engine/calvex/hbkCalvexMeshTool.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "approximation/hbToolPartSelection.h"
#include "engine/calvex/hbkCalvexErrors.h"
#include "engine/calvex/hbkCalvexLog.h"
#include "engine/calvex/hbkCalvexMessages.h"
#include "foundation/hbException.h"
#include "foundation/hbMeasures.h"
#include "toolmesh/hbToolMeshCreator.h"
#include "tools/base/hbRevolvedTool.h"
#include "tools/base/hbWireTool.h"
#include "tools/special/hbSpeedShapeTool.h"

namespace calvex {

namespace {

constexpr const char* kOperation = "hbMotraxCalvex::SetMoveTool";
constexpr double kChordTolerance = 1e-3;   // mm
constexpr double kInsideOffset = 1e-6;     // mm

// The corners of a body with the same point given one number.
struct Welded {
    std::vector<uint32_t> ids;  // per corner
    std::vector<hbkVec3> points;
};

Welded Weld(const std::vector<hbkVec3>& corners) {
    Welded welded;
    std::map<std::tuple<double, double, double>, uint32_t> seen;
    welded.ids.reserve(corners.size());
    for (const hbkVec3& p : corners) {
        const auto [at, added] = seen.try_emplace({p.x, p.y, p.z}, static_cast<uint32_t>(welded.points.size()));
        if (added)
            welded.points.push_back(p);
        welded.ids.push_back(at->second);
    }
    return welded;
}

// Adds a fan about its mean point to every loop of edges that one triangle alone uses.
void Close(std::vector<hbkVec3>& body) {
    const Welded welded = Weld(body);
    std::map<std::pair<uint32_t, uint32_t>, int> uses;
    for (std::size_t t = 0; t + 2 < welded.ids.size(); t += 3)
        for (std::size_t k = 0; k < 3; ++k)
            ++uses[{welded.ids[t + k], welded.ids[t + (k + 1) % 3]}];
    // the open edges a -> b, chained from b on
    std::multimap<uint32_t, uint32_t> next;
    for (const auto& [edge, count] : uses) {
        const auto back = uses.find({edge.second, edge.first});
        const int reverse = back == uses.end() ? 0 : back->second;
        for (int k = reverse; k < count; ++k)
            next.emplace(edge.first, edge.second);
    }
    while (!next.empty()) {
        std::vector<uint32_t> loop{next.begin()->first};
        for (;;) {
            const auto step = next.find(loop.back());
            if (step == next.end())
                break;
            const uint32_t to = step->second;
            next.erase(step);
            if (to == loop.front())
                break;
            loop.push_back(to);
        }
        if (loop.size() < 3)
            continue;
        hbkVec3 middle;
        for (uint32_t id : loop)
            middle = middle + welded.points[id];
        middle = (1.0 / static_cast<double>(loop.size())) * middle;
        for (std::size_t k = 0; k < loop.size(); ++k) {
            // the loop's edge a -> b belongs to a triangle; the fan's runs b -> a
            const hbkVec3& a = welded.points[loop[k]];
            const hbkVec3& b = welded.points[loop[(k + 1) % loop.size()]];
            body.insert(body.end(), {b, a, middle});
        }
    }
}

// The tool's parts of flags as one body in millimetres; empty when they have no triangles.
std::vector<hbkVec3> MeshOf(const cadcam::hbTool& tool, cadcam::hbToolMeshPartFlags flags) {
    const double toolFactor = measures::GetScaleFactor(tool.GetUnitSystem(), measures::metric);
    cadcam::hbToolMeshCreator<double> creator(kChordTolerance / toolFactor, kInsideOffset / toolFactor, flags, 0.0);
    tool.Accept(static_cast<cadcam::hbToolBranchVisitor&>(creator));
    cadcam::hbToolMeshCreator<double>::MeshPointer mesh;
    creator.GetMesh(mesh, false);
    std::vector<hbkVec3> body;
    if (mesh.IsNull())
        return body;
    const double factor = measures::GetScaleFactor(mesh->GetUnitSystem(), measures::metric);
    const auto& points = mesh->GetPoints();
    for (const auto& triangle : mesh->GetTriangles())
        for (std::size_t corner = 0; corner < 3; ++corner) {
            const auto& p = points.at(triangle.GetVertexIndex(corner));
            body.push_back({p.x * factor, p.y * factor, p.z * factor});
        }
    Close(body);
    return body;
}

// An arbor or holder for the collision checks: left out, with a line on the log, when the
// dispatcher cannot mesh it.
std::vector<hbkVec3> CheckedMeshOf(const cadcam::hbTool& tool, cadcam::hbToolMeshPartFlags flags, const char* name) {
    try {
        return MeshOf(tool, flags);
    } catch (const misc::hbException& error) {
        WriteEngineLog(std::string("the tool's ") + name +
                       " is not checked for collisions: " + error.GetFullMessage().ToNarrow());
    }
    return {};
}

} // namespace

double hbkMeshTool::Reach() const {
    double reach = 0;
    for (const std::vector<hbkVec3>* body : {&cutting, &nonCutting})
        for (const hbkVec3& p : *body)
            reach = std::max(reach, Length(p));
    return reach;
}

bool MakeMeshTool(const cadcam::hbTool& tool, hbkMeshTool& mesh) {
    if (dynamic_cast<const cadcam::hbRevolvedTool*>(&tool) || dynamic_cast<const cadcam::hbWireTool*>(&tool))
        return false;
    const bool speedShape = dynamic_cast<const cadcam::hbSpeedShapeTool*>(&tool) != nullptr;
    hbkMeshTool result;
    try {
        result.cutting = MeshOf(tool, cadcam::hbToolMeshCuttingPart);
    } catch (const misc::hbException& error) {
        // the mesh creators' own refusals (a kind they do not build) carry their own numbers
        ThrowCalvexError(kErrorValueOutOfRange, std::string(kOperation) + ": the tool has no mesh to cut by: " +
                                                    error.GetFullMessage().ToNarrow());
    }
    CheckValue(!result.cutting.empty(), kOperation, "the tool's cutting part has no mesh");
    if (!speedShape) {
        result.nonCutting = MeshOf(tool, cadcam::hbToolMeshNonCuttingPart);
        result.arbor = CheckedMeshOf(tool, cadcam::hbToolMeshArbor, "arbor");
        result.holder = CheckedMeshOf(tool, cadcam::hbToolMeshHolder, "holder");
    }
    mesh = std::move(result);
    return true;
}

std::vector<hbkVec3> GrownMesh(const std::vector<hbkVec3>& body, double distance) {
    if (!(distance > 0))
        return body;
    const Welded welded = Weld(body);
    std::vector<hbkVec3> sum(welded.points.size());
    std::vector<hbkVec3> faces;
    for (std::size_t t = 0; t + 2 < body.size(); t += 3) {
        const hbkVec3 cross = Cross(body[t + 1] - body[t], body[t + 2] - body[t]);
        const hbkVec3 n = Length(cross) > 0 ? Normalized(cross) : hbkVec3{};
        faces.push_back(n);
        for (std::size_t k = 0; k < 3; ++k)
            sum[welded.ids[t + k]] = sum[welded.ids[t + k]] + n;
    }
    // a corner moves along its mean normal far enough that each of its faces moves by the
    // distance there (at most three times the distance where the faces fold sharply)
    std::vector<double> push(welded.points.size(), distance);
    for (std::size_t t = 0; t + 2 < body.size(); t += 3)
        for (std::size_t k = 0; k < 3; ++k) {
            const uint32_t id = welded.ids[t + k];
            if (!(Length(sum[id]) > 0))
                continue;
            const double along = Dot(faces[t / 3], Normalized(sum[id]));
            push[id] = std::max(push[id], distance / std::max(along, 1.0 / 3));
        }
    std::vector<hbkVec3> grown;
    grown.reserve(body.size());
    for (std::size_t k = 0; k < body.size(); ++k) {
        const uint32_t id = welded.ids[k];
        const hbkVec3 n = Length(sum[id]) > 0 ? Normalized(sum[id]) : hbkVec3{};
        grown.push_back(body[k] + push[id] * n);
    }
    return grown;
}

} // namespace calvex
