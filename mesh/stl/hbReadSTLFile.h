#pragma once
// cadcam::ReadSTLFile: reads an STL file, ASCII or binary, into a triangle mesh (T = float or
// double). Coordinates are taken as they stand, in the mesh's units.
//
// The form is decided by IsBinarySTLFile (hbSTLFormatProbe.h); the file is read through the
// read-ahead reader (1 MiB in pages of 128 KiB) by ParseSTLStream (binary) or ParseASTLStream
// (ASCII).
//  - keepNormals: a triangle keeps the normal stored in the file unless it is zero; otherwise
//    every normal is computed from the corners (hbSTLTranslator.h).
//  - unused: ignored.
//  - weld: coincident corners (closer than the mesh tolerance on every axis) become one point
//    (hbSTLPointWeld.h); otherwise each triangle has three points of its own.
// After a successful read of a non-empty file the mesh holds exactly the file's triangles
// (degenerate ones dropped), shared with nobody. The colour record: filled from a binary header
// (hbSTLColorInfo.h); an ASCII read only sets hasColor to false.
//
// Errors: a path that does not exist or is a folder raises hbSTLParserException 2255 "File not
// found !"; a named pipe, a device or a socket 3508 "Error opening input file!" with the path
// and "Not a regular file (a named pipe, a device or a socket)" in its history, without being
// opened; an empty file returns at once, mesh and colour untouched; the parsers' errors
// otherwise. On every error the mesh keeps its earlier contents (a binary read may have filled
// the colour record already). The second form takes the path as text and drops the colour.
#include "foundation/files/hbFileName.h"
#include "foundation/hbString.h"
#include "mesh/hbContainerMesh.h"
#include "mesh/stl/hbSTLColorInfo.h"

namespace cadcam {

inline constexpr uint32_t hbSTLReadBufferSize = 1048576;
inline constexpr uint32_t hbSTLReadPageSize = 131072;

template <hbCoordinate T>
void ReadSTLFile(const misc::hbFileName& file, hbContainerMesh<T>& mesh, hbSTLColorInfo& colorInfo, bool keepNormals,
                 bool unused, bool weld);

template <hbCoordinate T>
void ReadSTLFile(const misc::hbString& path, hbContainerMesh<T>& mesh, bool keepNormals, bool unused, bool weld);

extern template void ReadSTLFile<float>(const misc::hbFileName&, hbContainerMesh<float>&, hbSTLColorInfo&, bool, bool,
                                        bool);
extern template void ReadSTLFile<double>(const misc::hbFileName&, hbContainerMesh<double>&, hbSTLColorInfo&, bool,
                                         bool, bool);
extern template void ReadSTLFile<float>(const misc::hbString&, hbContainerMesh<float>&, bool, bool, bool);
extern template void ReadSTLFile<double>(const misc::hbString&, hbContainerMesh<double>&, bool, bool, bool);

} // namespace cadcam
