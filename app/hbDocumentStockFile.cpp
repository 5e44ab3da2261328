// CCalvexApplicationSampleDoc::CombineOrSubtractStockFile: the stock change of a move of type 7
// (the STL file is united with the stock) or 8 (it is subtracted). Stock files are always taken
// from the given folder (the job's): only the name and extension of the move's file name are
// used, whatever folder it names with '/' or '\', so a name like "../x.stl" cannot reach
// outside. The mesh is read as the STL stock is (metric floats, the file's normals, welded)
// and handed over; the document keeps no share. A missing file raises the STL reader's 2255.
#include "app/hbDocument.h"
#include "foundation/files/hbFileName.h"
#include "mesh/hbTMesh.h"
#include "mesh/stl/hbReadSTLFile.h"

void CCalvexApplicationSampleDoc::CombineOrSubtractStockFile(hbMotraxCalvex& engine,
                                                             const CalvexUtil::hbNCMoveRecord& move,
                                                             const misc::hbString& folder) {
    misc::hbFileName file(move.fileName);
    file.SetDirectory(folder);
    hbkMeshPointer mesh(new cadcam::hbTMesh<float>(measures::metric));
    cadcam::hbSTLColorInfo colorInfo;
    cadcam::ReadSTLFile<float>(file, *mesh, colorInfo, true, false, true);
    if (move.type == CalvexUtil::hbNCMoveRecordType::StockCombine)
        engine.CombineWithMesh(mesh, 0);
    else
        engine.SubtractMesh(mesh, 0);
}
