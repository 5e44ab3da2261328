/*
 * Builds the removing shape of a turning, wire or mesh tool and tags it with its kind.
 * MakeTurningOrWireTool tests for a wire tool first, then a generic extruded tool, then a turning
 * tool it can convert, and leaves the rest to MakeMeshTool. Both extruded routes meet in
 * FromExtruded, where BodyOf turns insert, arbor and holder into outlines and convex pieces in
 * millimetres. A failed decomposition travels as text in piecesError: the insert keeps it, while
 * an arbor or holder is emptied and logged.
 */
#include "engine/calvex/hbkCalvexTurningTool.h"

#include <cmath>
#include <string>

#include "engine/calvex/hbkCalvexErrors.h"
#include "engine/calvex/hbkCalvexLog.h"
#include "engine/hbkConvexDecomposition.h"
#include "engine/hbkNumberText.h"
#include "foundation/hbException.h"
#include "foundation/hbMeasures.h"
#include "tools/base/hbExtrudedTool.h"
#include "tools/base/hbWireTool.h"
#include "tools/classify/hbToolTypeQuery.h"
#include "tools/conversion/hbTypedToGenericExtrudedConverter.h"
#include "tools/extruded/hbGenericExtrudedTool.h"
#include "tools/solids/hbExtrudedSolidDefinition.h"

namespace calvex {

namespace {

constexpr const char* kOperation = "hbMotraxCalvex::SetMoveTool";
// Chord tolerance (mm) of the insert's arcs when a typed turning tool is converted.
constexpr double kProfileTolerance = 1e-3;

// The comparisons are exact, so any direction other than (1, 0, 0) or (0, 0, 1) takes the last
// case. The outline point (3, 4) lands at (0, 3, 4), (3, 4, 0) or (3, 0, 4) respectively.
hbkVec3 Place(double u, double v, const hbkVec3& section) {
    if (section.x == 1 && section.y == 0 && section.z == 0)
        return {0, u, v};
    if (section.x == 0 && section.y == 0 && section.z == 1)
        return {u, v, 0};
    return {u, 0, v};
}

// Must make the same tests as Place, so that the depth axis is the coordinate Place leaves at 0.
hbkVec3 Depth(const hbkVec3& section) {
    if (section.x == 1 && section.y == 0 && section.z == 0)
        return {1, 0, 0};
    if (section.x == 0 && section.y == 0 && section.z == 1)
        return {0, 0, 1};
    return {0, 1, 0};
}

// The part's extruded solid placed in the tool frame; no outlines when its solid is not an
// extruded one.
hbkToolBody BodyOf(const cadcam::hbToolPartDefinition<double>& part) {
    hbkToolBody body;
    const auto* solid =
        dynamic_cast<const cadcam::hbExtrudedSolidDefinition<double>*>(part.GetSolidDefinition().get());
    // FromExtruded checks the insert's solid beforehand, so this exit serves an arbor or holder of
    // another shape.
    if (!solid)
        return body;
    const double factor = measures::GetScaleFactor(part.GetUnitSystem(), measures::metric);
    const auto& section = solid->GetOutlineSection();
    const hbkVec3 direction{section.direction.x, section.direction.y, section.direction.z};
    body.depthDirection = Depth(direction);
    const double base = section.startPosition * factor;
    const auto& e = solid->GetExtrusionVector();
    // The extrusion's x and y shift the far cap within the outline plane and its z runs along the
    // depth: (1, 0, -5) in millimetres with direction (0, 1, 0) gives (1, -5, 0).
    body.extrusion = Place(e.x * factor, e.y * factor, direction) + (e.z * factor) * body.depthDirection;
    for (const auto& polyline : section.geometries) {
        // The two lists hold the same points, placed and flat, and must grow and shrink together.
        std::vector<hbkVec3> outline;
        std::vector<hbkVec2> flat;
        for (const auto& p : polyline.GetPoints()) {
            const hbkVec3 at = Place(p.x * factor, p.y * factor, direction);
            // repeated points (the closing one too) carry no edge
            if (outline.empty() || Length(at - outline.back()) > 1e-9) {
                outline.push_back(at);
                flat.push_back({p.x * factor, p.y * factor});
            }
        }
        // A square given as A, B, C, D, A loses its last point here and keeps four. The size test
        // stops the loop at one point, which would otherwise equal itself and be removed.
        while (outline.size() > 1 && Length(outline.front() - outline.back()) <= 1e-9) {
            outline.pop_back();
            flat.pop_back();
        }
        // Fewer than three points enclose no area. The outline is skipped without an error;
        // FromExtruded refuses an insert that has none left.
        if (outline.size() < 3)
            continue;
        try {
            // The decomposition finishes before the first piece is stored, so an outline adds all
            // its pieces or none.
            for (const std::vector<hbkVec2>& piece : ConvexDecomposition(flat)) {
                // Only the pieces are moved to the start position: with base 2 and direction (0,
                // 1, 0) the point (3, 4) becomes (3, 2, 4), while the outline keeps (3, 0, 4).
                std::vector<hbkVec3> placed;
                for (const hbkVec2& q : piece)
                    placed.push_back(Place(q.x, q.y, direction) + base * body.depthDirection);
                body.pieces.push_back(std::move(placed));
            }
        } catch (const hbkEngineRefusal& error) {
            // only a move in milling mode needs the insert's pieces: it raises this
            body.piecesError = error.Detail();
        }
        // The outline is kept even when its decomposition failed, since revolving it needs no
        // pieces.
        body.outlines.push_back(std::move(outline));
    }
    return body;
}

// An arbor or holder for the collision checks: unchecked (with a line on the log) when its
// outline has no convex pieces.
hbkToolBody CheckedBodyOf(const cadcam::hbToolPartDefinition<double>& part, const char* name) {
    hbkToolBody body = BodyOf(part);
    if (!body.piecesError.empty()) {
        // The reason must be logged before the body is reset, which clears it. One failing outline
        // drops the whole body, including pieces from its other outlines.
        WriteEngineLog(std::string("the turning tool's ") + name +
                       " is not checked for collisions: " + body.piecesError);
        body = {};
    }
    return body;
}

hbkTurningOrWireTool FromExtruded(const cadcam::hbGenericExtrudedTool& tool) {
    const cadcam::hbCuttingPartDefinition<double>& part = tool.GetCuttingPart();
    // Checked apart from the outline test below because BodyOf returns the same empty body for
    // both cases, and each has its own message.
    CheckValue(dynamic_cast<const cadcam::hbExtrudedSolidDefinition<double>*>(part.GetSolidDefinition().get()) !=
                   nullptr,
               kOperation, "the turning tool's cutting part is not an extruded solid");
    hbkTurningOrWireTool result;
    result.kind = hbkTurningOrWireTool::Kind::turning;
    result.insert = BodyOf(part);
    CheckValue(!result.insert.outlines.empty(), kOperation, "the turning tool's insert has no outline");
    result.arbor = CheckedBodyOf(tool.GetArbor(), "arbor");
    result.holder = CheckedBodyOf(tool.GetHolder(), "holder");
    return result;
}

} // namespace

hbkTurningOrWireTool MakeTurningOrWireTool(const cadcam::hbTool& tool) {
    if (const auto* wire = dynamic_cast<const cadcam::hbWireTool*>(&tool)) {
        if (!wire->IsWire())
            return {};  // a laser beam cuts as a milling tool (hbkCalvexToolShape.h)
        const double factor = measures::GetScaleFactor(wire->GetUnitSystem(), measures::metric);
        // A wire diameter of 0.01 inch gives a radius of 0.127 mm. The error text below quotes the
        // diameter in the tool's own units.
        const double radius = 0.5 * wire->GetWireDiameter() * factor;
        if (!(std::isfinite(radius) && radius > 0))
            CheckValue(false, kOperation, "the wire's diameter " + NumberText(wire->GetWireDiameter()) +
                                              " is not a positive number");
        hbkTurningOrWireTool result;
        result.kind = hbkTurningOrWireTool::Kind::wire;
        result.wireRadius = radius;
        return result;
    }
    if (const auto* generic = dynamic_cast<const cadcam::hbGenericExtrudedTool*>(&tool))
        return FromExtruded(*generic);
    // only extruded tools are classified: the classifier refuses a tool class it does not know
    if (dynamic_cast<const cadcam::hbExtrudedTool*>(&tool) && cadcam::IsTurningTool(tool)) {
        // The converted tool lives only until the return; FromExtruded copies its points into the
        // result's own lists.
        const misc::hbAutoPointer<cadcam::hbGenericExtrudedTool> converted =
            cadcam::ConvertToGenericExtruded(tool, kProfileTolerance);
        return FromExtruded(*converted);
    }
    hbkTurningOrWireTool result;
    // MakeMeshTool fills the mesh and its answer decides the kind, which otherwise stays none.
    if (MakeMeshTool(tool, result.mesh))
        result.kind = hbkTurningOrWireTool::Kind::mesh;
    return result;
}

} // namespace calvex
