#pragma once
// The OpenGL and GLU entry points the system calls, as one list from which hbGLFunctions makes
// its member operations and the loader its table of names.
//
// HB_GL_ENTRY_POINTS(NEWER, CORE, GLU) expands, per entry point, one of
//   NEWER(result, name, (parameters), (arguments), slot, major, minor, arbExtension)
//       newer than OpenGL 1.1: core from version major.minor; when the driver lacks it, the
//       same name with the suffix ARB is taken instead if arbExtension (a GL_EXTENSIONS name)
//       is offered. A null arbExtension means no extension offers the ARB name.
//   CORE(result, name, (parameters), (arguments), slot)   exported by the OpenGL 1.1 library
//   GLU(result, name, (parameters), (arguments), slot)    exported by the GLU library
//
// Slots index hbGLFunctionTable::slots: 0-10 the newer entry points, 11-347 the 336 functions
// of OpenGL 1.1 in alphabetical (byte) order with one spare slot after glBlendFunc, 348-356
// GLU. The slots between the listed ones stay free for entry points the system may add.
#include "render/hbGLTypes.h"

// clang-format off
#define HB_GL_ENTRY_POINTS(NEWER, CORE, GLU) \
    NEWER(void, glBindBuffer, (GLenum target, GLuint buffer), (target, buffer), 0, 1, 5, "GL_ARB_vertex_buffer_object") \
    NEWER(void, glBufferData, (GLenum target, GLsizeiptr size, const void *data, GLenum usage), (target, size, data, usage), 1, 1, 5, "GL_ARB_vertex_buffer_object") \
    NEWER(void, glDeleteBuffers, (GLsizei n, const GLuint *buffers), (n, buffers), 2, 1, 5, "GL_ARB_vertex_buffer_object") \
    NEWER(void, glGenBuffers, (GLsizei n, GLuint *buffers), (n, buffers), 3, 1, 5, "GL_ARB_vertex_buffer_object") \
    NEWER(void, glGetBufferSubData, (GLenum target, GLintptr offset, GLsizeiptr size, void *data), (target, offset, size, data), 4, 1, 5, "GL_ARB_vertex_buffer_object") \
    NEWER(void, glDrawRangeElements, (GLenum mode, GLuint start, GLuint end, GLsizei count, GLenum type, const GLvoid *indices), (mode, start, end, count, type, indices), 8, 1, 2, nullptr) \
    NEWER(GLboolean, glIsBuffer, (GLuint buffer), (buffer), 9, 1, 5, "GL_ARB_vertex_buffer_object") \
    NEWER(void, glActiveTexture, (GLenum texture), (texture), 10, 1, 3, "GL_ARB_multitexture") \
    CORE(void, glBegin, (GLenum mode), (mode), 15) \
    CORE(void, glBindTexture, (GLenum target, GLuint texture), (target, texture), 16) \
    CORE(void, glBitmap, (GLsizei width, GLsizei height, GLfloat xorig, GLfloat yorig, GLfloat xmove, GLfloat ymove, const GLubyte *bitmap), (width, height, xorig, yorig, xmove, ymove, bitmap), 17) \
    CORE(void, glBlendFunc, (GLenum sfactor, GLenum dfactor), (sfactor, dfactor), 18) \
    CORE(void, glCallList, (GLuint list), (list), 20) \
    CORE(void, glCallLists, (GLsizei n, GLenum type, const GLvoid *lists), (n, type, lists), 21) \
    CORE(void, glClear, (GLbitfield mask), (mask), 22) \
    CORE(void, glClearColor, (GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha), (red, green, blue, alpha), 24) \
    CORE(void, glClearStencil, (GLint s), (s), 27) \
    CORE(void, glClipPlane, (GLenum plane, const GLdouble *equation), (plane, equation), 28) \
    CORE(void, glColor3f, (GLfloat red, GLfloat green, GLfloat blue), (red, green, blue), 33) \
    CORE(void, glColor4f, (GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha), (red, green, blue, alpha), 49) \
    CORE(void, glColor4fv, (const GLfloat *v), (v), 50) \
    CORE(void, glColor4ub, (GLubyte red, GLubyte green, GLubyte blue, GLubyte alpha), (red, green, blue, alpha), 55) \
    CORE(void, glColorMask, (GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha), (red, green, blue, alpha), 61) \
    CORE(void, glColorMaterial, (GLenum face, GLenum mode), (face, mode), 62) \
    CORE(void, glColorPointer, (GLint size, GLenum type, GLsizei stride, const GLvoid *ptr), (size, type, stride, ptr), 63) \
    CORE(void, glCopyTexImage2D, (GLenum target, GLint level, GLenum internalformat, GLint x, GLint y, GLsizei width, GLsizei height, GLint border), (target, level, internalformat, x, y, width, height, border), 66) \
    CORE(void, glCullFace, (GLenum mode), (mode), 69) \
    CORE(void, glDeleteLists, (GLuint list, GLsizei range), (list, range), 70) \
    CORE(void, glDeleteTextures, (GLsizei n, const GLuint *textures), (n, textures), 71) \
    CORE(void, glDepthFunc, (GLenum func), (func), 72) \
    CORE(void, glDepthMask, (GLboolean flag), (flag), 73) \
    CORE(void, glDisable, (GLenum cap), (cap), 75) \
    CORE(void, glDisableClientState, (GLenum cap), (cap), 76) \
    CORE(void, glDrawArrays, (GLenum mode, GLint first, GLsizei count), (mode, first, count), 77) \
    CORE(void, glDrawBuffer, (GLenum mode), (mode), 78) \
    CORE(void, glDrawElements, (GLenum mode, GLsizei count, GLenum type, const GLvoid *indices), (mode, count, type, indices), 79) \
    CORE(void, glDrawPixels, (GLsizei width, GLsizei height, GLenum format, GLenum type, const GLvoid *pixels), (width, height, format, type, pixels), 80) \
    CORE(void, glEnable, (GLenum cap), (cap), 84) \
    CORE(void, glEnableClientState, (GLenum cap), (cap), 85) \
    CORE(void, glEnd, (), (), 86) \
    CORE(void, glEndList, (), (), 87) \
    CORE(void, glFinish, (), (), 101) \
    CORE(GLuint, glGenLists, (GLsizei range), (range), 109) \
    CORE(void, glGenTextures, (GLsizei n, GLuint *textures), (n, textures), 110) \
    CORE(void, glGetBooleanv, (GLenum pname, GLboolean *params), (pname, params), 111) \
    CORE(void, glGetDoublev, (GLenum pname, GLdouble *params), (pname, params), 113) \
    CORE(GLenum, glGetError, (), (), 114) \
    CORE(void, glGetFloatv, (GLenum pname, GLfloat *params), (pname, params), 115) \
    CORE(void, glGetIntegerv, (GLenum pname, GLint *params), (pname, params), 116) \
    CORE(const GLubyte *, glGetString, (GLenum name), (name), 129) \
    CORE(GLboolean, glIsEnabled, (GLenum cap), (cap), 155) \
    CORE(GLboolean, glIsList, (GLuint list), (list), 156) \
    CORE(void, glLightModelfv, (GLenum pname, const GLfloat *params), (pname, params), 159) \
    CORE(void, glLightModeli, (GLenum pname, GLint param), (pname, param), 160) \
    CORE(void, glLightfv, (GLenum light, GLenum pname, const GLfloat *params), (light, pname, params), 163) \
    CORE(void, glLineWidth, (GLfloat width), (width), 167) \
    CORE(void, glListBase, (GLuint base), (base), 168) \
    CORE(void, glLoadIdentity, (), (), 169) \
    CORE(void, glLoadMatrixd, (const GLdouble *m), (m), 170) \
    CORE(void, glMaterialfv, (GLenum face, GLenum pname, const GLfloat *params), (face, pname, params), 183) \
    CORE(void, glMatrixMode, (GLenum mode), (mode), 186) \
    CORE(void, glNewList, (GLuint list, GLenum mode), (list, mode), 189) \
    CORE(void, glNormal3f, (GLfloat nx, GLfloat ny, GLfloat nz), (nx, ny, nz), 194) \
    CORE(void, glNormal3fv, (const GLfloat *v), (v), 195) \
    CORE(void, glNormalPointer, (GLenum type, GLsizei stride, const GLvoid *ptr), (type, stride, ptr), 200) \
    CORE(void, glOrtho, (GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble near_val, GLdouble far_val), (left, right, bottom, top, near_val, far_val), 201) \
    CORE(void, glPixelStorei, (GLenum pname, GLint param), (pname, param), 207) \
    CORE(void, glPointSize, (GLfloat size), (size), 211) \
    CORE(void, glPolygonMode, (GLenum face, GLenum mode), (face, mode), 212) \
    CORE(void, glPolygonOffset, (GLfloat factor, GLfloat units), (factor, units), 213) \
    CORE(void, glPopAttrib, (), (), 215) \
    CORE(void, glPopMatrix, (), (), 217) \
    CORE(void, glPushAttrib, (GLbitfield mask), (mask), 220) \
    CORE(void, glPushMatrix, (), (), 222) \
    CORE(void, glRasterPos2f, (GLfloat x, GLfloat y), (x, y), 226) \
    CORE(void, glRasterPos2i, (GLint x, GLint y), (x, y), 228) \
    CORE(void, glRasterPos3f, (GLfloat x, GLfloat y, GLfloat z), (x, y, z), 234) \
    CORE(void, glReadPixels, (GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, GLvoid *pixels), (x, y, width, height, format, type, pixels), 249) \
    CORE(void, glRotated, (GLdouble angle, GLdouble x, GLdouble y, GLdouble z), (angle, x, y, z), 259) \
    CORE(void, glScalef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z), 262) \
    CORE(void, glShadeModel, (GLenum mode), (mode), 265) \
    CORE(void, glStencilFunc, (GLenum func, GLint ref, GLuint mask), (func, ref, mask), 266) \
    CORE(void, glStencilOp, (GLenum fail, GLenum zfail, GLenum zpass), (fail, zfail, zpass), 268) \
    CORE(void, glTexCoord2f, (GLfloat s, GLfloat t), (s, t), 279) \
    CORE(void, glTexEnvfv, (GLenum target, GLenum pname, const GLfloat *params), (target, pname, params), 303) \
    CORE(void, glTexEnvi, (GLenum target, GLenum pname, GLint param), (target, pname, param), 304) \
    CORE(void, glTexGeni, (GLenum coord, GLenum pname, GLint param), (coord, pname, param), 310) \
    CORE(void, glTexImage2D, (GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border, GLenum format, GLenum type, const GLvoid *pixels), (target, level, internalFormat, width, height, border, format, type, pixels), 313) \
    CORE(void, glTexParameteri, (GLenum target, GLenum pname, GLint param), (target, pname, param), 316) \
    CORE(void, glTranslated, (GLdouble x, GLdouble y, GLdouble z), (x, y, z), 320) \
    CORE(void, glTranslatef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z), 321) \
    CORE(void, glVertex3f, (GLfloat x, GLfloat y, GLfloat z), (x, y, z), 332) \
    CORE(void, glVertex3fv, (const GLfloat *v), (v), 333) \
    CORE(void, glVertexPointer, (GLint size, GLenum type, GLsizei stride, const GLvoid *ptr), (size, type, stride, ptr), 346) \
    CORE(void, glViewport, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height), 347) \
    GLU(void, gluPerspective, (GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar), (fovy, aspect, zNear, zFar), 349) \
    GLU(void, gluLookAt, (GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centerX, GLdouble centerY, GLdouble centerZ, GLdouble upX, GLdouble upY, GLdouble upZ), (eyeX, eyeY, eyeZ, centerX, centerY, centerZ, upX, upY, upZ), 350) \
    GLU(GLint, gluBuild2DMipmaps, (GLenum target, GLint internalFormat, GLsizei width, GLsizei height, GLenum format, GLenum type, const void *data), (target, internalFormat, width, height, format, type, data), 351) \
    GLU(GLint, gluUnProject, (GLdouble winX, GLdouble winY, GLdouble winZ, const GLdouble *model, const GLdouble *proj, const GLint *view, GLdouble* objX, GLdouble* objY, GLdouble* objZ), (winX, winY, winZ, model, proj, view, objX, objY, objZ), 352) \
    GLU(GLint, gluProject, (GLdouble objX, GLdouble objY, GLdouble objZ, const GLdouble *model, const GLdouble *proj, const GLint *view, GLdouble* winX, GLdouble* winY, GLdouble* winZ), (objX, objY, objZ, model, proj, view, winX, winY, winZ), 353) \
    GLU(const GLubyte *, gluErrorString, (GLenum error), (error), 355) \
    GLU(void, gluOrtho2D, (GLdouble left, GLdouble right, GLdouble bottom, GLdouble top), (left, right, bottom, top), 356)
// clang-format on
