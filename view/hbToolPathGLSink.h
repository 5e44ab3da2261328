#pragma once
// hbToolPathGLSink: the tool-path display drawn with OpenGL in the context selected by an
// hbGLContextWrapper on the calling thread; traces go to the application's debug output
// (WriteZpsDiagnostic). GenList throws misc::hbException when GL gives no list name.
// NewList compiles with GL_COMPILE and EndList calls the list it closes: compile and execute,
// with the list's own fast replay instead of Mesa's immediate-mode one.
#include "render/hbGLFunctions.h"
#include "overlays/hbToolPathSink.h"

namespace CalvexUtil {

class hbToolPathGLSink : public hbToolPathSink, public hbGLFunctions {
public:
    uint32_t GenList() override;
    void NewList(uint32_t list) override;
    void EndList() override;
    void CallList(uint32_t list) override;
    void DeleteList(uint32_t list) override;

    void Begin(Primitive primitive) override;
    void End() override;
    void Color(const hbkColorRGBA& color) override;
    void Vertex(const hbkVector3& point) override;

    void SetBlending(bool on) override;
    void SetDepthWrites(bool on) override;
    void PointSize(float pixels) override;

    void Trace(const std::wstring& line) override;

private:
    uint32_t m_compiling = 0;  // the list NewList opened, called by EndList
};

} // namespace CalvexUtil
