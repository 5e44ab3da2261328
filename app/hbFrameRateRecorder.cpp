/*
 * Collects frame durations in two lists, a short sliding window for the displayed average and a
 * full one for the file. Writing first formats all the text in memory, then converts it to
 * UTF-16LE bytes and appends them with a single write. The recorder's lists are only read by this,
 * so a second write appends the same lines again.
 */
#include "app/hbFrameRateRecorder.h"

#include <cstdio>
#include <ios>
#include <locale>
#include <sstream>
#include <string>

#include "foundation/hbException.h"
#include "foundation/hbTextConversion.h"

void FrameRateRecorder::AddFrameTime(double seconds) {
    if (recording)
        allFrameTimes.push_back(seconds);
    recentFrameTimes.push_back(seconds);
    if (recentFrameTimes.size() > kRecentFrames)
        recentFrameTimes.pop_front();
}

double FrameRateRecorder::GetAverageFrameRate() const {
    if (recentFrameTimes.empty())
        return 0;
    double sum = 0;
    for (double time : recentFrameTimes)
        sum += time;
    // Averages the times, not the rates: 0.01 s and 0.03 s have a mean of 0.02 s and give 50,
    // while the mean of the two rates would be about 66.7.
    return 1.0 / (sum / static_cast<double>(recentFrameTimes.size()));
}

void FrameRateRecorder::Clear() {
    allFrameTimes.clear();
    recentFrameTimes.clear();
}

void FrameRateRecorder::WriteToFile(const misc::hbString& path) const { WriteToFile(path, std::locale("")); }

void FrameRateRecorder::WriteToFile(const misc::hbString& path, const std::locale& locale) const {
    std::wostringstream text;
    text.imbue(locale);
    text.setf(std::ios::fixed, std::ios::floatfield);
    text.precision(8);
    // A time of 0.04 s gives 25.00000000 in a locale with a decimal point.
    for (double time : allFrameTimes)
        text << 1.0 / time << L'\n';

    // UTF-16LE code units, each line feed written as CR LF.
    std::u16string units;
    for (char16_t unit : misc::WideToUtf16(text.str())) {
        if (unit == u'\n')
            units.push_back(u'\r');
        units.push_back(unit);
    }
    std::string bytes;
    const auto appendUnit = [&bytes](char16_t unit) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    };

    const std::string name = misc::WideToNarrow(path.GetText());
    std::FILE* file = std::fopen(name.c_str(), "ab");
    const auto fail = [&path](const wchar_t* what) {
        throw misc::hbException(0, misc::hbString(L"The frame-rate file \"" + path.GetText() + L"\" could not be " +
                                                  what + L"."));
    };
    if (!file)
        fail(L"opened for writing");
    // The position after opening for appending need not be the end, so the seek is needed before
    // ftell can tell the file's size.
    bool written = std::fseek(file, 0, SEEK_END) == 0;
    const long size = written ? std::ftell(file) : -1;
    written = written && size >= 0;
    // A failed seek or ftell leaves -1 here, so no mark is added and the write below is skipped.
    if (size == 0)
        appendUnit(0xFEFF);
    for (char16_t unit : units)
        appendUnit(unit);
    written = written && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose stands first so that it runs even after a failed write; its own result matters
    // because buffered bytes may reach the disk only then.
    written = std::fclose(file) == 0 && written;
    if (!written)
        fail(L"written");
}
