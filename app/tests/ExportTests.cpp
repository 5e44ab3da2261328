// The File menu's exports: Save Mesh through the engine or the program's STL writer, the two
// rotational-profile scripts (golden lines), and Save split off mesh with its second engine.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <locale>
#include <sstream>

#include "app/hbCadcamRhinoDump.h"
#include "app/tests/support/hbOpeningFixture.h"
#include "foundation/hbTextConversion.h"

namespace {

using Calls = std::vector<std::string>;
using Polylines = std::vector<cadcam::hb2dPolyLine<float>>;
using Contours = std::vector<cadcam::hb2dContour<float>>;

// A file that cannot be opened gives an empty string, just like an empty file.
std::string ReadBytes(const std::wstring& path) {
    std::ifstream file(std::filesystem::path(misc::WideToNarrow(path)), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Four corner points shared by two triangles, each given by point indices and its normal. The
// winding agrees with the normal: 0, 2, 1 runs along y and then x, which points down to -z.
hbkMeshPointer TwoTriangles() {
    return hbkMeshPointer(new cadcam::hbTMesh<float>({{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {0, 0, 10}},
                                                     {{{0, 2, 1}, {0, 0, -1}}, {{0, 1, 3}, {0, -1, 0}}},
                                                     measures::metric));
}

// Eight characters and 72 spaces fill the 80 bytes of a binary STL header.
const std::string kDefaultHeader = "STL File" + std::string(72, ' ');

class ExportTest : public apptest::OpeningTest {
protected:
    // The chosen file of the next save dialog.
    std::wstring Choose(const std::wstring& name) {
        // Replaces the list of scripted answers, so the next dialog returns this file. A test that
        // does not call Choose gets a cancelled dialog.
        frame.saveFiles = {folder + name};
        return folder + name;
    }
};

} // namespace

// ---- Rotational profiles ------------------------------------------------------------------------

TEST_F(ExportTest, ThePlainProfileOfOnePolylineIsItsPointsAndPolylineBlocks) {
    // The polyline's two points are written twice, once as separate points and once as a connected
    // line. The profile is flat, so z is written as 0.
    const std::wstring path = Choose(L"plain.txt");
    engine.Answer("GetRotationalProfile",
                  misc::hbAutoPointer<Polylines>(new Polylines{cadcam::hb2dPolyLine<float>({{0, 0}, {10, 5}})}));
    Document().OnSaveRotationalProfile();
    EXPECT_EQ(ReadBytes(path), "_Points\r\n0,0,0\r\n10,5,0\r\n_enter\r\n_Polyline\r\n0,0,0\r\n10,5,0\r\n_enter\r\n");
    EXPECT_EQ(engine.GetCalls({"GetRotationalProfile"}), (Calls{"GetRotationalProfile(-3e+38)"}));
    EXPECT_EQ(frame.statusTexts, (std::vector<std::wstring>{L"Save rotational profile"}));
    ASSERT_EQ(frame.saveDialogs.size(), 1u);
    EXPECT_EQ(frame.saveDialogs[0].first, L"*.txt");
    EXPECT_EQ(frame.saveDialogs[0].second, L"Text file(*.txt)|*.txt|All Files (*.*)|*");
}

TEST_F(ExportTest, TheInterpolatedProfileOfALineAndAnArcIsTheirBlocks) {
    const std::wstring path = Choose(L"fit.txt");
    cadcam::hb2dContour<float> contour;
    contour.AddGeometry(misc::hbAutoPointer<cadcam::hb2dGeometry<float>>(new cadcam::hb2dLine<float>({0, 0}, {10, 0})));
    // Centred at (10, 5) from (10, 0), 90 degrees counter-clockwise.
    contour.AddGeometry(misc::hbAutoPointer<cadcam::hb2dGeometry<float>>(new cadcam::hb2dArc<float>({10, 5}, 5, 270, 90)));
    engine.Answer("GetInterpolatedRotationalProfile", misc::hbAutoPointer<Contours>(new Contours{contour}));
    // The box is needed because the tolerance passed to the engine depends on the stock's size:
    // 0.2 is a thousandth of its longest side, 200.
    engine.AnswerOutputs("GetStockBoundingBox", hbkPoint3f(-100, 0, 0), hbkPoint3f(100, 50, 80));
    Document().OnSaveInterpolatedRotationalProfile();
    EXPECT_EQ(ReadBytes(path), "_Points\r\n0,0,0\r\n10,0,0\r\n_enter\r\n_Lines\r\n0,0,0\r\n10,0,0\r\n_enter\r\n"
                               "_Arc\r\n10,5,0\r\n10,0,0\r\n90\r\n_enter\r\n");
    // A stock of 200 x 50 x 80 asks for the contour within 0.2.
    EXPECT_EQ(engine.GetCalls({"GetInterpolatedRotationalProfile"}), (Calls{"GetInterpolatedRotationalProfile(0.2)"}));
}

TEST(CadcamRhinoDump, NumbersHaveEightSignificantDigitsAndADotInAnyLocale) {
    // A decimal comma would also clash with the commas between coordinates, so the writer must not
    // take over the stream's locale.
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    std::ostringstream stream;
    // The locale takes ownership of the facet, so it is not deleted here.
    stream.imbue(std::locale(std::locale::classic(), new Comma));
    stream.precision(3);
    // 1.23456789 is cut to eight digits, 1.2345679. 1e8 would need nine digits, so it is written
    // with an exponent.
    cadcam::hbCadcamRhinoDump<float>::WritePoint(cadcam::hb2dPoint<float>({1.23456789f, 1e8f}), stream);
    // Centre (0.5, -2), radius 1 and start angle 0 give the start point (1.5, -2). A negative
    // sweep keeps its sign.
    cadcam::hbCadcamRhinoDump<double>::WriteArc(cadcam::hb2dArc<double>({0.5, -2}, 1, 0, -45.5), stream);
    EXPECT_EQ(stream.str(), "_Points\r\n1.2345679,1e+08,0\r\n_enter\r\n_Arc\r\n0.5,-2,0\r\n1.5,-2,0\r\n-45.5\r\n_enter\r\n");
    // The caller's format is put back.
    EXPECT_EQ(stream.precision(), 3);
}

// Inside a contour a polyline is written segment by segment: three points give two pairs of points
// and lines blocks, with the middle point repeated. No segment back to the first point is added
// for the closed contour.
TEST(CadcamRhinoDump, NestedContoursClosedContoursAndPolylinesWriteTheirMembersInOrder) {
    cadcam::hb2dContour<double> inner;
    inner.AddGeometry(misc::hbAutoPointer<cadcam::hb2dGeometry<double>>(new cadcam::hb2dPoint<double>({1, 1})));
    cadcam::hb2dClosedContour<double> closed;
    closed.AddGeometry(misc::hbAutoPointer<cadcam::hb2dGeometry<double>>(
        new cadcam::hb2dPolyLine<double>({{0, 0}, {2, 0}, {2, 2}})));
    cadcam::hb2dContour<double> outer;
    // The outer contour gets its own copies on the heap, since the pointer it keeps must not refer
    // to the local objects.
    outer.AddGeometry(misc::hbAutoPointer<cadcam::hb2dGeometry<double>>(new cadcam::hb2dContour<double>(inner)));
    outer.AddGeometry(misc::hbAutoPointer<cadcam::hb2dGeometry<double>>(new cadcam::hb2dClosedContour<double>(closed)));
    std::ostringstream stream;
    cadcam::hbCadcamRhinoDump<double>::WriteContour(outer, stream);
    EXPECT_EQ(stream.str(), "_Points\r\n1,1,0\r\n_enter\r\n"
                            "_Points\r\n0,0,0\r\n2,0,0\r\n_enter\r\n_Lines\r\n0,0,0\r\n2,0,0\r\n_enter\r\n"
                            "_Points\r\n2,0,0\r\n2,2,0\r\n_enter\r\n_Lines\r\n2,0,0\r\n2,2,0\r\n_enter\r\n");
}

// Both commands ask the engine for the profile and then fail on the file, so an answer is scripted
// for each. An empty profile is enough.
TEST_F(ExportTest, AProfileFileThatCannotBeWrittenIsReported) {
    const std::wstring path = Choose(L"no/such/folder/p.txt");
    engine.Answer("GetRotationalProfile", misc::hbAutoPointer<Polylines>(new Polylines{}));
    prompt.Expect(L"Can not use " + path + L" to write the rotational profile.");
    Document().OnSaveRotationalProfile();
    // A folder is refused the same way, without being touched.
    Choose(L"");
    engine.Answer("GetInterpolatedRotationalProfile", misc::hbAutoPointer<Contours>(new Contours{}));
    prompt.Expect(L"to write the rotational profile.");
    Document().OnSaveInterpolatedRotationalProfile();
}

// No file is chosen, so the three dialogs come back cancelled. The dialog has to come before the
// engine call, which may be costly and would be wasted.
TEST_F(ExportTest, ACancelledDialogWritesNothingAndAsksTheEngineNothing) {
    Document().OnSaveRotationalProfile();
    Document().OnSaveInterpolatedRotationalProfile();
    Document().OnSaveMesh();
    EXPECT_EQ(engine.Count("GetRotationalProfile") + engine.Count("GetInterpolatedRotationalProfile") +
                  engine.Count("SaveStockMeshSTL"),
              0);
    EXPECT_EQ(frame.saveDialogs.size(), 3u);
}

// ---- Save Mesh ---------------------------------------------------------------------------------

TEST_F(ExportTest, SaveMeshLetsTheEngineWriteTheFileByDefault) {
    // By default the engine receives the path and the document's decimation tolerance and writes
    // the file itself. The recording engine just logs the call, so no file is compared.
    const std::wstring path = Choose(L"part.stl");
    Document().decimationTolerance = 0.05f;
    Document().OnSaveMesh();
    EXPECT_EQ(engine.GetCalls({"SaveStockMeshSTL"}),
              (Calls{"SaveStockMeshSTL(\"" + misc::WideToNarrow(path) + "\", 0.05)"}));
    EXPECT_EQ(frame.statusTexts, (std::vector<std::wstring>{L"Export workpiece to *.stl mesh"}));
    EXPECT_EQ(frame.saveDialogs[0], std::make_pair(std::wstring(L"*.stl"),
                                                   std::wstring(L"Stereo Lithography Files (*.stl)|*.stl|All Files (*.*)|*")));
}

// One old file and the header expected after saving over it.
struct KeepHeaderCase {
    const char* name;
    std::string oldFile;  // empty: no file
    std::string header;
};

TEST_F(ExportTest, SaveMeshThroughTheProgramsWriterKeepsOnlyABinaryHeader) {
    // Nine characters and 71 filler bytes make an 80-byte header. The four zero bytes after it are
    // a triangle count of 0, so this is a complete binary file without triangles.
    std::string binary = "COLOR=red" + std::string(71, '\x01');
    binary += std::string(4, '\0');
    // The ascii file is padded beyond 80 bytes, so it is turned down for its content and not for
    // being too short to hold a header.
    const KeepHeaderCase cases[] = {
        {"new file", "", kDefaultHeader},
        {"binary file with a colour", binary, binary.substr(0, 80)},
        {"ascii file", "solid part\r\n  facet normal 0 0 1\r\n" + std::string(80, ' '), kDefaultHeader},
    };
    Document().saveViaMesh = true;
    for (const KeepHeaderCase& c : cases) {
        const std::wstring path = Choose(L"mesh.stl");
        // The cases share one path. Without this a case with no old file would find the one
        // written before it.
        std::filesystem::remove(misc::WideToNarrow(path));
        if (!c.oldFile.empty())
            std::ofstream(misc::WideToNarrow(path), std::ios::binary) << c.oldFile;
        // Scripted once per case, as each save takes one mesh from the engine.
        engine.Answer("SaveStockMeshSTL", TwoTriangles());
        Document().OnSaveMesh();
        const std::string bytes = ReadBytes(path);
        // A binary STL file is an 80-byte header, a 4-byte count and 50 bytes per triangle, so two
        // triangles make 184 bytes.
        ASSERT_EQ(bytes.size(), 84u + 2 * 50) << c.name;
        EXPECT_EQ(bytes.substr(0, 80), c.header) << c.name;
        // The count 2 is stored low byte first. The explicit length keeps the three zero bytes.
        EXPECT_EQ(bytes.substr(80, 4), std::string("\x02\0\0\0", 4)) << c.name;
    }
    // The engine is asked for the mesh without a path.
    EXPECT_EQ(engine.GetCalls({"SaveStockMeshSTL"}).back(), "SaveStockMeshSTL(\"\", 0)");
}

// The old file is read for its header before anything is written. An empty one ends that read with
// an error, so it is still empty afterwards.
TEST_F(ExportTest, SaveMeshOverAnEmptyFileReportsTheEndOfInputAndWritesNothing) {
    Document().saveViaMesh = true;
    const std::wstring path = Choose(L"empty.stl");
    Write("empty.stl", "");
    engine.Answer("SaveStockMeshSTL", TwoTriangles());
    prompt.Expect(L"10012");
    Document().OnSaveMesh();
    EXPECT_EQ(ReadBytes(path), "");
    // No mesh from the engine is the null-pointer error.
    Choose(L"none.stl");
    prompt.Expect(L"Accessing HB_NULL pointer");
    Document().OnSaveMesh();
    EXPECT_FALSE(std::filesystem::exists(misc::WideToNarrow(folder + L"none.stl")));
    // A path that cannot be written names it.
    const std::wstring bad = Choose(L"no/such/x.stl");
    engine.Answer("SaveStockMeshSTL", TwoTriangles());
    prompt.Expect(L"Can not use " + bad + L" to write an STL file.");
    Document().OnSaveMesh();
}

// ---- Save split off mesh -------------------------------------------------------------------------

namespace {

// Second engines made for the split: recording engines that note their calls and their release.
struct SecondEngines {
    static inline int made = 0;
    static inline int freed = 0;
    static inline std::vector<std::string> calls;
    // Runs on a new engine before the document gets it, so a test can make a later call fail.
    static inline std::function<void(CalvexTesting::RecordingEngine&)> script;
    static void Free(hbMotraxCalvex* engine) {
        ++freed;
        delete engine;
    }
};

// Replaces the loading of a real library, so the split can be tested with engines whose calls and
// release are counted.
class SplitDocument : public apptest::RecordingDocument {
public:
    using RecordingDocument::RecordingDocument;
    bool failLoad = false;

protected:
    EngineLoaderPointer LoadSplitOffEngine() override {
        // Throws before anything is made, so made and freed stay unchanged by a failed load.
        if (failLoad)
            throw misc::hbException(0, misc::hbString(L"library not found"));
        EngineLoaderPointer loader(new SharedEngineLoader());
        auto* second = new CalvexTesting::RecordingEngine();
        // Each call is copied out as it happens, because the engine's own log is deleted together
        // with it.
        second->SetObserver([second](const std::string&) { SecondEngines::calls.push_back(second->GetCalls().back()); });
        if (SecondEngines::script)
            SecondEngines::script(*second);
        loader->engine = second;
        // The loader frees the engine through this function when its last owner goes, which is
        // what the tests count.
        loader->freeEngine = &SecondEngines::Free;
        ++SecondEngines::made;
        return loader;
    }
};

class SplitOffTest : public ExportTest {
protected:
    // Puts the split document in place of the fixture's own. The plain pointers are taken before
    // the move, since the application owns the document afterwards. The static counters outlive a
    // test, so they are reset here.
    SplitOffTest() {
        auto made = std::make_unique<SplitDocument>(prompt, frame, views, log);
        split = made.get();
        document = made.get();
        app->SetDocument(std::move(made));
        SecondEngines::made = SecondEngines::freed = 0;
        SecondEngines::calls.clear();
        SecondEngines::script = nullptr;
    }
    SplitDocument* split = nullptr;
};

} // namespace

TEST_F(SplitOffTest, TheChosenChunkGoesToASecondEngineThatWritesItAndIsFreed) {
    views.chunkChoice = 4;
    const std::wstring path = Choose(L"chunk.stl");
    Document().OnSaveSplitOffMesh();
    // The split goes to the document's engine, which receives the second engine as a pointer. The
    // expected log text does not spell out the chosen number 4.
    EXPECT_EQ(engine.GetCalls({"SplitOffChunk"}), (Calls{"SplitOffChunk([1], ptr)"}));
    // The file is written by the second engine, which holds the chunk, and not by the document's
    // engine.
    EXPECT_EQ(SecondEngines::calls, (Calls{"SaveStockMeshSTL(\"" + misc::WideToNarrow(path) + "\", 0)"}));
    EXPECT_EQ(SecondEngines::made, 1);
    EXPECT_EQ(SecondEngines::freed, 1);
    EXPECT_EQ(views.redraws, 1);
}

// The second engine is loaded only after both dialogs are answered, so a cancel at either one
// costs nothing. The redraw count of 1 comes from the second attempt alone; a cancelled chunk
// dialog returns without updating the views.
TEST_F(SplitOffTest, ACancelLoadsNoSecondEngine) {
    Document().OnSaveSplitOffMesh();  // the chunk dialog cancelled
    EXPECT_EQ(frame.saveDialogs.size(), 0u);
    views.chunkChoice = 1;
    Document().OnSaveSplitOffMesh();  // the file dialog cancelled: the views are updated
    EXPECT_EQ(views.redraws, 1);
    EXPECT_EQ(SecondEngines::made, 0);
    EXPECT_EQ(engine.Count("SplitOffChunk"), 0);
}

// Three failures in a row, each one step away from the others: the split, the export and the load.
// The counters run on through the test, so the expected numbers are totals.
TEST_F(SplitOffTest, EveryErrorIsReportedAndTheSecondEngineFreed) {
    views.chunkChoice = 2;
    // The split fails: the document's workpiece is unchanged, no redraw.
    engine.ThrowOn("SplitOffChunk", 1, [] { throw misc::hbException(0, misc::hbString(L"no chunk 2")); });
    Choose(L"a.stl");
    prompt.Expect(L"no chunk 2");
    Document().OnSaveSplitOffMesh();
    // The error leaves the command through the loader's scope, which frees the engine without any
    // call to do so.
    EXPECT_EQ(SecondEngines::freed, 1);
    EXPECT_EQ(views.redraws, 0);
    // The export fails after the split: the workpiece changed, the views are updated.
    SecondEngines::script = [](CalvexTesting::RecordingEngine& second) {
        second.ThrowOn("SaveStockMeshSTL", 1, [] { throw std::runtime_error("disk full"); });
    };
    Choose(L"b.stl");
    prompt.Expect(L"disk full");
    Document().OnSaveSplitOffMesh();
    EXPECT_EQ(SecondEngines::made, 2);
    EXPECT_EQ(SecondEngines::freed, 2);
    // Still one redraw in total: the first attempt changed nothing, while the second had already
    // taken the chunk out of the workpiece.
    EXPECT_EQ(views.redraws, 1);
    // The second engine does not load.
    split->failLoad = true;
    Choose(L"c.stl");
    prompt.Expect(L"library not found");
    Document().OnSaveSplitOffMesh();
    // The calls come from the first two attempts, the one that threw included. The third stops at
    // the load, before the workpiece is touched.
    EXPECT_EQ(engine.Count("SplitOffChunk"), 2);
}
