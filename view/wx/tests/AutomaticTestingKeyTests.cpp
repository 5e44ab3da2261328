// Automatic testing end to end in the program with the real engine: 'l' typed in the view
// (Xvfb, real key events), the list chosen in the file dialog, three samples played one after
// the other, the results file read back; a second run (fast-forward) appends a second block. The
// last frame is saved as a PNG in the build tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/testing.h>
#include <wx/uiaction.h>

#include "app/hbApplication.h"
#include "app/hbDocument.h"
#include "app/wx/hbMainFrame.h"
#include "foundation/hbTextConversion.h"
#include "view/wx/tests/ProgramViewFixture.h"
#include "view/wx/tests/WxTestSupport.h"

namespace viewwxtest {
namespace {

// The results file as text: UTF-16LE after its byte-order mark, CR LF as "\n".
std::wstring ReadResults(const std::wstring& path, bool& hasMark) {
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    hasMark = bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
              static_cast<unsigned char>(bytes[1]) == 0xFE;
    std::u16string units;
    for (std::size_t i = hasMark ? 2 : 0; i + 1 < bytes.size(); i += 2)
        units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                              (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    std::wstring text = misc::Utf16ToWide(units.data(), units.size());
    std::wstring lines;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n'))
            lines += text[i];
    return lines;
}

std::vector<std::wstring> Split(const std::wstring& text, wchar_t separator) {
    std::vector<std::wstring> parts;
    std::wstringstream stream(text);
    std::wstring part;
    while (std::getline(stream, part, separator))
        parts.push_back(part);
    return parts;
}

// A number of the results file in whatever locale wrote it: grouping dropped, the decimal
// separator (the one before the last 8 decimals) taken as a dot.
double Number(std::wstring text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (std::iswdigit(text[i]))
            plain += static_cast<char>(text[i]);
        else if (text.size() - i == 9)
            plain += '.';
    }
    return plain.empty() ? -1 : std::stod(plain);
}

class AutomaticTestingKey : public ProgramView {
protected:
    // Types 'l' into the view and answers the list dialog with list; returns when the run is over.
    void RunWithKey(const std::wstring& list) {
        frame->Raise();
        PumpUntil([&] { return frame->IsActive(); }, std::chrono::milliseconds(2000));
        wxUIActionSimulator keys;
        // Without a window manager the keyboard follows the pointer: keep it over the view.
        const wxRect area = canvas().GetScreenRect();
        keys.MouseMove(area.GetLeft() + area.GetWidth() / 2, area.GetTop() + area.GetHeight() / 2);
        canvas().SetFocus();
        PumpUntil([&] { return wxWindow::FindFocus() == &canvas(); }, std::chrono::milliseconds(2000));
        wxTEST_DIALOG(
            {
                keys.Char('l');
                PumpUntil([&] { return !document().automaticTestRunning && Blocks() == runs + 1; },
                          std::chrono::milliseconds(240000));
            },
            CalvexTest::ExpectModalDoing<wxFileDialog>(
                [&](wxFileDialog& dialog) { return CalvexTest::ChooseFile(dialog, wxString(list)); }));
        ++runs;
    }
    static void WriteList(const std::wstring& list, const std::wstring& mode, const std::vector<std::wstring>& files) {
        std::wofstream out{std::filesystem::path(list)};
        out << mode << L"\n";
        for (const std::wstring& file : files)
            out << file << L"\n";
    }
    int Blocks() {
        bool mark = false;
        const std::wstring text = ReadResults(results, mark);
        int blocks = 0;
        for (const std::wstring& line : Split(text, L'\n'))
            blocks += line.rfind(L"Simulation Mode: ", 0) == 0;
        return blocks;
    }

    std::wstring folder = apptest::MakeTemporaryFolder();
    std::wstring results = folder + L"listTestResults.txt";
    int runs = 0;
};

TEST_F(AutomaticTestingKey, TheKeyPlaysTheListAndAppendsABlockOfRowsPerRun) {
    CalvexTest::PointerLock lock;
    const std::wstring samples = apptest::SamplesFolder();
    const std::vector<std::wstring> files = {samples + L"pocket-linear.nc", samples + L"milling-3axis.nc",
                                             samples + L"milling-5axis.nc"};
    const std::wstring list = folder + L"list.txt";
    WriteList(list, L"Play", files);
    document().testBreakMs = 0;

    RunWithKey(list);
    ASSERT_EQ(Blocks(), 1);
    EXPECT_FALSE(document().automaticTestRunning);
    bool mark = false;
    std::vector<std::wstring> lines = Split(ReadResults(results, mark), L'\n');
    EXPECT_TRUE(mark);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], L"Simulation Mode: Play");
    EXPECT_EQ(lines[1], L"Testfile\tDataModel\tPrecision\tSimulation_Time_Play_Mode (sec)\tMemory After Load (bytes)");
    for (std::size_t row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        const std::vector<std::wstring> columns = Split(lines[2 + row], L'\t');
        ASSERT_EQ(columns.size(), 5u);
        EXPECT_EQ(columns[0], files[row]);
        EXPECT_GT(Number(columns[2]), 0.0) << "precision";
        EXPECT_GT(Number(columns[3]), 0.0) << "seconds";
        EXPECT_GT(Number(columns[4]), 0.0) << "memory";
    }
    // The last file was played to its end.
    EXPECT_EQ(document().GetPathName().GetText(), files.back());
    SavePng(Frame(), "automatic-testing-last-frame");

    // The rerun (fast-forward, one file) appends its block to the same results file.
    WriteList(list, L"FF", {files.front()});
    RunWithKey(list);
    EXPECT_EQ(Blocks(), 2);
    lines = Split(ReadResults(results, mark), L'\n');
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[5], L"Simulation Mode: FF");
    EXPECT_EQ(lines[6], lines[1]);
    EXPECT_EQ(Split(lines[7], L'\t').front(), files.front());
    EXPECT_FALSE(document().automaticTestRunning);
}

} // namespace
} // namespace viewwxtest
