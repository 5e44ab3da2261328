/*
 * Gets a list name from the manager, records one primitive into it, draws it and hands the name
 * back. BeginCompile and EndCompile form a pair around the caller's vertices, and both first ask
 * Usable whether GL can still work with the name.
 */
#include "render/hbGLList.h"

#include "render/hbGLFunctions.h"
#include "render/hbGLResourceManager.h"

namespace CalvexUtil {
namespace {

const hbGLFunctions gl;

// The list may be used: valid, or, after the report, still known to GL.
bool Usable(const hbGLList& list, const char* report) {
    if (list.IsValid())
        return true;
    list.ReportError(report);
    return gl.glIsList(list.GetName()) != hbGLDefines::GL_FALSE;
}

} // namespace

void hbGLList::Create(hbGLResourceManager* manager) {
    Initialise(manager);
    SetName(manager->CreateList());
    // Dropping the manager matters because Initialise throws for a resource that still has one,
    // which would block a second Create.
    if (GetName() == 0)
        Unbind();
}

void hbGLList::Release() {
    if (GetName() == 0)
        return;
    if (GetManager() != nullptr)
        GetManager()->DeleteList(GetName());
    Unbind();
}

bool hbGLList::BeginCompile(unsigned primitive) {
    if (!Usable(*this, "Error! Cannot compile invalid hbGLList"))
        return false;
    gl.glNewList(GetName(), hbGLDefines::GL_COMPILE);
    gl.glBegin(primitive);
    return true;
}

void hbGLList::EndCompile() {
    // glEnd goes first so that it is recorded in the list, and because GL rejects glIsList and
    // glEndList between glBegin and glEnd.
    gl.glEnd();
    if (!Usable(*this, "Error! Cannot compile invalid hbGLList"))
        return;
    gl.glEndList();
}

void hbGLList::Call() const {
    if (!IsValid()) {
        ReportError("Error! Cannot call invalid hbGLList");
        if (gl.glIsList(GetName()) == hbGLDefines::GL_FALSE) {
            ReportError("Error! GL List is CRITICALLY invalid");
            return;
        }
    }
    gl.glCallList(GetName());
}

} // namespace CalvexUtil
