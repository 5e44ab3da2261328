// The rotational-profile exports of the File menu (32862, 33014): the engine's profile of the
// turned workpiece as a command script (cadcam::hbCadcamRhinoDump). See doc/exports.md.
#include <ext/stdio_filebuf.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "app/hbCadcamRhinoDump.h"
#include "app/hbDocument.h"
#include "foundation/files/hbFileAccess.h"
#include "foundation/hbThrow.h"

namespace {

constexpr wchar_t kTextFilter[] = L"Text file(*.txt)|*.txt|All Files (*.*)|*";
// The program's marker for "no value" (the engine's default simplification).
constexpr float kNoValue = -3e38f;

[[noreturn]] void ThrowCannotWrite(const misc::hbString& path, int error) {
    const misc::hbException cause(0, misc::hbString(misc::detail::OpenErrorText(error)));
    throw misc::hbException(0, L"Can not use " + path + L" to write the rotational profile.",
                            error ? &cause : nullptr);
}

// Writes the script that write produces into the file at path, replacing it. A file that
// cannot be opened or written raises the error above.
template <class Write>
void WriteScriptFile(const misc::hbString& path, Write&& write) {
    int error = 0;
    std::FILE* file = misc::detail::OpenRegularFile(path.ToNarrow(), "wbe", &error);
    if (!file)
        ThrowCannotWrite(path, error);
    // Closes the file when an error leaves early; the buffer does not close what it did not open.
    struct FileCloser {
        std::FILE* file;
        ~FileCloser() {
            if (file)
                std::fclose(file);
        }
    } closer{file};
    __gnu_cxx::stdio_filebuf<char> buffer(file, std::ios::out | std::ios::binary);
    std::ostream stream(&buffer);
    write(stream);
    const bool written = static_cast<bool>(stream.flush()) && buffer.close() != nullptr;
    closer.file = nullptr;
    // The close reports a delayed write error.
    if (std::fclose(file) != 0 || !written)
        ThrowCannotWrite(path, 0);
}

} // namespace

void CCalvexApplicationSampleDoc::WriteProfilePolyline(const cadcam::hb2dPolyLine<float>& polyline,
                                                       std::ostream& stream) {
    cadcam::hbCadcamRhinoDump<float>::WritePolylineBlocks(polyline, stream);
}

void CCalvexApplicationSampleDoc::OnSaveRotationalProfile() {
    hbMotraxCalvex* engine = GetEngine();
    if (!engine)
        return;
    m_frame.SetStatusText(misc::hbString(L"Save rotational profile"));
    const misc::hbString path = ChooseExportFile(L"*.txt", kTextFilter);
    if (path.GetText().empty())
        return;
    RunReportingAllErrors([&] {
        const auto profile = engine->GetRotationalProfile(kNoValue);
        if (!profile)
            misc::ThrowNullPointerAccess();
        WriteScriptFile(path, [&](std::ostream& stream) {
            for (const cadcam::hb2dPolyLine<float>& polyline : *profile)
                WriteProfilePolyline(polyline, stream);
        });
    });
}

void CCalvexApplicationSampleDoc::OnSaveInterpolatedRotationalProfile() {
    hbMotraxCalvex* engine = GetEngine();
    if (!engine)
        return;
    m_frame.SetStatusText(misc::hbString(L"Save rotational profile"));
    const misc::hbString path = ChooseExportFile(L"*.txt", kTextFilter);
    if (path.GetText().empty())
        return;
    RunReportingAllErrors([&] {
        hbkPoint3f lower;
        hbkPoint3f upper;
        engine->GetStockBoundingBox(lower, upper);
        // The fit's tolerance: a thousandth of the stock's largest extent.
        const float extent = std::max({std::fabs(upper.x - lower.x), std::fabs(upper.y - lower.y),
                                       std::fabs(upper.z - lower.z)});
        const auto profile = engine->GetInterpolatedRotationalProfile(extent / 1000.0f);
        if (!profile)
            misc::ThrowNullPointerAccess();
        WriteScriptFile(path, [&](std::ostream& stream) {
            for (const cadcam::hb2dContour<float>& contour : *profile)
                cadcam::hbCadcamRhinoDump<float>::WriteContour(contour, stream);
        });
    });
}
