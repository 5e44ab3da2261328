// One tool of every kind of the tool model meshed through the dispatcher the view uses, part by
// part (flags 1, 2, 4, 8), in float and double: each part mesh as its kind makes it (closed and
// outward, open by design, empty for a part the kind lacks, or the branch's refusal), float and
// double alike. The chord tolerance is coarser than the view's to keep the run short; the
// samples' tools are meshed at the view's tolerance in SampleToolMeshTests.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "mesh/tests/MeshTestHelpers.h"
#include "toolmesh/hbToolMeshCreator.h"
#include "toolmesh/tests/EveryToolKind.h"
#include "toolmesh/tests/ToolMeshTestTools.h"

namespace {

using meshtest::ErrorOf;

constexpr double kTolerance = 0.02;

// Per part flag 1, 2, 4, 8: 'c' one closed outward shell, 'o' one shell open along one loop,
// 'e' no triangles, 'x' the creator raises (the message below).
// The refusals of the 'x' rows.
const std::map<std::string, std::pair<int32_t, std::wstring>> kRefusals = {
    {"generic sawing tool", {0, L"hbSawingToolMeshCreator: Not implemented!"}},
    {"generic extruded tool", {2030, L"Couldn't handle turning solid definition."}},
};

const std::map<std::string, std::string>& ExpectedParts() {
    static const std::map<std::string, std::string> parts = [] {
        std::map<std::string, std::string> m = {
            // The shaft's one part is a cutting part.
            {"generic revolved tool", "cecc"},
            // The flute reaches up to the neck: no non-cutting part.
            {"slot mill", "cecc"},
            // Inserts and holders; a turning tool's arbor has no size, bit 2 is never meshed.
            {"contour turning tool", "ceec"},
            {"diamond turning tool", "ceec"},
            {"groove turning tool", "ceec"},
            {"hexagonal turning tool", "ceec"},
            {"octagonal turning tool", "ceec"},
            {"round turning tool", "ceec"},
            {"pentagonal turning tool", "ceec"},
            {"square turning tool", "ceec"},
            {"parallelogram turning tool", "ceec"},
            {"triangle turning tool", "ceec"},
            // Its holder is a turning solid, which the tool-part mesh creator refuses (2030).
            {"generic extruded tool", "ceex"},
            // Blade and holder.
            {"chain saw", "ceec"},
            // Only chain saws have a mesh creator.
            {"generic sawing tool", "xxxx"},
            // Wire and laser: a mill on an empty holder and arbor, flutes up to the top.
            {"wire", "ceee"},
            {"laser", "ceee"},
            // The same body, open at the top, for every flag.
            {"speed-shape tool", "oooo"},
            // Each half of the body open in the plane between them; only mesh holders and
            // arbors appear, this tool's are revolved.
            {"optic-diamond tool", "ooee"},
            // One cutting part.
            {"generic tool", "ceee"},
        };
        return m;
    }();
    return parts;
}

template <class T>
struct Outcome {
    std::pair<int32_t, std::wstring> error{-1, L""};
    typename cadcam::hbToolMeshCreator<T>::MeshPointer mesh;
};

template <class T>
Outcome<T> MeshOf(const cadcam::hbTool& tool, int flags) {
    Outcome<T> outcome;
    outcome.error = ErrorOf([&] {
        cadcam::hbToolMeshCreator<T> dispatcher(T(kTolerance), T(0), flags, T(0));
        tool.Accept(static_cast<cadcam::hbToolBranchVisitor&>(dispatcher));
        dispatcher.GetMesh(outcome.mesh, false);
    });
    return outcome;
}

template <class T>
void ExpectPart(const Outcome<T>& outcome, char expected, const std::string& kind, const std::string& name) {
    if (expected == 'x') {
        EXPECT_EQ(outcome.error, kRefusals.at(kind)) << name;
        return;
    }
    ASSERT_EQ(outcome.error.first, -1) << name << ": "
                                       << std::string(outcome.error.second.begin(), outcome.error.second.end());
    const auto& mesh = *outcome.mesh;
    if (expected == 'e') {
        EXPECT_EQ(mesh.GetTriangleCount(), 0u) << name;
        return;
    }
    ASSERT_GT(mesh.GetTriangleCount(), 0u) << name;
    const auto report = meshtest::ExpectValidMesh(mesh, name, 1, expected == 'o' ? 1 : 0);
    EXPECT_GT(report.Volume(), 0) << name;
    EXPECT_EQ(mesh.GetUnitSystem(), 1u) << name;
}

TEST(EveryToolKindMeshTests, EachPartThroughTheDispatcherInFloatAndDouble) {
    for (const auto& kind : toolmeshtest::EveryToolKind()) {
        // Revolved kinds: cutting part, non-cutting part, arbor and holder, all closed.
        const auto found = ExpectedParts().find(kind.name);
        const std::string expected = found != ExpectedParts().end() ? found->second : "cccc";
        ASSERT_TRUE(found != ExpectedParts().end() || kind.family == 0) << kind.name;
        for (int bit = 0; bit < 4; ++bit) {
            const int flags = 1 << bit;
            const std::string name = kind.name + ", flags " + std::to_string(flags);
            const Outcome<float> f = MeshOf<float>(*kind.tool, flags);
            const Outcome<double> d = MeshOf<double>(*kind.tool, flags);
            ExpectPart(f, expected[bit], kind.name, name + " (float)");
            ExpectPart(d, expected[bit], kind.name, name + " (double)");
            // Both precisions take the same path: the same error, or the same triangle count.
            EXPECT_EQ(f.error, d.error) << name;
            if (f.error.first == -1 && d.error.first == -1) {
                EXPECT_EQ(f.mesh->GetTriangleCount(), d.mesh->GetTriangleCount()) << name;
            }
        }
    }
}

} // namespace
