// Every milling tool (TOOL), wire tool (WTOOL) and generic revolved tool (GENERICTOOL) of the
// bundled sample process definitions is meshed part by part as the tool view meshes it, and
// every part mesh validates.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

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

TEST(SampleToolMeshTests, EveryMillingAndWireToolOfTheSamplesMeshesAndValidates) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(HB_SOURCE_DIR "/samples")) {
        if (entry.path().extension() != ".nc")
            continue;
        ++files;
        const std::string file = entry.path().filename().string();
        SampleReader reader;
        reader.ParseFile(entry.path().wstring(), -0.1f, 0.1f, true);
        int milling = 0, wires = 0, generics = 0;
        for (const auto& tool : reader.tools) {
            StatementKind kind;
            tool->Accept(kind);
            if (!kind.milling && !kind.wire && !kind.generic)
                continue;
            milling += kind.milling;
            wires += kind.wire;
            generics += kind.generic;
            for (const int flags : {1, 2, 4, 8}) {
                const std::string name = file + ", tool " + std::to_string(milling + wires + generics) + ", flags " +
                                         std::to_string(flags);
                cadcam::hbToolMeshCreator<float> dispatcher(float(toolmeshtest::drawingTolerance), 0.0f, flags, 0.0f);
                tool->Accept(static_cast<cadcam::hbToolBranchVisitor&>(dispatcher));
                cadcam::hbToolMeshCreator<float>::MeshPointer mesh;
                dispatcher.GetMesh(mesh, false);
                if (mesh->GetTriangleCount() == 0) {
                    // Only parts that a tool lacks are empty: the wire's arbor and holder, a
                    // non-cutting part where the flutes reach the tool length, and the parts a
                    // generic tool leaves out.
                    EXPECT_TRUE(flags != 1) << name << ": no cutting part";
                    EXPECT_TRUE(kind.wire || kind.generic || flags == 2) << name << ": empty";
                    continue;
                }
                meshtest::ExpectClosedOutwardMesh(*mesh, name);
            }
        }
        EXPECT_EQ(milling, CountStatements(entry.path(), "TOOL")) << file;
        EXPECT_EQ(wires, CountStatements(entry.path(), "WTOOL")) << file;
        EXPECT_EQ(generics, CountStatements(entry.path(), "GENERICTOOL")) << file;
    }
    EXPECT_GE(files, 1);
}

} // namespace
