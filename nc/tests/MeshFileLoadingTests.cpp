// Mesh files named by statements: a new mesh in millimetres per read, normals from the corners,
// welding as asked, and the reader's errors passed on with the pointer holding the new mesh.
#include <gtest/gtest.h>

#include <string>

#include "mesh/stl/hbSTLParserException.h"
#include "nc/hbNCFileInterpreter.h"
#include "nc/tests/InterpreterTestSupport.h"

using CalvexUtil::hbNCFileInterpreter;

namespace {

// Two triangles sharing an edge; the stored normals point the wrong way on purpose.
const std::string twoTriangles =
    "solid square\n"
    "facet normal 0 0 -1\n outer loop\n  vertex 0 0 0\n  vertex 1 0 0\n  vertex 1 1 0\n endloop\nendfacet\n"
    "facet normal 0 0 -1\n outer loop\n  vertex 0 0 0\n  vertex 1 1 0\n  vertex 0 1 0\n endloop\nendfacet\n"
    "endsolid square\n";

// A template so that float and double meshes share the checks. Two triangles have 6 corners;
// unwelded they stay 6 points, while welding merges the two on the shared edge and leaves 4.
template <typename Pointer>
void ExpectSquare(const Pointer& mesh, std::size_t points) {
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->GetUnitSystem(), measures::metric);
    EXPECT_EQ(mesh->GetTriangleCount(), 2u);
    EXPECT_EQ(mesh->GetPoints().size(), points);
    // The corners run counterclockwise seen from above, so computed normals point to +z, whereas
    // the file stores -z.
    for (const auto& triangle : mesh->GetTriangles())
        EXPECT_GT(triangle.normal.z, 0.99) << "normals are recomputed from the corners";
}

TEST(MeshFileLoading, FloatAndDoubleMeshesWeldedOrNot) {
    const std::string folder = nctest::MakeTempFolder();
    const misc::hbString path(nctest::WriteFile(folder, "square.stl", twoTriangles));

    CalvexUtil::hbNCMeshPointer floatMesh;
    hbNCFileInterpreter::LoadMeshFromFile(floatMesh, path, false);
    ExpectSquare(floatMesh, 6);
    // Loads into the pointer already in use. Two triangles afterwards, not four, show that the old
    // content is replaced and not added to.
    hbNCFileInterpreter::LoadMeshFromFile(floatMesh, path, true);
    ExpectSquare(floatMesh, 4);

    misc::hbAutoPointer<cadcam::hbTMesh<double>> doubleMesh;
    hbNCFileInterpreter::ReadSTLFileToMesh(doubleMesh, path, false);
    ExpectSquare(doubleMesh, 6);
}

// The pointer receives its new mesh before the file is read, so after an error it holds an empty
// mesh and not the previous one.
TEST(MeshFileLoading, AFailedReadLeavesTheNewEmptyMesh) {
    const std::string folder = nctest::MakeTempFolder();
    CalvexUtil::hbNCMeshPointer mesh;
    hbNCFileInterpreter::LoadMeshFromFile(mesh, misc::hbString(nctest::WriteFile(folder, "a.stl", twoTriangles)),
                                          false);
    // A second owner keeps the first mesh alive. Its address then cannot be reused, which makes
    // the comparison of addresses below meaningful.
    const CalvexUtil::hbNCMeshPointer earlier = mesh;

    struct Case {
        const char* name;
        std::string file;  // empty: no such file
        int32_t code;
    };
    const Case cases[] = {
        {"missing file", "", cadcam::hbSTLFileNotFoundCode},
        {"truncated facet", "solid x\nfacet normal 0 0 1\n outer loop\n  vertex 0 0 0\n", cadcam::hbSTLUnexpectedEndCode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty text selects a path that does not exist; otherwise the text is written to a
        // file first.
        const std::wstring path = c.file.empty() ? L"/nonexistent/folder/none.stl"
                                                 : nctest::WriteFile(folder, "bad.stl", c.file);
        try {
            hbNCFileInterpreter::LoadMeshFromFile(mesh, misc::hbString(path), false);
            ADD_FAILURE() << "no error raised";
        } catch (const cadcam::hbSTLParserException& e) {
            EXPECT_EQ(e.GetCode(), c.code);
        }
        ASSERT_TRUE(mesh);
        EXPECT_NE(mesh.get(), earlier.get());
        // The truncated file ends after one corner, so no triangle is complete.
        EXPECT_EQ(mesh->GetTriangleCount(), 0u);
        EXPECT_EQ(earlier->GetTriangleCount(), 2u) << "a mesh held elsewhere is not touched";
    }
}

} // namespace
