#pragma once
// Helpers of the STL tests: binary and ASCII STL bytes made in the test, files in a fresh
// folder, and reading them.
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "foundation/hbException.h"
#include "mesh/hbTMesh.h"
#include "mesh/stl/hbReadSTLFile.h"
#include "platform/tests/TestFolder.h"

namespace stltest {

using Point = cadcam::hbTPoint3d<float>;

struct Facet {
    Point normal;
    Point a;
    Point b;
    Point c;
};

// The 12 facets of the unit cube [0, 1]^3, outward normals of length 1, counterclockwise
// corners seen from outside.
inline std::vector<Facet> CubeFacets() {
    const Point p[8] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    struct Face {
        Point normal;
        int q[4];
    };
    const Face faces[6] = {{{0, 0, -1}, {0, 3, 2, 1}}, {{0, 0, 1}, {4, 5, 6, 7}}, {{0, -1, 0}, {0, 1, 5, 4}},
                           {{0, 1, 0}, {3, 7, 6, 2}},  {{-1, 0, 0}, {0, 4, 7, 3}}, {{1, 0, 0}, {1, 2, 6, 5}}};
    std::vector<Facet> facets;
    for (const Face& f : faces) {
        facets.push_back({f.normal, p[f.q[0]], p[f.q[1]], p[f.q[2]]});
        facets.push_back({f.normal, p[f.q[0]], p[f.q[2]], p[f.q[3]]});
    }
    return facets;
}

inline void PutFloat(std::string& bytes, float value) {
    char raw[4];
    std::memcpy(raw, &value, 4);
    bytes.append(raw, 4);
}

inline void PutU32(std::string& bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// An 80-byte header: text padded with zero bytes.
inline std::string Header(const std::string& text = "binary test header") {
    std::string header = text.substr(0, 80);
    header.resize(80, '\0');
    return header;
}

// A binary STL file: header, count (the number of facets unless given) and the records.
inline std::string BinarySTL(const std::vector<Facet>& facets, const std::string& header = Header(),
                             std::optional<uint32_t> count = std::nullopt) {
    std::string bytes = header;
    PutU32(bytes, count ? *count : static_cast<uint32_t>(facets.size()));
    for (const Facet& f : facets) {
        for (const Point& p : {f.normal, f.a, f.b, f.c}) {
            PutFloat(bytes, p.x);
            PutFloat(bytes, p.y);
            PutFloat(bytes, p.z);
        }
        bytes.append("\0\0", 2);
    }
    return bytes;
}

inline std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", double(value));
    return text;
}

// An ASCII STL file in the written form (LF line ends unless given).
inline std::string AsciiSTL(const std::vector<Facet>& facets, const std::string& lineEnd = "\n") {
    auto triple = [](const Point& p) { return Number(p.x) + " " + Number(p.y) + " " + Number(p.z); };
    std::string text = "solid test" + lineEnd;
    for (const Facet& f : facets) {
        text += "  facet normal " + triple(f.normal) + lineEnd + "    outer loop" + lineEnd;
        for (const Point& p : {f.a, f.b, f.c})
            text += "      vertex " + triple(p) + lineEnd;
        text += "    endloop" + lineEnd + "  endfacet" + lineEnd;
    }
    return text + "endsolid test" + lineEnd;
}

// A fresh folder for the files of one test.
class Files {
public:
    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::string path = m_folder / name;
        testsupport::WriteFile(path, bytes);
        return path;
    }
    std::string Path(const std::string& name) const { return m_folder / name; }

private:
    testsupport::TestFolder m_folder;
};

inline misc::hbFileName FileName(const std::string& path) { return misc::hbFileName(misc::hbString(path)); }

// Reads the file into a new metric mesh.
template <class T = float>
cadcam::hbTMesh<T> Read(const std::string& path, bool keepNormals = true, bool weld = false) {
    cadcam::hbTMesh<T> mesh(measures::metric);
    cadcam::hbSTLColorInfo color;
    cadcam::ReadSTLFile<T>(FileName(path), mesh, color, keepNormals, false, weld);
    return mesh;
}

// The error that action raises: code, message and the history's first message ("" if none);
// code -1 when it raises none.
struct Error {
    int32_t code = -1;
    std::wstring message;
    std::wstring detail;
};

inline Error ErrorOf(auto&& action) {
    try {
        action();
    } catch (const misc::hbException& e) {
        return {e.GetCode(), e.GetMessage().GetText(),
                e.GetHistory().empty() ? std::wstring() : e.GetHistory().front().message.GetText()};
    }
    return {};
}

inline std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

} // namespace stltest
