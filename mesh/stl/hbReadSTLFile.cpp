/*
 * Checks the path, picks the binary or ASCII parser and runs it on one stream. The checks go from
 * cheap to costly: file kind, size, then opening and probing the content. Failures leave as
 * exceptions, so a normal return means either a finished read or an empty file.
 */
#include "mesh/stl/hbReadSTLFile.h"

#include "foundation/files/hbFileAccess.h"
#include "foundation/files/hbFileSystem.h"
#include "foundation/hbBufferedBinaryIFStream.h"
#include "mesh/stl/hbParseASTLStream.h"
#include "mesh/stl/hbParseSTLStream.h"
#include "mesh/stl/hbSTLFormatProbe.h"
#include "mesh/stl/hbSTLParserException.h"

namespace cadcam {
namespace {

using Stream = misc::hbBufferedBinaryIFStream;

// Runs the parser instance of the two flags; the parser does its whole work in its constructor.
template <template <class, class, bool, bool> class Parser, hbCoordinate T, class... Arguments>
void RunParser(bool keepNormals, bool weld, Arguments&... arguments) {
    using Translator = hbTSTLTranslator<T>;
    // The flags are template arguments, so the run-time values must select one of four instances.
    // Each named object lives for its own statement only; the mesh is filled by the time it is
    // destroyed.
    if (keepNormals) {
        if (weld)
            Parser<Translator, Stream, true, true> parse(arguments...);
        else
            Parser<Translator, Stream, true, false> parse(arguments...);
    } else {
        if (weld)
            Parser<Translator, Stream, false, true> parse(arguments...);
        else
            Parser<Translator, Stream, false, false> parse(arguments...);
    }
}

} // namespace

template <hbCoordinate T>
void ReadSTLFile(const misc::hbFileName& file, hbContainerMesh<T>& mesh, hbSTLColorInfo& colorInfo, bool keepNormals,
                 bool /*unused*/, bool weld) {
    const misc::hbString path = file.GetFullPath();
    // A named pipe or a device has no size of its own (0): taken for an empty file, it would
    // load as a mesh without triangles and report success.
    const std::string narrowPath = path.ToNarrow();
    // Zero means a regular file; kNotARegularFile gets its own error, and any other value is
    // reported below as not found.
    const int kind = misc::detail::RegularFileKind(narrowPath);
    if (kind == misc::detail::kNotARegularFile)
        ThrowSTLError(hbSTLOpenErrorCode, "'" + narrowPath + "': " + misc::detail::OpenErrorText(kind));
    const int64_t size = misc::GetFileSize(path);
    if (kind != 0 || size == -1)
        throw hbSTLParserException(hbSTLFileNotFoundCode);
    // Not an error: the caller gets no exception and finds the mesh's earlier contents.
    if (size == 0)
        return;
    Stream stream(path.GetText(), hbSTLReadBufferSize, hbSTLReadPageSize);
    // The probe is given the file name, not the stream, so the stream is still at its start, where
    // the binary parser expects the header.
    if (IsBinarySTLFile(file)) {
        RunParser<ParseSTLStream, T>(keepNormals, weld, stream, mesh, colorInfo);
    } else {
        RunParser<ParseASTLStream, T>(keepNormals, weld, stream, mesh);
        // Reached only when the ASCII parser did not throw; the record's other fields keep their
        // old values.
        colorInfo.hasColor = false;
    }
}

template <hbCoordinate T>
void ReadSTLFile(const misc::hbString& path, hbContainerMesh<T>& mesh, bool keepNormals, bool unused, bool weld) {
    hbSTLColorInfo colorInfo;
    ReadSTLFile(misc::hbFileName(path), mesh, colorInfo, keepNormals, unused, weld);
}

// The templates are defined in this source file, so these instances, declared extern in the
// header, are what callers link to; another coordinate type would need its own lines.
template void ReadSTLFile<float>(const misc::hbFileName&, hbContainerMesh<float>&, hbSTLColorInfo&, bool, bool, bool);
template void ReadSTLFile<double>(const misc::hbFileName&, hbContainerMesh<double>&, hbSTLColorInfo&, bool, bool,
                                  bool);
template void ReadSTLFile<float>(const misc::hbString&, hbContainerMesh<float>&, bool, bool, bool);
template void ReadSTLFile<double>(const misc::hbString&, hbContainerMesh<double>&, bool, bool, bool);

} // namespace cadcam
