// FrameRateRecorder: the average over the last ten frames and the frame-rate file (UTF-16LE,
// one byte-order mark, appended, the locale's decimal separator and grouping).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <locale>
#include <string>

#include "app/hbFrameRateRecorder.h"
#include "app/tests/support/hbScriptedHosts.h"
#include "foundation/hbException.h"

namespace {

// A locale with the decimal comma and the dot grouping thousands in threes.
class CommaNumbers : public std::numpunct<wchar_t> {
protected:
    wchar_t do_decimal_point() const override { return L','; }
    wchar_t do_thousands_sep() const override { return L'.'; }
    // The single character holds the value 3, and the last group size repeats, so 2000 is printed
    // as 2.000 and longer numbers keep a dot at every third digit.
    std::string do_grouping() const override { return "\3"; }
};

// Binary mode keeps the mark and each \r\n as they lie on disk. A file that cannot be opened reads
// as an empty string, so a missing file shows up as a failed comparison.
std::string ReadBytes(const std::wstring& path) {
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    // The extra parentheses around the first iterator keep the expression from being parsed as a
    // function declaration.
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// UTF-16LE bytes of ASCII text.
std::string Utf16(const std::string& text) {
    // Holds for ASCII only, where the high byte of each code unit is zero: "4" becomes the bytes
    // 34 00 in hexadecimal.
    std::string bytes;
    for (char c : text) {
        bytes.push_back(c);
        bytes.push_back('\0');
    }
    return bytes;
}

TEST(FrameRateRecorder, AveragesTheLastTenFrames) {
    FrameRateRecorder recorder;
    // With no frame time there is nothing to divide by, and the average is reported as 0.
    EXPECT_EQ(recorder.GetAverageFrameRate(), 0);
    for (int i = 0; i < 11; ++i)
        recorder.AddFrameTime(0.1);
    // The window now holds nine times of 0.1 and one of 0.05, a mean of 0.095. The rate is the
    // reciprocal of that mean, about 10.5, not the mean of the ten single rates, which would be
    // 11.
    recorder.AddFrameTime(0.05);
    EXPECT_EQ(recorder.recentFrameTimes.size(), 10u);
    EXPECT_DOUBLE_EQ(recorder.GetAverageFrameRate(), 1 / 0.095);
    EXPECT_TRUE(recorder.allFrameTimes.empty());
}

TEST(FrameRateRecorder, KeepsEveryFrameOnlyWhileRecordingAndClearKeepsTheFlag) {
    FrameRateRecorder recorder;
    recorder.recording = true;
    // Twelve is more than the window of ten, so the full list can be told from the recent one.
    for (int i = 0; i < 12; ++i)
        recorder.AddFrameTime(0.02);
    EXPECT_EQ(recorder.allFrameTimes.size(), 12u);
    recorder.Clear();
    EXPECT_TRUE(recorder.allFrameTimes.empty());
    EXPECT_TRUE(recorder.recentFrameTimes.empty());
    EXPECT_TRUE(recorder.recording);
}

TEST(FrameRateRecorder, TwoWritesAppendUnderACommaLocaleWithOneByteOrderMark) {
    // The locale owns the facet and deletes it with its last copy, so there is no delete here.
    const std::locale comma(std::locale::classic(), new CommaNumbers);
    const std::wstring path = apptest::MakeTemporaryFolder() + L"rates.csv";
    FrameRateRecorder recorder;
    recorder.recording = true;
    recorder.AddFrameTime(0.025);
    recorder.AddFrameTime(0.0005);
    recorder.WriteToFile(misc::hbString(path), comma);
    // Leaves only the 0.5 frame for the second write; its rate 1 / 0.5 = 2 is the third row.
    recorder.Clear();
    recorder.AddFrameTime(0.5);
    recorder.WriteToFile(misc::hbString(path), comma);
    // Each time is written as its rate with eight decimals: 1 / 0.025 = 40 and 1 / 0.0005 = 2000.
    EXPECT_EQ(ReadBytes(path), std::string("\xFF\xFE", 2) + Utf16("40,00000000\r\n2.000,00000000\r\n2,00000000\r\n"));
}

TEST(FrameRateRecorder, WritesTheCLocaleWithADotAndAZeroTimeAsInfinity) {
    const std::wstring path = apptest::MakeTemporaryFolder() + L"rates.csv";
    FrameRateRecorder recorder;
    recorder.recording = true;
    recorder.AddFrameTime(0.025);
    recorder.AddFrameTime(0);
    recorder.WriteToFile(misc::hbString(path), std::locale::classic());
    EXPECT_EQ(ReadBytes(path), std::string("\xFF\xFE", 2) + Utf16("40.00000000\r\ninf\r\n"));
}

TEST(FrameRateRecorder, WithoutRecordedFramesAWriteCreatesTheFileWithItsByteOrderMarkOnly) {
    const std::wstring path = apptest::MakeTemporaryFolder() + L"rates.csv";
    FrameRateRecorder recorder;
    // Without the recording flag this frame reaches only the recent list, and the file is written
    // from the full one.
    recorder.AddFrameTime(0.1);
    recorder.WriteToFile(misc::hbString(path), std::locale::classic());
    EXPECT_EQ(ReadBytes(path), std::string("\xFF\xFE", 2));
    // An existing empty file gets the mark too.
    const std::wstring empty = apptest::MakeTemporaryFolder() + L"empty.csv";
    // Leaves a file of length zero, so the mark has to depend on the file being empty and not on
    // its being new.
    std::ofstream(std::filesystem::path(empty)).close();
    recorder.WriteToFile(misc::hbString(empty), std::locale::classic());
    EXPECT_EQ(ReadBytes(empty), std::string("\xFF\xFE", 2));
}

TEST(FrameRateRecorder, AFileThatCannotBeOpenedIsAnErrorNamingIt) {
    const std::wstring path = apptest::MakeTemporaryFolder() + L"no/such/folder/rates.csv";
    FrameRateRecorder recorder;
    recorder.recording = true;
    recorder.AddFrameTime(0.1);
    try {
        recorder.WriteToFile(misc::hbString(path), std::locale::classic());
        FAIL() << "no error";
    } catch (const misc::hbException& error) {
        EXPECT_NE(error.GetMessage().GetText().find(path), std::wstring::npos);
    }
    // A failed write keeps the recorded frames.
    EXPECT_EQ(recorder.allFrameTimes.size(), 1u);
}

} // namespace
