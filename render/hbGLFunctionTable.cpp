/*
 * Fills the slots of a function table, going from slot number to entry point row and from the
 * row's name to an address from the loader. The bulk load takes the same path slot by slot, so a
 * function it fails to find is marked like one looked for at its first call. The level has to be
 * set before the bulk load, which otherwise does nothing.
 */
#include "render/hbGLFunctionTable.h"

#include "render/hbGLEntryPointTable.h"
#include "render/hbGLLoader.h"

namespace CalvexUtil {

namespace detail {
std::atomic<hbGLFunctionTable*> currentGLFunctionTable{nullptr};
} // namespace detail

hbGLProc hbGLFunctionTable::LoadSlot(int32_t slot) {
    const hbGLEntryPoint* entry = GetGLEntryPointOfSlot(slot);
    if (entry == nullptr)
        return nullptr;
    hbGLProc address = LoadGLFunctionAddress(entry->name);
    if (address == nullptr && entry->arbName != nullptr)
        address = LoadGLFunctionAddress(entry->arbName);
    std::size_t index = static_cast<std::size_t>(slot);
    // Stored even when null, so a failed reload empties a slot that held an address.
    slots[index] = address;
    // Without a current context or an initialised table the failure proves nothing about the
    // driver, so the slot stays unmarked.
    if (address == nullptr && level != -1 && HasCurrentGLContext())
        missing.set(index);
    return address;
}

void hbGLFunctionTable::LoadCommonFunctions() {
    if (level != 1 && level != 2 && level != 3)
        return;
    static constexpr const char* kCommon[] = {
        "glActiveTexture", "glBegin", "glBindBuffer", "glBindTexture", "glBufferData", "glCallLists", "glClear",
        "glClearColor", "glClearStencil", "glClipPlane", "glColor4f", "glColor3f", "glColorMask", "glColorMaterial",
        "glColorPointer", "glDeleteBuffers", "glDeleteLists", "glDeleteTextures", "glDepthMask", "glDisable",
        "glDisableClientState", "glDrawElements", "glDrawRangeElements", "glEnable", "glEnableClientState", "glEnd",
        "glGenBuffers", "glGenLists", "glGenTextures", "glGetBooleanv", "glGetDoublev", "glGetError", "glGetFloatv",
        "glGetIntegerv", "glGetString", "glIsEnabled", "glLightfv", "glLightModeli", "glListBase", "glLoadIdentity",
        "glLoadMatrixd", "glMaterialfv", "glMatrixMode", "glNormal3f", "glNormal3fv", "glNormalPointer", "glVertex3f",
        "glVertex3fv", "glPixelStorei", "glPolygonMode", "glPolygonOffset", "glPopAttrib", "glPopMatrix",
        "glPushAttrib", "glPushMatrix", "glRasterPos3f", "glShadeModel", "glStencilFunc", "glStencilOp", "glTexEnvi",
        "glTexEnvfv", "glTexGeni", "glTexImage2D", "glTexParameteri", "glVertexPointer", "glViewport",
        "gluBuild2DMipmaps", "gluErrorString", "gluPerspective"};
    // The lookup result is dereferenced directly, so a name added above must also stand in
    // HB_GL_ENTRY_POINTS.
    for (const char* name : kCommon)
        LoadSlot(FindGLEntryPoint(name)->slot);
}

} // namespace CalvexUtil
