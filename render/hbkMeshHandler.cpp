/*
 * Draws a mesh through a GL display list that is compiled on the first visible Render and replayed
 * after that. Render calls BuildList while listId is -1, and DrawList then sets colour, blending
 * and polygon mode around the replay. Colour and wireframe therefore act at each draw, while the
 * geometry and normal lines are fixed when the list is compiled. A failed build drops the list and
 * puts listId back to -1, so the next Render tries again.
 */
#include "render/hbkMeshHandler.h"

#include <cmath>

#include "foundation/hbException.h"
#include "foundation/hbcadcamException.h"
#include "render/hbGLAttributesGuard.h"
#include "render/hbGLResourceManager.h"
#include "render/hbkUtilityHelper.h"

namespace CalvexUtil {
namespace {

// The module and lines the GL error messages of the list build name.
constexpr const char* kSource = "hbkMeshHandler";
constexpr int kBeforeBuildLine = 42;
constexpr int kOpenLine = 45;
constexpr int kAfterBuildLine = 48;

constexpr int32_t kNullVectorError = 2189;

using Point = cadcam::hbTPoint3d<float>;

bool IsZero(const Point& p) { return p.x == 0.0f && p.y == 0.0f && p.z == 0.0f; }

} // namespace

hbkMeshHandler::hbkMeshHandler(misc::hbAutoPointer<Mesh> newMesh, const hbkColor& newColor,
                               hbGLResourceManager* manager)
    : mesh(std::move(newMesh)), color(newColor), m_manager(manager) {
    // Refused at construction because BuildList hands the manager to the list later, in the middle
    // of a draw.
    if (manager == nullptr)
        throw misc::hbException(0, L"CalvexUtil::hbkMeshHandler: a mesh handler needs a resource manager for its "
                                   L"display list");
}

void hbkMeshHandler::Render() {
    if (!visible)
        return;
    if (listId == -1)
        BuildList();
    DrawList(static_cast<unsigned>(listId), color);
}

void hbkMeshHandler::BuildList() {
    CheckGLError(kSource, kBeforeBuildLine);
    // A list still held from an earlier build is released before a new one is created.
    if (m_list.GetManager() != nullptr)
        DiscardList(false);
    m_list.Create(m_manager);
    listId = static_cast<int32_t>(m_list.GetName());
    // GL_COMPILE records without drawing; the pixels come from glCallList in DrawList.
    glNewList(static_cast<GLuint>(listId), GL_COMPILE);
    try {
        CheckGLOutOfMemory(kSource, kOpenLine);
    } catch (...) {
        DiscardList(false);
        throw;
    }
    try {
        DrawMesh(*mesh);
    } catch (...) {
        // DrawMesh can throw while the list is still recording, so it has to be closed before its
        // name is released.
        DiscardList(true);
        throw;
    }
    glEndList();
    try {
        CheckGLError(kSource, kAfterBuildLine);
    } catch (...) {
        // The list was closed above, hence false: a second glEndList would itself be a GL error.
        DiscardList(false);
        throw;
    }
}

void hbkMeshHandler::DiscardList(bool open) {
    // A list is compiled, not executed, so an unmatched glBegin in it leaves GL outside a
    // primitive: closing it is enough. Its content is dropped with it.
    if (open)
        glEndList();
    m_list.Release();
    listId = -1;
}

void hbkMeshHandler::DrawMesh(const Mesh& drawn) {
    const auto& triangles = drawn.GetTriangles();
    glBegin(GL_TRIANGLES);
    for (std::size_t t = 0; t < triangles.size(); ++t) {
        const Point& p0 = drawn.GetTriangleVertex(t, 0);
        const Point& p1 = drawn.GetTriangleVertex(t, 1);
        const Point& p2 = drawn.GetTriangleVertex(t, 2);
        Point n = triangles[t].normal;
        // Without a stored normal, the winding supplies one: corners (0,0,0), (1,0,0), (0,1,0)
        // give (0,0,1).
        if (IsZero(n))
            n = cadcam::Cross(p1 - p0, p2 - p0);
        // A triangle without area still has a zero normal here; skipping it avoids a division by
        // zero and leaves the previous normal current.
        if (!IsZero(n)) {
            n = n / cadcam::Length(n);
            glNormal3fv(&n.x);
        }
        glVertex3fv(&p0.x);
        glVertex3fv(&p1.x);
        glVertex3fv(&p2.x);
    }
    glEnd();
    if (!showNormals)
        return;

    // glIsEnabled is answered at once even during compilation, so this is the lighting state at
    // build time; the calls around the lines are recorded into the list.
    const bool lighting = glIsEnabled(GL_LIGHTING) != GL_FALSE;
    glDisable(GL_LIGHTING);
    glPointSize(4.0f);
    glColor3f(1.0f, 0.0f, 0.0f);
    glBegin(GL_LINES);
    for (std::size_t t = 0; t < triangles.size(); ++t) {
        const Point sum =
            drawn.GetTriangleVertex(t, 0) + drawn.GetTriangleVertex(t, 1) + drawn.GetTriangleVertex(t, 2);
        // The line starts at the triangle's centroid, the mean of its three corners.
        const Point c = sum * 0.3333333f;
        Point d = triangles[t].normal;
        // With normalLength 5, a stored normal (0,0,2) is drawn as (0,0,5); without normalizing it
        // keeps its own length of 2.
        if (normalizeNormals) {
            if (IsZero(d))
                throw hbcadcamException(kNullVectorError);
            d = d / cadcam::Length(d) * normalLength;
        }
        const Point end = c + d;
        glVertex3fv(&c.x);
        glVertex3fv(&end.x);
    }
    glEnd();
    glPointSize(1.0f);
    if (lighting)
        glEnable(GL_LIGHTING);
}

void hbkMeshHandler::DrawList(unsigned list, const hbkColor& drawColor) {
    glColor4ub(static_cast<GLubyte>(drawColor.GetRed()), static_cast<GLubyte>(drawColor.GetGreen()),
               static_cast<GLubyte>(drawColor.GetBlue()), static_cast<GLubyte>(drawColor.GetAlpha()));
    hbGLAttributesGuard guard;
    EnableColorMaterial();
    // Alpha 255 gives exactly 1; alpha 254 is already about 0.004 away and takes the blended path.
    if (std::fabs(drawColor.GetAlphaF() - 1.0f) > 1e-6f) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_BLEND);
        // Blended triangles are drawn whatever the depth buffer holds and leave it unchanged, so
        // they do not hide geometry drawn later.
        glDepthFunc(GL_ALWAYS);
        glDepthMask(GL_FALSE);
    }
    if (wireframe) {
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        // Unlit lines show the plain draw colour instead of one shaded by the normals.
        glDisable(GL_LIGHTING);
    }
    glCallList(list);
}

void hbkMeshHandler::EnableColorMaterial() {
    // The tracked material properties are chosen before tracking is enabled, because enabling it
    // copies the current colour into them immediately.
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
}

} // namespace CalvexUtil
