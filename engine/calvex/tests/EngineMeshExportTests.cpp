// SaveStockMeshSTL through the library: the workpiece's surface as a closed, outward mesh whose
// volume is the stock's, written as binary STL holding exactly the returned triangles, with
// fewer triangles the larger the tolerance up to the drawn surface's bound; refused arguments
// and paths.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "CalvexLibrary.h"
#include "EngineTools.h"
#include "SampleJob.h"
#include "platform/tests/TestFolder.h"

namespace calvex_test {
namespace {

using testsupport::ReadFile;
using testsupport::TestFolder;
using testsupport::WriteFile;

// The enclosed volume of a mesh (positive when it faces outwards); a failure when an edge is
// not used exactly once each way (an open or inconsistently oriented mesh).
double ClosedMeshVolume(const cadcam::hbTMesh<float>& mesh, const std::string& name) {
    const auto& points = mesh.GetPoints();
    std::map<std::pair<uint32_t, uint32_t>, int> directed;
    double volume = 0;
    for (const auto& triangle : mesh.GetTriangles()) {
        const uint32_t* v = triangle.vertexIndices;
        for (int c = 0; c < 3; ++c)
            ++directed[{v[c], v[(c + 1) % 3]}];
        const auto& a = points[v[0]];
        const auto& b = points[v[1]];
        const auto& c = points[v[2]];
        volume += (double(a.x) * (double(b.y) * c.z - double(b.z) * c.y) -
                   double(a.y) * (double(b.x) * c.z - double(b.z) * c.x) +
                   double(a.z) * (double(b.x) * c.y - double(b.y) * c.x)) /
                  6;
    }
    int bad = 0;
    for (const auto& [edge, count] : directed) {
        const auto reverse = directed.find({edge.second, edge.first});
        bad += count != 1 || reverse == directed.end() || reverse->second != 1;
    }
    EXPECT_EQ(bad, 0) << name << ": edges not used once each way";
    return volume;
}

template <class T>
T ValueAt(const std::string& bytes, std::size_t offset) {
    T value{};
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

class MeshExportTest : public CalvexEngineTest {
protected:
    TestFolder folder;

    // The file holds the header "STL File" and blanks, the count and each triangle of mesh
    // (its normal and corners).
    void ExpectFileHoldsTheMesh(const std::string& path, const cadcam::hbTMesh<float>& mesh) {
        const std::string bytes = ReadFile(path);
        const auto& triangles = mesh.GetTriangles();
        ASSERT_EQ(bytes.size(), 84 + 50 * triangles.size());
        EXPECT_EQ(bytes.substr(0, 80), "STL File" + std::string(72, ' '));
        EXPECT_EQ(ValueAt<uint32_t>(bytes, 80), triangles.size());
        int differing = 0;
        for (std::size_t t = 0; t < triangles.size(); ++t) {
            const std::size_t at = 84 + 50 * t;
            const auto& n = triangles[t].normal;
            differing += ValueAt<float>(bytes, at) != n.x || ValueAt<float>(bytes, at + 4) != n.y ||
                         ValueAt<float>(bytes, at + 8) != n.z;
            for (int c = 0; c < 3; ++c) {
                const auto& p = mesh.GetPoints()[triangles[t].vertexIndices[c]];
                const std::size_t corner = at + 12 + 12 * static_cast<std::size_t>(c);
                differing += ValueAt<float>(bytes, corner) != p.x || ValueAt<float>(bytes, corner + 4) != p.y ||
                             ValueAt<float>(bytes, corner + 8) != p.z;
            }
        }
        EXPECT_EQ(differing, 0) << path;
    }

    void ExpectClosedWithTheStocksVolume(const cadcam::hbTMesh<float>& mesh, const std::string& name) {
        ASSERT_FALSE(mesh.GetTriangles().empty()) << name;
        const double volume = ClosedMeshVolume(mesh, name);
        const double stock = engine.GetCurrentVolume();
        EXPECT_GT(volume, 0) << name << ": outward";
        EXPECT_NEAR(volume, stock, 1e-3 * stock) << name;
        // the normals face out of the material: their sum weighted by area is nothing for a closed
        // mesh, and each one agrees with its triangle's winding
        int against = 0;
        for (const auto& triangle : mesh.GetTriangles()) {
            const auto& a = mesh.GetPoints()[triangle.vertexIndices[0]];
            const auto& b = mesh.GetPoints()[triangle.vertexIndices[1]];
            const auto& c = mesh.GetPoints()[triangle.vertexIndices[2]];
            const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
            const double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
            const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
            against += nx * triangle.normal.x + ny * triangle.normal.y + nz * triangle.normal.z <= 0;
        }
        EXPECT_EQ(against, 0) << name << ": normals against the winding";
    }
};

TEST_F(MeshExportTest, TheSampleJobsStockIsExportedClosedWithItsVolumeAndWrittenAsBinarySTL) {
    const std::vector<SampleJob::Move> moves = SampleJob::Moves();
    SampleJob::SetUp(engine);
    RecordingIndexedRenderer renderer;
    std::vector<hbkCrashRecord> crashes;
    SampleJob::Play(engine, moves, 0, moves.size(), crashes, renderer);

    const std::string path = folder / "part.stl";
    WriteFile(path, "an older export");
    const hbkMeshPointer written = engine.SaveStockMeshSTL(misc::hbString(path), 0.0f);
    ASSERT_TRUE(written.get());
    ExpectClosedWithTheStocksVolume(*written, "the sample job");
    ExpectFileHoldsTheMesh(path, *written);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1) << "no partial file";

    // without a path the same mesh, and no file
    const hbkMeshPointer returned = engine.SaveStockMeshSTL(misc::hbString(), 0.0f);
    ASSERT_TRUE(returned.get());
    EXPECT_EQ(returned->GetPoints(), written->GetPoints());
    EXPECT_EQ(returned->GetTriangles().size(), written->GetTriangles().size());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);

    // Tolerances below the drawn surface's reach (a quarter pitch: 0.0625 mm at the job's
    // 0.25 mm) simplify its curved regions less: more triangles the tighter, each mesh closed
    // with the stock's volume; from the reach on the mesh is the drawn surface, whatever the
    // tolerance. The drawn surface's own bound of 0.2 pitch lies below that reach.
    struct Case {
        float tolerance;
        const char* name;
    };
    const Case cases[] = {{0.0f, "0"},          {0.01f, "0.01 mm"},    {0.03f, "0.03 mm"},
                          {0.05f, "0.2 pitch"}, {0.0625f, "the reach"}, {2.0f, "2 mm"}};
    std::vector<std::size_t> triangles;
    for (const Case& c : cases) {
        const hbkMeshPointer mesh = engine.SaveStockMeshSTL(misc::hbString(), c.tolerance);
        ExpectClosedWithTheStocksVolume(*mesh, c.name);
        triangles.push_back(mesh->GetTriangles().size());
    }
    EXPECT_GT(triangles[0], triangles[1]);
    EXPECT_GT(triangles[1], triangles[2]);
    EXPECT_GT(triangles[2], triangles[3]);
    EXPECT_GT(triangles[3], triangles[4]);
    EXPECT_EQ(triangles[4], triangles[5]);
}

TEST_F(MeshExportTest, AGroovedCylinderIsExportedClosedWithItsVolume) {
    // a cylinder of radius 12 along x, a ball groove around it and a flat cut across its end
    engine.SetPrecision(0.2f);
    engine.SetCylinderStock(40, 12, {0, 0, 0}, {1, 0, 0}, {}, {});
    engine.SetMoveTool({{BallTool(2, 20), 3}});
    engine.SimulateLinearMove(At(10, -14, 11), At(10, 14, 9));
    engine.SimulateArcMove(At(20, 0, 11), At(20, 0, -11), {20, 0, 0}, {1, 0, 0});
    engine.SetMoveTool({{FlatTool(5, 30), 3}});
    engine.SimulateLinearMove(At(38, -20, 4), At(38, 20, 4));
    ExpectClosedWithTheStocksVolume(*engine.SaveStockMeshSTL(misc::hbString(folder / "cylinder.stl"), 0.01f),
                                    "the grooved cylinder");
}

TEST_F(MeshExportTest, RefusedArgumentsAndPathsRaiseAndLeaveTheFileAsItWas) {
    const Error noStock = ErrorOf([&] { engine.SaveStockMeshSTL(misc::hbString(folder / "none.stl"), 0); });
    EXPECT_EQ(noStock.code, 20006);
    EXPECT_NE(noStock.message.find(L"no stock"), std::wstring::npos);

    engine.SetPrecision(0.5f);
    engine.SetBoxStock({0, 0, 0}, {10, 8, 6}, {}, {});
    const std::string kept = folder / "kept.stl";
    WriteFile(kept, "the previous export");
    std::filesystem::create_directory(folder / "a folder");
    const struct {
        std::string name;
        std::string path;
        float tolerance;
        int32_t code;
        std::wstring says;
    } cases[] = {
        {"a negative tolerance", kept, -0.1f, 20002, L"the tolerance -0.1"},
        {"no tolerance", kept, std::nanf(""), 20002, L"the tolerance"},
        {"an infinite tolerance", kept, INFINITY, 20002, L"the tolerance"},
        {"a missing folder", folder / "missing/part.stl", 0, 20006, L"missing/part.stl"},
        {"a folder", folder / "a folder", 0, 20006, L"a folder"},
    };
    for (const auto& c : cases) {
        const Error error = ErrorOf([&] { engine.SaveStockMeshSTL(misc::hbString(c.path), c.tolerance); });
        EXPECT_EQ(error.code, c.code) << c.name;
        EXPECT_NE(error.message.find(L"hbMotraxCalvex::SaveStockMeshSTL"), std::wstring::npos) << c.name;
        EXPECT_NE(error.message.find(c.says), std::wstring::npos) << c.name;
    }
    EXPECT_EQ(ReadFile(kept), "the previous export");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "a folder"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2) << "no partial file";
}

} // namespace
} // namespace calvex_test
