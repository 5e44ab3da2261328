#pragma once
// CalvexUtil::hbGLTypes: the OpenGL and GLU scalar types under their standard names, so that
// the classes drawing through hbGLFunctions need none of the system's GL headers. The sizes
// are those of the GL ABI on this platform. Holds no data.
//
// Never include this header (or any render/ GL header) together with <GL/gl.h>: the GL
// headers define the constant names of hbGLDefines as macros.
#include <cstddef>
#include <cstdint>

namespace CalvexUtil {

class hbGLTypes {
public:
    using GLenum = unsigned int;
    using GLboolean = unsigned char;
    using GLbitfield = unsigned int;
    using GLvoid = void;
    using GLbyte = signed char;
    using GLshort = short;
    using GLint = int;
    using GLubyte = unsigned char;
    using GLushort = unsigned short;
    using GLuint = unsigned int;
    using GLsizei = int;
    using GLfloat = float;
    using GLclampf = float;
    using GLdouble = double;
    using GLclampd = double;
    using GLsizeiptr = std::ptrdiff_t;
    using GLintptr = std::ptrdiff_t;
};

static_assert(sizeof(hbGLTypes::GLenum) == 4 && sizeof(hbGLTypes::GLsizeiptr) == sizeof(void*));

} // namespace CalvexUtil
