// SaveStockMeshSTL: the workpiece's closed surface as one triangle mesh (mm), written as a
// binary STL file when a path is given.
//
// The mesh is the surface the engine draws (hbkStockSurface): every group after every buffered
// move, the groups' shared vertices made one point (hbkSurfaceExport.h), so that it is closed
// and faces outwards. Its flat regions are merged into few triangles; they lie within
// kFlatTolerance pitches (a ten-thousandth of a millimetre at 0.1 mm) of the triangles they
// replace, and the curved regions are the extraction's own triangles, so the mesh lies within
// every tolerance of 0 or more of the full extraction. Hidden chunks and section planes are
// display settings and do not change what is exported.
//
// The file is written beside its path as "<path>.part-<process id>" and renamed when it is
// whole: a failed export leaves the file that was there.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

#include "engine/calvex/hbkCalvexEngine.h"
#include "engine/calvex/hbkCalvexErrors.h"
#include "engine/calvex/hbkCalvexMessages.h"
#include "engine/hbkNumberText.h"
#include "engine/hbkSurfaceExport.h"
#include "foundation/files/hbFileName.h"
#include "mesh/stl/hbSTLWriter.h"

namespace calvex {

namespace {

void WriteBinarySTLReplacing(const misc::hbString& path, const cadcam::hbTMesh<float>& mesh, const char* operation) {
    const std::string target = path.ToNarrow();
    const std::string part = target + ".part-" + std::to_string(::getpid());
    try {
        cadcam::WriteSTLFile(misc::hbFileName(misc::hbString(part)), mesh, true, false);
    } catch (const misc::hbException& error) {
        std::remove(part.c_str());
        ThrowCalvexError(kErrorFileAccess, std::string(operation) + ": cannot write \"" + target + "\": " +
                                               error.GetMessage().ToNarrow());
    }
    if (std::rename(part.c_str(), target.c_str()) != 0) {
        const int error = errno;
        std::remove(part.c_str());
        ThrowCalvexError(kErrorFileAccess, std::string(operation) + ": replacing \"" + target +
                                               "\" failed: " + std::strerror(error));
    }
}

} // namespace

hbkMeshPointer hbkCalvexEngine::SaveStockMeshSTL(const misc::hbString& path, float tolerance) {
    const char* operation = "hbMotraxCalvex::SaveStockMeshSTL";
    CheckValue(std::isfinite(tolerance) && tolerance >= 0, operation,
               "the tolerance " + NumberText(tolerance) + " is not a number of 0 or more");
    if (!m_workpiece)
        ThrowCalvexError(kErrorFileAccess, std::string(operation) + ": the engine holds no stock to export");
    hbkMeshPointer mesh(new cadcam::hbTMesh<float>(ExportSurfaceMesh(m_workpiece->Surface())));
    if (!path.IsEmpty())
        WriteBinarySTLReplacing(path, *mesh, operation);
    return mesh;
}

} // namespace calvex
