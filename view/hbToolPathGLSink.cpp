#include "view/hbToolPathGLSink.h"

#include "app/hbZpsDiagnostic.h"
#include "foundation/hbException.h"

namespace CalvexUtil {

uint32_t hbToolPathGLSink::GenList() {
    const GLuint list = glGenLists(1);
    if (list == 0)
        throw misc::hbException(0, L"hbToolPathGLSink::GenList: OpenGL gave no display list name");
    return list;
}

// Compile and execute, done as a compile followed by a call of the finished list: Mesa executes
// a list compiled with GL_COMPILE_AND_EXECUTE by sending every stored vertex once more through
// immediate mode (a sixth of the instructions of compiling the three path lists), while a call
// draws the compiled vertex buffer in one go. The frame is then the one every later call of
// the list draws. A list ended after a failure is executed as far as it got, as before.
void hbToolPathGLSink::NewList(uint32_t list) {
    glNewList(list, GL_COMPILE);
    m_compiling = list;
}
void hbToolPathGLSink::EndList() {
    glEndList();
    const uint32_t list = m_compiling;
    m_compiling = 0;
    glCallList(list);
}
void hbToolPathGLSink::CallList(uint32_t list) { glCallList(list); }
// A name that is no list of this context (never made, or already gone) is left alone.
void hbToolPathGLSink::DeleteList(uint32_t list) {
    if (glIsList(list))
        glDeleteLists(list, 1);
}

void hbToolPathGLSink::Begin(Primitive primitive) {
    switch (primitive) {
    case Primitive::Lines: glBegin(GL_LINES); break;
    case Primitive::Quads: glBegin(GL_QUADS); break;
    case Primitive::Points: glBegin(GL_POINTS); break;
    case Primitive::QuadStrip: glBegin(GL_QUAD_STRIP); break;
    case Primitive::LineStrip: glBegin(GL_LINE_STRIP); break;
    }
}

void hbToolPathGLSink::End() { glEnd(); }
void hbToolPathGLSink::Color(const hbkColorRGBA& c) { glColor4f(c.red, c.green, c.blue, c.alpha); }
void hbToolPathGLSink::Vertex(const hbkVector3& p) { glVertex3f(p.x, p.y, p.z); }

void hbToolPathGLSink::SetBlending(bool on) {
    if (on) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_BLEND);
    } else {
        glDisable(GL_BLEND);
    }
}

void hbToolPathGLSink::SetDepthWrites(bool on) { glDepthMask(on ? GL_TRUE : GL_FALSE); }
void hbToolPathGLSink::PointSize(float pixels) { glPointSize(pixels); }
void hbToolPathGLSink::Trace(const std::wstring& line) { WriteZpsDiagnostic(line); }

} // namespace CalvexUtil
