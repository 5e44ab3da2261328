/*
 * Checks the text file in which the document records the cut volume, depth and engagement angles
 * of simulated pieces. A test switches the output on in the job, lets InitSimulation open the file
 * and pass the precision to the engine, scripts the engine's answers for one piece and then has
 * WriteCut fetch and write them. The answers must be scripted before the WriteCut that uses them.
 * Results are compared as raw bytes, so encoding, line ends and number format are all fixed here.
 * The later tests cover a job without output, a file that does not open and a write that fails.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/tests/EngineSetUpFixture.h"
#include "platform/tests/TestFolder.h"

namespace {

using setuptest::EngineSetUp;

// The bytes of a UTF-16LE text with byte-order mark (the text's "\n" written as CR LF).
std::string Utf16File(const std::u16string& text) {
    // The mark FF FE announces little-endian units, so the loop below puts the low byte of a unit
    // first.
    std::string bytes = "\xFF\xFE";
    for (char16_t c : text) {
        if (c == u'\n') {
            // The explicit length keeps the zero byte, at which a plain literal would end. The
            // line feed itself is appended by the code after the branch, so one "\n" becomes 0D 00
            // 0A 00.
            bytes += std::string("\r\0", 2);
        }
        // The degree sign U+00B0, for example, becomes B0 00.
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class Engagement : public EngineSetUp {
protected:
    // Only fills in the job. The file is opened by the InitSimulation that follows, so this has to
    // be called first.
    void AskForOutput(const std::string& path) {
        job.engagementOutput = true;
        job.engagementPrecision = 0.25f;
        job.engagementOutputFile = misc::hbFileName(misc::hbString(std::filesystem::path(path).wstring()));
    }
    // Scripts one answer for each of the three engine queries a WriteCut makes. The volume and
    // both slice lists come back together as outputs of GetCutInfo, in the order volume, h, r.
    void ScriptPiece(float volume, const hbkEngagementSlices& h, const hbkEngagementSlices& r, float depth,
                     float width) {
        engine.AnswerOutputs("GetCutInfo", volume, h, r);
        engine.Answer("GetCutDepth", depth);
        engine.Answer("GetEngagementSliceWidth", width);
    }

    std::string folder = std::filesystem::path(apptest::MakeTemporaryFolder()).string();
};

TEST_F(Engagement, BlocksHoldCutVolumeDepthThenRAndHSlices) {
    const std::string path = folder + "cuts.txt";
    AskForOutput(path);
    document.InitSimulation();
    EXPECT_EQ(engine.GetCalls({"SetEngagementOutputPrecision"}),
              std::vector<std::string>{"SetEngagementOutputPrecision(0.25, 0, 0)"});
    // The slice index times the width 0.5 gives the range: h has its interval at index 1, hence
    // 0.5..1, and r at index 2, hence 1..1.5. Angles go in as radians and come out as degrees, 0.5
    // becoming 28.648 and 3.0 becoming 171.89, with five significant digits, as 12.345678 becomes
    // 12.346. Slices without intervals write no line.
    ScriptPiece(12.345678f, {{}, {{0.5f, 1.0f}}}, {{}, {}, {{0.0f, 1.5708f}, {3.0f, 3.14159265f}}}, 0.75f, 0.5f);
    document.engagementOutput.WriteCut(3.5f, engine);
    // A piece that does not touch the stock: no slice lines.
    ScriptPiece(0.0f, {{}, {}}, {{}}, 0.0f, 0.5f);
    document.engagementOutput.WriteCut(4.0f, engine);
    EXPECT_EQ(engine.GetCalls({"GetCutInfo", "GetCutDepth", "GetEngagementSliceWidth"}),
              (std::vector<std::string>{"GetCutInfo()", "GetCutDepth()", "GetEngagementSliceWidth()", "GetCutInfo()",
                                        "GetCutDepth()", "GetEngagementSliceWidth()"}));
    document.engagementOutput.Close();
    EXPECT_EQ(ReadBytes(path), Utf16File(u"CUT 3.5\nVOLUME 12.346\nDEPTH 0.75\n"
                                         u"R 1..1.5: [0\u00B0,90\u00B0], [171.89\u00B0,180\u00B0]\n"
                                         u"H 0.5..1: [28.648\u00B0,57.296\u00B0]\n"
                                         u"CUT 4\nVOLUME 0\nDEPTH 0\n"));
}

TEST_F(Engagement, ALaterJobWithoutOutputLeavesTheOldFileAlone) {
    const std::string path = folder + "cuts.txt";
    AskForOutput(path);
    document.InitSimulation();
    ScriptPiece(1.0f, {}, {}, 2.0f, 0.5f);
    document.engagementOutput.WriteCut(0.0f, engine);
    // The reset job no longer asks for output, so the next InitSimulation leaves the document
    // without an open file. The bytes can then be read without calling Close.
    job.Reset();
    document.InitSimulation();
    const std::string written = ReadBytes(path);
    EXPECT_EQ(written, Utf16File(u"CUT 0\nVOLUME 1\nDEPTH 2\n"));
    // These answers stay unused: without an open file WriteCut returns before it asks the engine,
    // which is why GetCutInfo is still counted once.
    ScriptPiece(5.0f, {}, {}, 6.0f, 0.5f);
    document.engagementOutput.WriteCut(1.0f, engine);
    EXPECT_EQ(ReadBytes(path), written);
    EXPECT_EQ(engine.Count("GetCutInfo"), 1);
    EXPECT_EQ(engine.Count("SetEngagementOutputPrecision"), 1);
}

// The per-move simulation writes through the document's hooks.
TEST_F(Engagement, TheMoveSimulationHooksWriteToTheOpenFile) {
    // The using declarations make the protected names reachable. Since they name members of the
    // base class, the pointers taken below have the base class's type and can be applied to the
    // document, which is not a Hooks object.
    struct Hooks : CCalvexApplicationSampleDoc {
        using CCalvexApplicationSampleDoc::HasEngagementOutput;
        using CCalvexApplicationSampleDoc::WriteEngagementCut;
    };
    // Pointers to the protected members, called on the document itself.
    const auto has = &Hooks::HasEngagementOutput;
    const auto write = &Hooks::WriteEngagementCut;
    EXPECT_FALSE((document.*has)());
    const std::string path = folder + "cuts.txt";
    AskForOutput(path);
    document.InitSimulation();
    EXPECT_TRUE((document.*has)());
    ScriptPiece(1.0f, {}, {}, 2.0f, 0.5f);
    (document.*write)(7.25f, engine);
    document.engagementOutput.Close();
    EXPECT_FALSE((document.*has)());
    EXPECT_EQ(ReadBytes(path), Utf16File(u"CUT 7.25\nVOLUME 1\nDEPTH 2\n"));
}

// The folder "missing" does not exist and is not created. InitSimulation reports that through the
// prompt, returns normally and leaves no stream behind.
TEST_F(Engagement, AFileThatCannotBeOpenedIsReported) {
    AskForOutput(folder + "missing/cuts.txt");
    prompt.Expect(L"The engagement output file could not be opened: ", hbPromptAnswer::Cancel);
    document.InitSimulation();
    EXPECT_FALSE(document.engagementOutput.stream);
}

TEST_F(Engagement, TheFirstFailedWriteIsRaisedOnceAndClosesTheFile) {
    // The file may grow to its byte-order mark only, as on a full disk (the streams refuse
    // devices such as /dev/full).
    const std::string path = folder + "cuts.txt";
    // Two bytes are exactly the mark FF FE, so opening succeeds and the first cut is what goes
    // over the limit.
    testsupport::FileSizeLimit full(2);
    AskForOutput(path);
    document.InitSimulation();
    ASSERT_TRUE(document.engagementOutput.stream);
    ScriptPiece(1.0f, {}, {}, 2.0f, 0.5f);
    try {
        document.engagementOutput.WriteCut(0.0f, engine);
        ADD_FAILURE() << "no error";
    } catch (const misc::hbException& error) {
        EXPECT_EQ(error.GetMessage().GetText(),
                  L"Writing the engagement output file failed: " + std::filesystem::path(path).wstring());
    }
    EXPECT_FALSE(document.engagementOutput.stream);
    // The failed write dropped the stream, so later cuts are skipped quietly and a long simulation
    // raises the error once rather than for each piece.
    EXPECT_NO_THROW(document.engagementOutput.WriteCut(1.0f, engine));
}

} // namespace
