/*
 * Writes the engine's cut data as one text block per simulated piece. WriteCut has the engine fill
 * the two slice lists and hands each to WriteSlices, and CheckWritten turns a failed stream into
 * an exception. The stream pointer doubles as the on/off switch: while it is empty, the writing
 * calls return without output.
 */
#include "app/hbEngagementOutput.h"

#include <cmath>
#include <numbers>

#include "foundation/hbException.h"

namespace {

constexpr wchar_t kOpenFailed[] = L"The engagement output file could not be opened: ";
constexpr wchar_t kWriteFailed[] = L"Writing the engagement output file failed: ";

} // namespace

void EngagementOutput::Open(const misc::hbString& filePath) {
    Close();
    // The new stream stays local until it is known to be open, so a failed Open leaves the member
    // empty.
    misc::hbAutoPointer<misc::hbOFStream> opened(
        new misc::hbOFStream(filePath.GetText(), std::ios_base::out | std::ios_base::trunc, 1));
    if (!opened->is_open() || opened->fail())
        throw misc::hbException(0, misc::hbString(kOpenFailed + filePath.GetText()));
    opened->precision(5);
    stream = opened;
    path = filePath;
}

void EngagementOutput::Close() {
    if (!stream)
        return;
    // The member is emptied before the close, so an exception from here still leaves the object
    // closed; path is kept for the message.
    misc::hbAutoPointer<misc::hbOFStream> closing = stream;
    stream = misc::hbAutoPointer<misc::hbOFStream>();
    closing->close();
    if (closing->fail())
        throw misc::hbException(0, misc::hbString(kWriteFailed + path.GetText()));
}

void EngagementOutput::WriteCut(float cut, hbMotraxCalvex& engine) {
    if (!stream)
        return;
    *stream << L"CUT " << cut << L"\n";
    float volume = 0;
    engine.GetCutInfo(volume, hSlices, rSlices);
    const float depth = engine.GetCutDepth();
    *stream << L"VOLUME " << volume << L"\n";
    *stream << L"DEPTH " << depth << L"\n";
    const float width = engine.GetEngagementSliceWidth();
    WriteSlices(width, rSlices, misc::hbString(L"R"));
    WriteSlices(width, hSlices, misc::hbString(L"H"));
    // Flushing pushes buffered text out now, so a write error shows up at this piece and not at a
    // later one.
    stream->flush();
    CheckWritten();
}

void EngagementOutput::WriteSlices(float width, const hbkEngagementSlices& slices, misc::hbString label) {
    if (!stream)
        return;
    const float toDegrees = static_cast<float>(180.0 / std::numbers::pi);
    for (std::size_t k = 0; k < slices.size(); ++k) {
        const hbkEngagementSlice& slice = slices[k];
        // Skipped slices still count in k, so the printed bounds stay true: with width 0.5, slice
        // 3 prints "1.5..2" whether or not slices 0 to 2 were empty.
        if (slice.empty())
            continue;
        const float lower = static_cast<float>(k) * width;
        const float upper = lower + width;
        *stream << label.GetText() << L" " << lower << L".." << upper << L": ";
        for (std::size_t i = 0; i < slice.size(); ++i) {
            if (i > 0)
                *stream << L", ";
            // Radians become degrees here; a start of 1.5708 prints as 90 with the five digits set
            // in Open.
            const float start = slice[i].first * toDegrees;
            const float end = slice[i].second * toDegrees;
            *stream << L"[" << start << L"\u00B0," << end << L"\u00B0]";
        }
        *stream << L"\n";
    }
    CheckWritten();
}

void EngagementOutput::CheckWritten() {
    if (!stream || !stream->fail())
        return;
    // The file is dropped so that the failure is told once, not for every later piece.
    misc::hbAutoPointer<misc::hbOFStream> failed = stream;
    stream = misc::hbAutoPointer<misc::hbOFStream>();
    failed->clear();
    failed->close();
    throw misc::hbException(0, misc::hbString(kWriteFailed + path.GetText()));
}
