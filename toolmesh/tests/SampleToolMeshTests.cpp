// Every tool of the bundled sample process definitions (TOOL, WTOOL, GENERICTOOL and
// LATHETOOL statements) is meshed part by part as the tool view meshes it, in float and in
// double, and every part mesh validates.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <type_traits>

#include "nc/grammar/ncParserSpec.h"
#include "nc/hbNCFileInterpreter.h"
#include "tools/base/hbWireTool.h"
#include "tools/revolved/hbBullMill.h"
#include "tools/revolved/hbEndMill.h"
#include "tools/revolved/hbGenericRevolvedTool.h"
#include "tools/revolved/hbSpherMill.h"
#include "tools/revolved/hbTaperMill.h"
#include "tools/visitors/hbToolVisitor.h"
#include "toolmesh/hbToolMeshCreator.h"
#include "toolmesh/tests/ToolMeshTestTools.h"

namespace {

class SampleReader : public CalvexUtil::hbNCFileInterpreter {
public:
    SampleReader() : hbNCFileInterpreter(L"", L"") {
        memorySpec = CalvexUtil::embeddedParserSpec;
        memorySpecSize = static_cast<uint32_t>(CalvexUtil::embeddedParserSpecSize);
    }

protected:
    void WriteLog(const std::wstring&) override {}
};

// The kinds a TOOL, WTOOL or GENERICTOOL statement makes.
class StatementKind : public cadcam::hbToolVisitor {
public:
    using hbToolVisitor::Visit;
    void Visit(const cadcam::hbEndMill&) override { milling = true; }
    void Visit(const cadcam::hbBullMill&) override { milling = true; }
    void Visit(const cadcam::hbSpherMill&) override { milling = true; }
    void Visit(const cadcam::hbTaperMill&) override { milling = true; }
    void Visit(const cadcam::hbWireTool& tool) override { wire = tool.IsWire(); }
    void Visit(const cadcam::hbGenericRevolvedTool&) override { generic = true; }
    void Default() override {}

    bool milling = false;
    bool wire = false;
    bool generic = false;
};

// The statements of the file that begin with the word.
int CountStatements(const std::filesystem::path& file, const std::string& word) {
    std::ifstream in(file);
    int count = 0;
    for (std::string line; std::getline(in, line);)
        count += line.rfind(word + " ", 0) == 0;
    return count;
}

// One part of one tool: empty only for a part the tool lacks, else one closed outward shell per
// part; float and double alike.
template <class T>
std::size_t MeshPart(const cadcam::hbTool& tool, int flags, const std::string& name) {
    cadcam::hbToolMeshCreator<T> dispatcher(static_cast<T>(toolmeshtest::drawingTolerance), T(0), flags, T(0));
    tool.Accept(static_cast<cadcam::hbToolBranchVisitor&>(dispatcher));
    typename cadcam::hbToolMeshCreator<T>::MeshPointer mesh;
    dispatcher.GetMesh(mesh, false);
    if (mesh->GetTriangleCount() > 0)
        meshtest::ExpectClosedOutwardMesh(*mesh, name + (std::is_same_v<T, float> ? " (float)" : " (double)"));
    return mesh->GetTriangleCount();
}

TEST(SampleToolMeshTests, EveryToolOfTheSamplesMeshesAndValidates) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(HB_SOURCE_DIR "/samples")) {
        if (entry.path().extension() != ".nc")
            continue;
        ++files;
        const std::string file = entry.path().filename().string();
        SampleReader reader;
        reader.ParseFile(entry.path().wstring(), -0.1f, 0.1f, true);
        int milling = 0, wires = 0, generics = 0, lathe = 0;
        for (const auto& tool : reader.tools) {
            StatementKind kind;
            tool->Accept(kind);
            milling += kind.milling;
            wires += kind.wire;
            generics += kind.generic;
            lathe += !kind.milling && !kind.wire && !kind.generic;
            const std::string toolName = file + ", tool " + std::to_string(milling + wires + generics + lathe);
            for (const int flags : {1, 2, 4, 8}) {
                const std::string name = toolName + ", flags " + std::to_string(flags);
                const std::size_t triangles = MeshPart<float>(*tool, flags, name);
                EXPECT_EQ(MeshPart<double>(*tool, flags, name), triangles) << name;
                if (triangles == 0) {
                    // Only parts that a tool lacks are empty: the wire's arbor and holder, a
                    // non-cutting part where the flutes reach the tool length, the parts a
                    // generic tool leaves out, a lathe tool's non-cutting part.
                    EXPECT_TRUE(flags != 1) << name << ": no cutting part";
                    EXPECT_TRUE(kind.wire || !kind.milling || flags == 2) << name << ": empty";
                }
            }
        }
        EXPECT_EQ(milling, CountStatements(entry.path(), "TOOL")) << file;
        EXPECT_EQ(wires, CountStatements(entry.path(), "WTOOL")) << file;
        EXPECT_EQ(generics, CountStatements(entry.path(), "GENERICTOOL")) << file;
        EXPECT_EQ(lathe, CountStatements(entry.path(), "LATHETOOL")) << file;
    }
    EXPECT_GE(files, 1);
}

} // namespace
