#pragma once
// CalvexUtil::hbkMeshHandler: a float triangle mesh with a colour that draws itself through a
// display list. The list is compiled from the mesh at the first Render while the handler is
// visible and called by every later visible Render; later changes of the mesh do not reach
// the display. An invisible handler issues no GL call.
//
// The list is an hbGLList of the resource manager given at construction (not owned; it must
// outlive the handler): the handler's destruction deletes the list when the manager's context
// is selected, otherwise the manager queues it for its next flush. A build that fails (a GL
// error before or after compiling, out of memory, a mesh error while compiling) closes the
// list, deletes it and passes the error on; the next visible Render builds it again.
//
// Errors: a GL error pending before or after the build raises misc::hbException
// ("glError at hbkMeshHandler 42/48 ..."), out of memory after opening the list ("... 45");
// an empty mesh pointer "Accessing HB_NULL pointer"; a vertex index past the points
// misc::hbIdxRangeException; with showNormals and normalizeNormals, a zero stored normal
// hbcadcamException 2189.
#include <cstdint>

#include "foundation/hbAutoPointer.h"
#include "mesh/hbTMesh.h"
#include "render/hbGLFunctions.h"
#include "render/hbGLList.h"
#include "render/hbkColor.h"

namespace CalvexUtil {

class hbGLResourceManager;

class hbkMeshHandler : public hbGLFunctions {
public:
    using Mesh = cadcam::hbTMesh<float>;

    // Throws misc::hbException for a null manager.
    hbkMeshHandler(misc::hbAutoPointer<Mesh> mesh, const hbkColor& color, hbGLResourceManager* manager);
    virtual ~hbkMeshHandler() = default;
    hbkMeshHandler(const hbkMeshHandler&) = delete;
    hbkMeshHandler& operator=(const hbkMeshHandler&) = delete;

    // Nothing while invisible; else builds the list when there is none and draws it with
    // DrawList in the handler's colour.
    void Render();
    // Sets the colour with glColor4ub (it stays current afterwards), then, with every
    // attribute saved and restored around it: colour material for ambient and diffuse of both
    // faces; below alpha 255, blending (source alpha, one minus source alpha) with depth
    // function GL_ALWAYS and no depth writes; for a wireframe, lines without lighting; then
    // calls the list.
    virtual void DrawList(unsigned list, const hbkColor& color);
    // Makes the list and compiles DrawMesh into it.
    void BuildList();
    // The mesh as triangles (one unit normal per triangle: the stored one, or the corners'
    // (p1 - p0) x (p2 - p0) where the stored one is zero; none for a degenerate triangle) and,
    // with showNormals, one red line per triangle from its centroid along its normal.
    void DrawMesh(const Mesh& mesh);
    void EnableColorMaterial();

    misc::hbAutoPointer<Mesh> mesh;
    bool visible = true;
    bool showNormals = false;
    bool normalizeNormals = true;
    float normalLength = 1.0f;
    bool wireframe = false;
    hbkColor color;
    int32_t listId = -1;  // the list's name; -1 while there is none

private:
    // Forgets a list whose build failed: closes it when it is open, deletes it.
    void DiscardList(bool open);

    hbGLResourceManager* m_manager;
    hbGLList m_list;
};

} // namespace CalvexUtil
