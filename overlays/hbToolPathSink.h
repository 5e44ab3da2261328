#pragma once
// hbToolPathSink: what the tool-path display (view/hbToolPathDisplay.h) emits, one operation
// per OpenGL call it makes, so that the drawing can go to GL (view/hbToolPathGLSink.h) or to
// a recorder in tests. GL-free, so that the document can delete its lists through it.
//
// Lists: GenList gives a new list name (never 0), NewList opens it in compile-and-execute mode,
// EndList closes the open list, CallList replays a list, DeleteList releases one name.
// Primitives: Begin and End bracket Vertex calls; Color may come inside or outside a primitive.
// Lines, Quads and Points are independent primitives of 2, 4 and 1 vertices; QuadStrip takes
// pairs of vertices, top then bottom, and each pair after the first closes the quad (previous
// bottom, this bottom, this top, previous top), as GL_QUAD_STRIP does; LineStrip joins each
// vertex after the first to the one before it, as GL_LINE_STRIP does.
// State: SetBlending(true) sets the blend function (source alpha, one minus source alpha) and
// enables blending, SetBlending(false) disables it; SetDepthWrites switches depth writes;
// PointSize in pixels. Trace writes one line of the debug output (the GL sink puts "ZPS: "
// before it).
#include <cstdint>
#include <string>

#include "engine/api/hbkColors.h"
#include "geometry/hbkVectorFunctions.h"

namespace CalvexUtil {

class hbToolPathSink {
public:
    enum class Primitive { Lines, Quads, Points, QuadStrip, LineStrip };

    virtual ~hbToolPathSink() = default;

    virtual uint32_t GenList() = 0;
    virtual void NewList(uint32_t list) = 0;
    virtual void EndList() = 0;
    virtual void CallList(uint32_t list) = 0;
    virtual void DeleteList(uint32_t list) = 0;

    virtual void Begin(Primitive primitive) = 0;
    virtual void End() = 0;
    virtual void Color(const hbkColorRGBA& color) = 0;
    virtual void Vertex(const hbkVector3& point) = 0;

    virtual void SetBlending(bool on) = 0;
    virtual void SetDepthWrites(bool on) = 0;
    virtual void PointSize(float pixels) = 0;

    virtual void Trace(const std::wstring& line) = 0;
};

} // namespace CalvexUtil
