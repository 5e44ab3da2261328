#pragma once
// FrameRateRecorder: the durations of the drawn frames of the 3D view, in seconds.
//
// AddFrameTime keeps the last 10 times (for the average rate of the view's statistics) and,
// while recording is on, every time in recording order (for the frame-rate file written when a
// run stops). GetAverageFrameRate is 1 / the mean of the recent times, 0 without any.
//
// The frame-rate file (WriteToFile): UTF-16LE, one line per recorded time t: 1/t in fixed
// notation with 8 digits after the decimal separator, then CR LF. Numbers follow the user's
// locale (the one std::locale("") names: its decimal separator and digit grouping), so the same
// data may be written with a comma. The file is opened for appending; the byte-order mark
// FF FE is written only when the file is new or empty. A time of 0 gives the locale's text for
// infinity ("inf"). A file that cannot be opened or written raises hbmiscException 2018 naming
// the path; the recorded times stay.
//
// All calls come from the GUI thread; there is no lock.
#include <deque>
#include <locale>
#include <vector>

#include "foundation/hbString.h"

class FrameRateRecorder {
public:
    void AddFrameTime(double seconds);
    double GetAverageFrameRate() const;
    // Empties both lists; recording stays as it was.
    void Clear();
    // Appends the lines of allFrameTimes to the file at path (not emptying the list), numbers in
    // the user's locale; the second form takes the locale to use.
    void WriteToFile(const misc::hbString& path) const;
    void WriteToFile(const misc::hbString& path, const std::locale& locale) const;

    std::vector<double> allFrameTimes;
    std::deque<double> recentFrameTimes;
    bool recording = false;

    static constexpr std::size_t kRecentFrames = 10;
};
