#pragma once
// cadcam::hbToolPartMeshCreator<double>: the solid-definition visitor that turns the solid of
// one tool part (holder, arbor, cutting or non-cutting part) into a closed double mesh in the
// tool frame (Z the tool axis, a half profile (x radius, y height) revolved about Z).
//
// By solid kind:
//  - wire (diameter d, stored height h, infinite flag): r = d / 2; a flat-ended cylinder
//    (0, 0) - (r, 0) - (r, h) - (0, h) when the wire is infinite or r > h, else a ball-ended
//    one: a quarter arc about (0, r) from (0, 0) to (r, r), then (r, h) and (0, h). The profile
//    is pulled `offset` inside (OffsetProfileContour) and revolved (RevolveContourToMesh);
//  - revolved: its profile contour, offset and revolved the same way;
//  - mesh: an exact copy of the solid's mesh (points, triangles, units, tolerance, box), and
//    IsGenerated becomes false for good;
//  - extruded: BuildExtrudedPartMesh with the offset negated (a positive offset shrinks the
//    part) and the axis code read from the section direction compared exactly: (1, 0, 0) 2,
//    (0, 1, 0) 1, (0, 0, 1) 0, any other direction 1;
//  - contour turning: hbcadcamException 3414; turning: 2030; a solid of no concrete kind: 2177.
// `offset` is the profile tolerance of the caller (a positive value pulls the outline
// inward), `tolerance` the chord tolerance. Each visit replaces the mesh; a visit that raises
// leaves it as it was. Errors of the offsetting, the revolution and the extruded builder pass
// through unchanged.
#include "foundation/hbMeasures.h"
#include "geometry/planar/hb2dContour.h"
#include "mesh/hbTMesh.h"
#include "tools/solids/hbSolidDefinitionVisitorGetter.h"
#include "toolmesh/hbToolMeshBase.h"

namespace cadcam {

template <class T>
class hbToolPartMeshCreator;

template <>
class hbToolPartMeshCreator<double> : public hbSolidDefinitionVisitorGetter<double> {
public:
    // An empty millimetre mesh; extraData is kept, never read.
    hbToolPartMeshCreator(double offset, double tolerance, hbToolMeshExtraDataPointer extraData);
    ~hbToolPartMeshCreator() override;

    void Visit(const hbWireSolidDefinition<double>& solid) override;
    void Visit(const hbContourTurningSolidDefinition<double>& solid) override;
    void Visit(const hbTurningSolidDefinition<double>& solid) override;
    void Visit(const hbMeshSolidDefinition<double>& solid) override;
    void Visit(const hbExtrudedSolidDefinition<double>& solid) override;
    void Visit(const hbRevolvedSolidDefinition<double>& solid) override;
    void Visit(const hbSolidDefinition<double>& solid) override;

    // The mesh of the last visit (empty before the first).
    hbTMesh<double>& GetMesh() { return mesh; }
    const hbTMesh<double>& GetMesh() const { return mesh; }
    // False once a mesh solid was visited, else true.
    bool IsGenerated() const { return generated; }

private:
    // The profile pulled offset inside and revolved about Z into mesh.
    void MeshProfile(const hb2dContour<double>& profile, measures::hbUnitSystem units);

    hbTMesh<double> mesh{measures::metric};
    double offset;
    double tolerance;
    bool generated = true;
    hbToolMeshExtraDataPointer extraData;
};

} // namespace cadcam
