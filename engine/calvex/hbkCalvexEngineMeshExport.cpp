// SaveStockMeshSTL: the workpiece's closed surface as one triangle mesh (mm), written as a
// binary STL file when a path is given.
//
// The mesh is taken after every buffered move, closed and facing outwards (hbkSurfaceExport.h:
// the groups' shared vertices made one point), and lies within the tolerance of the full
// extraction (every cell's triangles). The curved simplification holds its bound at its samples
// (the extraction's vertices and triangle centres) and up to kCurvedBetweenSamples times that bound
// between them, so it is handed the tolerance divided by that factor:
//  - a tolerance of at least the drawn surface's reach (kCurvedBound pitches times the factor)
//    gives the surface the engine draws (hbkStockSurface): flat regions merged into few
//    triangles, curved regions simplified within that bound;
//  - a smaller one extracts the surface anew with the curved regions simplified within the
//    tolerance / kCurvedBetweenSamples (ExportStockSurface); 0 keeps every curved triangle.
// Hidden chunks and section planes are display settings and do not change what is exported.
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
#include "engine/hbkSurfaceMerge.h"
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
    hbkMeshPointer mesh;
    // compared in float, as the tolerance comes: a quarter pitch handed over as a float is the drawn surface
    if (tolerance >= static_cast<float>(kCurvedBetweenSamples * kCurvedBound * m_workpiece->Core().Pitch())) {
        mesh = hbkMeshPointer(new cadcam::hbTMesh<float>(ExportSurfaceMesh(m_workpiece->Surface())));
    } else {
        m_workpiece->Flush();
        mesh = hbkMeshPointer(new cadcam::hbTMesh<float>(ExportStockSurface(m_workpiece->Core(), tolerance / kCurvedBetweenSamples)));
    }
    if (!path.IsEmpty())
        WriteBinarySTLReplacing(path, *mesh, operation);
    return mesh;
}

} // namespace calvex
