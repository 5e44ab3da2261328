#pragma once
// CalvexUtil::hbGLList: one display list of an hbGLResourceManager, compiled in immediate mode
// and drawn with glCallList.
//
// Compiling: BeginTrianglesCompile or BeginLinesCompile opens the list (glNewList in
// GL_COMPILE mode, replacing its content) and begins the primitive; the caller then sends its
// vertices (glColor4fv, glNormal3fv, glVertex3fv) and calls EndCompile. A list that is not
// valid (no name, or its manager not valid in the selected context) is reported and opened
// only when glIsList still knows its name. When it cannot be opened, Begin returns false and
// the caller sends nothing and does not call EndCompile, so no vertex reaches the frame.
#include "render/hbGLResource.h"

namespace CalvexUtil {

class hbGLList : public hbGLResource {
public:
    hbGLList() = default;
    hbGLList(const hbGLList&) = default;
    hbGLList& operator=(const hbGLList&) = default;
    ~hbGLList() { Release(); }

    // Binds the empty list to manager and gives it a new list name. When the manager makes no
    // name (no current context), the list is left empty again, so that a later Create retries.
    void Create(hbGLResourceManager* manager);
    // With a name: the manager deletes it (now or queued), and the list becomes empty.
    void Release();

    bool IsValid() const { return GetName() != 0 && HasValidManager(); }

    bool BeginTrianglesCompile() { return BeginCompile(kTriangles); }
    bool BeginLinesCompile() { return BeginCompile(kLines); }
    // Ends the primitive and closes the list; only after a Begin that returned true.
    void EndCompile();
    // Draws the list; an invalid list is reported and drawn only when glIsList knows its name.
    void Call() const;

private:
    static constexpr unsigned kLines = 0x0001;      // GL_LINES
    static constexpr unsigned kTriangles = 0x0004;  // GL_TRIANGLES

    bool BeginCompile(unsigned primitive);
};

} // namespace CalvexUtil
