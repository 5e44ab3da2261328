/*
 * Writes the engine's non-template values as bytes and reads them back: texts, points, vectors,
 * poses, meshes, compound records and lists of switches. The bytes carry no field names, so each
 * Encode and its Decode must handle the same fields in the same order and width. Compound values
 * hand their members to the matching overloads through EncodeAll and DecodeAll. Reading is where
 * values are checked; the mesh decoder reports a bad one with the offset at which it began.
 */
#include "engine/calvex/hbkCalvexValueCodec.h"

#include <cmath>

namespace calvex {

void Encode(hbkByteWriter& out, const std::string& text) { out.PutText(text); }
void Decode(hbkByteReader& in, std::string& text) { text = in.GetText("a text"); }

// Shares the byte form of std::string, so either type can read what the other wrote.
void Encode(hbkByteWriter& out, const misc::hbString& text) { out.PutText(text.ToNarrow()); }
void Decode(hbkByteReader& in, misc::hbString& text) { text = misc::hbString(in.GetText("a text")); }

void Encode(hbkByteWriter& out, const hbkPoint3f& point) {
    out.Put<float>(point.x);
    out.Put<float>(point.y);
    out.Put<float>(point.z);
}
// Accepts any float; the mesh decoder adds its own finite test for its points.
void Decode(hbkByteReader& in, hbkPoint3f& point) {
    point.x = in.Get<float>("a point");
    point.y = in.Get<float>("a point");
    point.z = in.Get<float>("a point");
}

// A pose is stored as its raw record, so a change to its layout changes the byte form.
void Encode(hbkByteWriter& out, const hbkMovePose& pose) { out.PutRecord(pose); }
void Decode(hbkByteReader& in, hbkMovePose& pose) { pose = in.GetRecord<hbkMovePose>("a pose"); }

// Writes whatever it is given, while Decode asks for finite numbers: a vector with an infinite
// coordinate could be written but not read back.
void Encode(hbkByteWriter& out, const hbkVec3& v) {
    out.Put<double>(v.x);
    out.Put<double>(v.y);
    out.Put<double>(v.z);
}
void Decode(hbkByteReader& in, hbkVec3& v) {
    v.x = in.GetFiniteDouble("a vector");
    v.y = in.GetFiniteDouble("a vector");
    v.z = in.GetFiniteDouble("a vector");
}
void Encode(hbkByteWriter& out, const hbkVec2& v) {
    out.Put<double>(v.x);
    out.Put<double>(v.y);
}
void Decode(hbkByteReader& in, hbkVec2& v) {
    v.x = in.GetFiniteDouble("a vector");
    v.y = in.GetFiniteDouble("a vector");
}

void Encode(hbkByteWriter& out, const hbkLabelTexts& texts) { Encode(out, texts.texts); }
void Decode(hbkByteReader& in, hbkLabelTexts& texts) { Decode(in, texts.texts); }

void Encode(hbkByteWriter& out, const hbkTextureDefinition& texture) {
    // The overloads follow the member types, so changing a member's type alters the byte form as
    // surely as reordering the list does. DecodeAll below must mirror it.
    EncodeAll(out, texture.cutTextureWidth, texture.cutTextureHeight, texture.uncutTextureWidth,
              texture.uncutTextureHeight, texture.cutTexturePath, texture.uncutTexturePath);
}
void Decode(hbkByteReader& in, hbkTextureDefinition& texture) {
    DecodeAll(in, texture.cutTextureWidth, texture.cutTextureHeight, texture.uncutTextureWidth,
              texture.uncutTextureHeight, texture.cutTexturePath, texture.uncutTexturePath);
}

void Encode(hbkByteWriter& out, const hbkMeshPointer& mesh) {
    // A null mesh is this one byte and nothing more. A mesh of three points and one triangle takes
    // 1 + 4 + 4 + 36 + 4 + 24 = 73 bytes.
    out.PutBool(mesh.get() != nullptr);
    if (!mesh.get())
        return;
    const auto& points = mesh->GetPoints();
    const auto& triangles = mesh->GetTriangles();
    // The coordinates are written unconverted, so they mean nothing without this unit.
    out.Put<uint32_t>(mesh->GetUnitSystem());
    out.Put<uint32_t>(static_cast<uint32_t>(points.size()));
    for (const auto& p : points)
        Encode(out, p);
    out.Put<uint32_t>(static_cast<uint32_t>(triangles.size()));
    for (const auto& t : triangles) {
        for (uint32_t corner : t.vertexIndices)
            out.Put<uint32_t>(corner);
        Encode(out, t.normal);
    }
}

void Decode(hbkByteReader& in, hbkMeshPointer& mesh) {
    // Cleared first, so that the early return yields no mesh instead of the caller's previous one.
    mesh = hbkMeshPointer();
    if (!in.GetBool("whether there is a mesh"))
        return;
    using Mesh = cadcam::hbTMesh<float>;
    // Taken before the read, so that the error points at the value's first byte and not past it.
    const uint64_t unitsAt = in.FileOffset();
    const uint32_t units = in.Get<uint32_t>("a mesh's units");
    if (units != measures::metric && units != measures::inch)
        in.FailAt(unitsAt, "a mesh's unit system is " + std::to_string(units) + ", not 1 (mm) or 2 (inch)");
    // A point takes at least 12 bytes, three floats of 4. The count is held against the bytes that
    // remain before the list is allocated: 120 bytes allow at most 10 points.
    Mesh::PointVector points(in.GetCount32("a mesh's points", 12));
    for (auto& p : points) {
        const uint64_t at = in.FileOffset();
        Decode(in, p);
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            in.FailAt(at, "a mesh point is not finite");
    }
    // Three corners and three normal coordinates of 4 bytes each make 24.
    Mesh::TriangleVector triangles(in.GetCount32("a mesh's triangles", 24));
    for (auto& t : triangles) {
        const uint64_t at = in.FileOffset();
        for (uint32_t& corner : t.vertexIndices) {
            corner = in.Get<uint32_t>("a triangle's corner");
            // Corners count from 0, so three points allow 0 to 2, and a mesh without points can
            // have no triangles. This test needs the points to be read before the triangles.
            if (corner >= points.size())
                in.FailAt(at, "a triangle's corner " + std::to_string(corner) + " lies beyond the mesh's " +
                                  std::to_string(points.size()) + " points");
        }
        // The stored normal is kept as read, not recomputed from the corners.
        Decode(in, t.normal);
    }
    // Built only once every point and corner has passed, so the caller does not receive a partly
    // read mesh.
    mesh = hbkMeshPointer(new Mesh(points, triangles, units));
}

void Encode(hbkByteWriter& out, const CalvexUtil::hbNCTargetRecord& target) {
    // The mesh goes through its own overload with its presence flag, so a target without a mesh
    // can be stored.
    EncodeAll(out, target.mesh, target.gougeThreshold, target.excessThreshold, target.red, target.green, target.blue,
              target.alpha);
}
void Decode(hbkByteReader& in, CalvexUtil::hbNCTargetRecord& target) {
    DecodeAll(in, target.mesh, target.gougeThreshold, target.excessThreshold, target.red, target.green, target.blue,
              target.alpha);
}

void Encode(hbkByteWriter& out, const hbkChunkCollisionRecord& record) {
    EncodeAll(out, record.flute, record.shaft, record.arbor, record.holder);
}
void Decode(hbkByteReader& in, hbkChunkCollisionRecord& record) {
    DecodeAll(in, record.flute, record.shaft, record.arbor, record.holder);
}

// Spends a whole byte on each switch: three switches take 4 + 3 = 7 bytes.
void Encode(hbkByteWriter& out, const std::vector<bool>& items) {
    out.Put<uint32_t>(static_cast<uint32_t>(items.size()));
    for (bool item : items)
        out.PutBool(item);
}
void Decode(hbkByteReader& in, std::vector<bool>& items) {
    items.assign(in.GetCount32("a list of switches", 1), false);
    // Goes by index because the items cannot be bound to the bool reference that the general list
    // decoder passes on.
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i] = in.GetBool("a switch");
}

} // namespace calvex
