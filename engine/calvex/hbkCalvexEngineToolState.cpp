// The active tool as the engine cuts with it, in bytes (simulation files, recordings of
// SetMoveTool), and the tool's shape made again when the tool behaviour changes.
//
// Byte form: the tool's index (int32, -1 without a tool); whether there is a revolved shape
// (bool) and then, per part (cutting part, non-cutting part, arbor, holder), whether it
// removes material (bool) and its half-profile (hbkCalvexValueCodec.h: a list of elements,
// each its kind (uint8: 0 line, 1 arc), start, end, centre and turning sense); then the turning
// or wire tool: its kind (uint8: 0 none, 1 turning, 2 wire, 3 mesh), the insert's outlines, its depth
// direction, convex pieces and extrusion, why it has no pieces (text), and the wire's radius;
// for kind 3 (a tool cut through its meshes) then its cutting part's, non-cutting part's,
// arbor's and holder's triangles (a list of corners each, three per triangle).
// The program's tool object is not kept: a tool read back cuts, collides and follows the tool
// behaviour exactly as before, but GetActiveTool has no tool object to give.
#include <memory>
#include <string>

#include "engine/calvex/hbkCalvexEngine.h"
#include "engine/calvex/hbkCalvexMessages.h"
#include "engine/calvex/hbkCalvexValueCodec.h"
#include "engine/calvex/hbkCalvexErrors.h"
#include "foundation/hbException.h"

namespace calvex {

namespace {

void Encode(hbkByteWriter& out, const hbkProfileElement& element) {
    out.Put<uint8_t>(element.kind == hbkProfileElement::Kind::arc ? 1 : 0);
    calvex::EncodeAll(out, element.start, element.end, element.centre, element.counterClockwise);
}

void Decode(hbkByteReader& in, hbkProfileElement& element) {
    const uint64_t at = in.FileOffset();
    const uint8_t kind = in.Get<uint8_t>("a profile element's kind");
    if (kind > 1)
        in.FailAt(at, "a profile element's kind is " + std::to_string(kind) + ", not 0 (line) or 1 (arc)");
    element.kind = kind == 1 ? hbkProfileElement::Kind::arc : hbkProfileElement::Kind::line;
    calvex::DecodeAll(in, element.start, element.end, element.centre, element.counterClockwise);
}

void Encode(hbkByteWriter& out, const hbkToolBody& body) {
    calvex::EncodeAll(out, body.outlines, body.depthDirection, body.pieces, body.extrusion, body.piecesError);
}

void Decode(hbkByteReader& in, hbkToolBody& body) {
    calvex::DecodeAll(in, body.outlines, body.depthDirection, body.pieces, body.extrusion, body.piecesError);
}

constexpr hbkRevolvedTool::Part kParts[] = {hbkRevolvedTool::cuttingPart, hbkRevolvedTool::nonCuttingPart,
                                            hbkRevolvedTool::arbor, hbkRevolvedTool::holder};

} // namespace

void hbkCalvexEngine::EncodeActiveTool(hbkByteWriter& out) const {
    out.Put<int32_t>(m_moveTools.empty() ? -1 : m_moveTools.front().index);
    out.PutBool(m_toolShape != nullptr);
    if (m_toolShape) {
        for (hbkRevolvedTool::Part part : kParts) {
            out.PutBool(m_toolShape->RemovesMaterial(part));
            const hbkProfile& profile = m_toolShape->PartProfile(part);
            out.Put<uint32_t>(static_cast<uint32_t>(profile.size()));
            for (const hbkProfileElement& element : profile)
                Encode(out, element);
        }
    }
    const hbkTurningOrWireTool& t = m_turningOrWireTool;
    out.Put<uint8_t>(static_cast<uint8_t>(t.kind));
    for (const hbkToolBody* body : {&t.insert, &t.arbor, &t.holder})
        Encode(out, *body);
    EncodeAll(out, t.wireRadius);
    if (t.kind == hbkTurningOrWireTool::Kind::mesh)
        EncodeAll(out, t.mesh.cutting, t.mesh.nonCutting, t.mesh.arbor, t.mesh.holder);
}

void hbkCalvexEngine::DecodeActiveTool(hbkByteReader& in) {
    const int32_t index = in.Get<int32_t>("the tool's index");
    std::shared_ptr<hbkRevolvedTool> shape;
    if (in.GetBool("whether the tool has a revolved shape")) {
        shape = std::make_shared<hbkRevolvedTool>();
        for (hbkRevolvedTool::Part part : kParts) {
            const bool removes = in.GetBool("whether a tool part removes material");
            const uint64_t at = in.FileOffset();
            hbkProfile profile(in.GetCount32("a tool part's profile", 1));
            for (hbkProfileElement& element : profile)
                Decode(in, element);
            if (profile.empty())
                continue;
            try {
                shape->SetPart(part, profile, removes);
            } catch (const misc::hbException& error) {
                in.FailAt(at, "a tool part's profile is refused: " + error.GetMessage().ToNarrow());
            }
        }
    }
    hbkTurningOrWireTool turning;
    const uint64_t kindAt = in.FileOffset();
    const uint8_t kind = in.Get<uint8_t>("the turning or wire tool's kind");
    if (kind > static_cast<uint8_t>(hbkTurningOrWireTool::Kind::mesh))
        in.FailAt(kindAt, "the turning or wire tool's kind is " + std::to_string(kind) + ", not 0, 1, 2 or 3");
    turning.kind = static_cast<hbkTurningOrWireTool::Kind>(kind);
    for (hbkToolBody* body : {&turning.insert, &turning.arbor, &turning.holder})
        Decode(in, *body);
    DecodeAll(in, turning.wireRadius);
    if (turning.kind == hbkTurningOrWireTool::Kind::mesh) {
        hbkMeshTool& mesh = turning.mesh;
        DecodeAll(in, mesh.cutting, mesh.nonCutting, mesh.arbor, mesh.holder);
        for (const std::vector<hbkVec3>* body : {&mesh.cutting, &mesh.nonCutting, &mesh.arbor, &mesh.holder})
            if (body->size() % 3 != 0)
                in.FailAt(kindAt, "a tool mesh holds " + std::to_string(body->size()) +
                                      " corners, not three per triangle");
        if (mesh.cutting.empty())
            in.FailAt(kindAt, "the tool's cutting mesh has no triangle");
    }
    if (turning.kind == hbkTurningOrWireTool::Kind::wire && !(turning.wireRadius > 0))
        in.FailAt(kindAt, "the wire's radius " + std::to_string(turning.wireRadius) + " is not positive");
    if (turning.kind == hbkTurningOrWireTool::Kind::turning && turning.insert.outlines.empty())
        in.FailAt(kindAt, "the turning tool has no outline");

    // Everything read: the tool takes the engine's place.
    m_moveTools.clear();
    if (index >= 0 || shape || turning.kind != hbkTurningOrWireTool::Kind::none)
        m_moveTools.push_back({hbkToolPointer(), index});
    m_toolPieces.reset();
    if (shape && turning.kind == hbkTurningOrWireTool::Kind::none)
        m_toolPieces = std::make_shared<const std::vector<hbkToolPiece>>(shape->RemovingPieces());
    m_toolShape = std::move(shape);
    m_turningOrWireTool = std::move(turning);
}

void hbkCalvexEngine::RemakeToolShape() {
    const hbkToolPointer& tool = m_moveTools.front().tool;
    if (tool.get()) {
        MakeToolShape(tool);
        return;
    }
    if (!m_toolShape)
        return;
    // A tool read from a file: its own profiles, each part removing material as the behaviour
    // now says (the parts in the order of the behaviour record's parts).
    auto shape = std::make_shared<hbkRevolvedTool>();
    for (hbkRevolvedTool::Part part : kParts) {
        const hbkProfile& profile = m_toolShape->PartProfile(part);
        if (!profile.empty())
            shape->SetPart(part, profile, m_toolBehaviour.parts[part].removesMaterial != 0);
    }
    auto pieces = std::make_shared<const std::vector<hbkToolPiece>>(shape->RemovingPieces());
    m_toolShape = std::move(shape);
    m_toolPieces = std::move(pieces);
}

} // namespace calvex
