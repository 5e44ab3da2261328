#pragma once
// A tool-path sink that records what the display emits: every call as a line of text, the
// vertices with the colour current at each, the traces, and the list names alive.
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "overlays/hbToolPathSink.h"

namespace viewtest {

struct RecordedVertex {
    hbkVector3 point;
    hbkColorRGBA color;
    CalvexUtil::hbToolPathSink::Primitive primitive;
};

class ToolPathRecorder : public CalvexUtil::hbToolPathSink {
public:
    uint32_t GenList() override {
        const uint32_t list = m_next++;
        live.insert(list);
        Call("GenList " + std::to_string(list));
        return list;
    }
    void NewList(uint32_t list) override { Call("NewList " + std::to_string(list)); }
    void EndList() override { Call("EndList"); }
    void CallList(uint32_t list) override { Call("CallList " + std::to_string(list)); }
    void DeleteList(uint32_t list) override {
        live.erase(list);
        Call("DeleteList " + std::to_string(list));
    }
    void Begin(Primitive primitive) override {
        m_primitive = primitive;
        m_strip.clear();
        Call(primitive == Primitive::Lines       ? "Begin Lines"
             : primitive == Primitive::Quads     ? "Begin Quads"
             : primitive == Primitive::QuadStrip ? "Begin QuadStrip"
             : primitive == Primitive::LineStrip ? "Begin LineStrip"
                                                 : "Begin Points");
    }
    void End() override { Call("End"); }
    void Color(const hbkColorRGBA& color) override {
        m_color = color;
        ++colorCalls;
    }
    // A quad strip is recorded as the quads it draws (four vertices each, as Quads), a line
    // strip as the lines it draws (two vertices each, as Lines, each with the colour current
    // at its own vertex); stripVertices counts the vertices sent in strips.
    void Vertex(const hbkVector3& point) override {
        if (m_primitive == Primitive::LineStrip) {
            ++stripVertices;
            if (!m_strip.empty()) {
                vertices.push_back({m_strip.back(), m_stripColor, Primitive::Lines});
                vertices.push_back({point, m_color, Primitive::Lines});
            }
            m_strip.assign(1, point);
            m_stripColor = m_color;
            return;
        }
        if (m_primitive != Primitive::QuadStrip) {
            vertices.push_back({point, m_color, m_primitive});
            return;
        }
        ++stripVertices;
        m_strip.push_back(point);
        const std::size_t n = m_strip.size();
        if (n >= 4 && n % 2 == 0) {
            const hbkVector3 &topA = m_strip[n - 4], &bottomA = m_strip[n - 3], &topB = m_strip[n - 2],
                             &bottomB = m_strip[n - 1];
            for (const hbkVector3& corner : {bottomA, bottomB, topB, topA})
                vertices.push_back({corner, m_color, Primitive::Quads});
        }
    }
    void SetBlending(bool on) override { Call(on ? "Blending on" : "Blending off"); }
    void SetDepthWrites(bool on) override { Call(on ? "DepthWrites on" : "DepthWrites off"); }
    void PointSize(float pixels) override {
        std::ostringstream text;
        text << "PointSize " << pixels;
        Call(text.str());
    }
    void Trace(const std::wstring& line) override { traces.push_back(line); }

    void Clear() {
        calls.clear();
        vertices.clear();
        traces.clear();
        colorCalls = 0;
        stripVertices = 0;
    }

    std::vector<std::string> calls;
    std::vector<RecordedVertex> vertices;
    std::vector<std::wstring> traces;
    std::set<uint32_t> live;
    std::size_t colorCalls = 0;
    std::size_t stripVertices = 0;

private:
    void Call(std::string text) { calls.push_back(std::move(text)); }

    uint32_t m_next = 1;
    hbkColorRGBA m_color;
    hbkColorRGBA m_stripColor;
    Primitive m_primitive = Primitive::Lines;
    std::vector<hbkVector3> m_strip;
};

} // namespace viewtest
