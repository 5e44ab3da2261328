#pragma once
// EngagementOutput: the engagement output file of a process definition and the two slice
// lists the engine fills for every piece of a move.
//
// The file is UTF-16LE with a byte-order mark and CR LF line ends; numbers have 5 significant
// digits in the default notation with the "C" conventions. One block per piece:
//
//   CUT <cut number>
//   VOLUME <removed volume, mm^3>
//   DEPTH <depth of cut, mm>
//   R <k*w>..<k*w+w>: [<start>°,<end>°], [<start>°,<end>°]   one line per non-empty slice
//   H ...                                                     of the R list, then of the H list
//
// Slice k covers k*w to k*w + w, w being the engine's slice width; bounds are computed in
// single precision (float(k) * w, then + w), angles are the engine's radians times the float
// 180/pi, in single precision.
//
// Every initialisation of the engine closes the previous file (a job without engagement
// output writes nothing, and never appends to the file of an earlier job); a job with it opens
// (creates or truncates) its file. The first failing write is raised as an error and closes
// the file, so that one failure is reported once and not for every later piece.
#include "engine/api/hbMotraxCalvex.h"
#include "engine/api/hbkEngagementSlices.h"
#include "foundation/hbAutoPointer.h"
#include "foundation/hbString.h"
#include "foundation/streams/hbOFStream.h"

struct EngagementOutput {
    hbkEngagementSlices hSlices;  // written with the label "H"
    hbkEngagementSlices rSlices;  // written with the label "R"
    misc::hbAutoPointer<misc::hbOFStream> stream;  // empty while no file is open
    misc::hbString path;                            // the open file's path

    // Creates or truncates the file; one that cannot be opened raises misc::hbException
    // naming it, leaving no stream.
    void Open(const misc::hbString& filePath);
    // Closes the open file (nothing when none is open); a close that fails raises
    // misc::hbException naming the file, the stream is gone either way.
    void Close();
    // One block for the piece just simulated (GetCutInfo, GetCutDepth,
    // GetEngagementSliceWidth, in this order); nothing while no file is open. Errors of the
    // engine propagate; a failed write raises misc::hbException and closes the file.
    void WriteCut(float cut, hbMotraxCalvex& engine);
    // The lines of one slice list.
    void WriteSlices(float width, const hbkEngagementSlices& slices, misc::hbString label);

private:
    void CheckWritten();
};
