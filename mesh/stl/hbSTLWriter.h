#pragma once
// Writing float meshes as STL files, in the forms the reader reads.
//
// Binary (WriteBinarySTL): the 80-byte header "STL File" followed by 72 blanks, then
// WriteBinarySTLTriangles: the triangle count (unsigned 32-bit), and per triangle its stored
// normal, its corners 0, 1 and 2 (x, y, z each; 32-bit floats, little-endian) and the attribute
// word 0: 84 + 50 * count bytes in all.
//
// ASCII (WriteASCIISTL): 8-bit text, every line ended by CR LF: "solid ascii"; per triangle
// "  facet normal nx ny nz", "    outer loop", three lines "      vertex x y z", "    endloop",
// "  endfacet"; last "endsolid". Numbers in general notation with six significant digits
// (exponent form below 1e-4 and from 1e6 on, trailing zeros dropped, e.g. 12.5, 1e-06), with a
// '.' whatever the process locale.
//
// WriteSTLFile (file, mesh, binary, keepHeader) writes a file in either form, replacing any file
// at the path. In the binary form with keepHeader and an existing file, the file's first 80
// bytes become the header (a file shorter than 80 bytes gives its bytes followed by blanks; an
// empty one raises hbmiscException 10012 "Unexpected end of input stream!" and nothing is
// written), except that bytes starting with "solid" (an ASCII file's, or a binary header that
// reads like one) give the default header: many readers take a binary file whose header starts
// so for ASCII. A path that cannot be opened for writing, or a write that fails (a full disk),
// raises misc::hbException code 0 "Can not use " + path + " to write an STL file."; a folder,
// a named pipe or a device at the path is refused so (with the reason in the history) before
// anything is read from or written to it.
//
// All writers raise misc::hbIdxRangeException for a triangle whose vertex index lies past the
// points; the stream then holds what was written before it.
#include <ostream>

#include "foundation/files/hbFileName.h"
#include "mesh/hbContainerMesh.h"

namespace cadcam {

void WriteSTLFile(const misc::hbFileName& file, const hbContainerMesh<float>& mesh, bool binary, bool keepHeader);
void WriteBinarySTL(std::ostream& stream, const hbContainerMesh<float>& mesh);
void WriteBinarySTLTriangles(std::ostream& stream, const hbContainerMesh<float>& mesh);
void WriteASCIISTL(std::ostream& stream, const hbContainerMesh<float>& mesh);

} // namespace cadcam
