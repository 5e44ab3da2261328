// The application's simulation files: the ".zps" bytes, reading crafted and cut files, loading
// and saving by extension with the progress dialog, and the simulation-parameter file.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "app/hbZpsFile.h"
#include "app/tests/support/hbOpeningFixture.h"
#include "foundation/hbTextConversion.h"
#include "foundation/streams/hbStdInputStream.h"

namespace {

using apptest::OpeningTest;
using Calls = std::vector<std::string>;

// The two CUT lines become two moves, the count that the tests below expect after parsing.
constexpr char kJob[] = "STOCK 0 0 0 10 10 10 ;\nTOOL 4 0 10 ;\nCUT X 5 ;\nCUT Y 5 ;\n";

// Little-endian bytes built field by field, as a file of the layout holds them.
struct Bytes {
    // The bytes so far. The methods append here and return the object itself, so that a layout can
    // be written as one chain in file order.
    std::string data;
    Bytes& U8(uint8_t value) {
        data += static_cast<char>(value);
        return *this;
    }
    // Writes the lowest byte first: 922 is 0x39A, so Unsigned(922, 4) appends 9A 03 00 00. The
    // count may be at most 8, since the value has 64 bits.
    Bytes& Unsigned(uint64_t value, int count) {
        for (int i = 0; i < count; ++i)
            U8(static_cast<uint8_t>(value >> (8 * i)));
        return *this;
    }
    // The cast to 32 bits before widening keeps a negative number to its own four bytes: -6
    // becomes FA FF FF FF.
    Bytes& I32(int32_t value) { return Unsigned(static_cast<uint32_t>(value), 4); }
    // Stores the bit pattern of the float, so a value such as 0.1f comes back exactly and can be
    // compared with plain equality.
    Bytes& F32(float value) { return Unsigned(std::bit_cast<uint32_t>(value), 4); }
    // Appends neither a length nor a terminator; the caller writes the length first.
    Bytes& Units(const std::u16string& units) {
        for (const char16_t unit : units)
            Unsigned(unit, 2);
        return *this;
    }
};

// The body of the state that SetGoldenState gives a document, in file order.
Bytes& GoldenBody(Bytes& bytes) {
    // Appends 86 bytes: 20 here, 4 flags, 22 for the simulation settings and 40 for the camera.
    // With the 14 bytes of the header and an empty name a whole file has 100. The order and values
    // must stay in step with SetGoldenState, which the byte comparison relies on.
    bytes.I32(12).I32(11).I32(2).I32(5).I32(-6);
    bytes.U8(1).U8(1).U8(0).U8(1);
    bytes.F32(100.0f).U8(1).U8(0).I32(2).I32(0).F32(0.1f).I32(1);
    bytes.F32(50).F32(30).F32(15).F32(120).F32(-80).F32(90).F32(0).F32(0).F32(1).F32(1.5f);
    return bytes;
}

// The counterpart of GoldenBody, field by field. Neighbouring fields mostly get different values,
// so that two of them swapped in the file would be noticed.
void SetGoldenState(CCalvexApplicationSampleDoc& document) {
    document.currentMove = 12;
    document.lastSimulatedMove = 11;
    document.currentToolIndex = 2;
    document.reservedSimulationValues = {5, -6};
    document.showToolPath = true;
    document.showMoves = true;
    document.showPoints = false;
    document.showOrientations = true;
    document.simulationSettings.stockSize = 100.0f;
    document.simulationSettings.isThreeAxisProgram = true;
    document.simulationSettings.hasTurningOrWireTool = false;
    document.simulationSettings.accuracy = 2;
    document.simulationSettings.dataModelChoice = 0;
    document.simulationSettings.precision = 0.1f;
    document.simulationSettings.effectiveDataModel = 1;
    document.viewer.sceneCenter = {50, 30, 15};
    document.viewer.eyePosition = {120, -80, 90};
    document.viewer.upDirection = {0, 0, 1};
    document.viewer.zoom = 1.5f;
}

// A file that cannot be opened gives an empty string, which then fails the comparison with the
// expected bytes.
std::string ReadBytes(const std::wstring& path) {
    std::ifstream file(std::filesystem::path(misc::WideToNarrow(path)), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class SimulationFileTest : public OpeningTest {
protected:
    // A ".zps" file of these bytes in the test's folder; its path.
    misc::hbString WriteZps(const std::string& name, const std::string& bytes) {
        return misc::hbString(Write(name, bytes));
    }
    // The error code that reading the file raises; -1 when it reads.
    int ReadError(const misc::hbString& path) {
        // Other exception types pass through and fail the test. A successful read has already
        // changed the document, so the caller can check its fields afterwards.
        try {
            Document().ReadSimulationFile(path, -0.1f, 0.1f);
            return -1;
        } catch (const misc::hbException& exception) {
            return exception.GetCode();
        }
    }
};

} // namespace

TEST_F(SimulationFileTest, TheFileOfAJobNamedPartHoldsItsGoldenBytes) {
    const std::wstring job = Write("job/part.nc", kJob);
    // The job lies in "job" and the simulation goes to "out", so the save has a real copy to make.
    std::filesystem::create_directories(std::filesystem::path(misc::WideToNarrow(folder)) / "out");
    Document().GetInterpreter().ncFilePath = misc::hbString(job);
    SetGoldenState(Document());
    const std::wstring zps = folder + L"out/run.zps";
    Document().WriteSimulationFile(misc::hbString(zps));

    const std::string bytes = ReadBytes(zps);
    // The 14 bytes of versions, widths and length, the 14 of the name and the 86 of the body.
    ASSERT_EQ(bytes.size(), 114u);  // 100 + 2 * 7
    // Version 922, the widths 1 and 1, the length 7 as 64 bits, "part.nc" in UTF-16 units.
    EXPECT_EQ(bytes.substr(0, 14), std::string("\x9a\x03\x00\x00\x01\x01\x07\x00\x00\x00\x00\x00\x00\x00", 14));
    // The explicit length is needed because the text holds zero bytes, at which a plain literal
    // would end.
    EXPECT_EQ(bytes.substr(14, 14), std::string("p\0a\0r\0t\0.\0n\0c\0", 14));
    Bytes expected;
    expected.I32(922).U8(1).U8(1).Unsigned(7, 8).Units(u"part.nc");
    EXPECT_EQ(bytes, GoldenBody(expected).data);
    // The process definition lies beside the file, so that the set can be moved.
    EXPECT_EQ(ReadBytes(folder + L"out/part.nc"), kJob);
    // A copy that fails is told in the status bar, so an empty list means that it worked.
    EXPECT_TRUE(frame.statusTexts.empty());
}

TEST_F(SimulationFileTest, AReadFileRestoresTheJobAndEveryField) {
    const std::wstring job = Write("part.nc", kJob);
    Document().GetInterpreter().ncFilePath = misc::hbString(job);
    SetGoldenState(Document());
    const misc::hbString zps(folder + L"run.zps");
    Document().WriteSimulationFile(zps);
    // The copy onto the file itself is skipped, and is no failure.
    EXPECT_EQ(ReadBytes(job), kJob);
    EXPECT_TRUE(frame.statusTexts.empty());

    // Wipes the job and some of the fields, so that the values checked below must have come from
    // the file.
    Document().GetInterpreter().Reset();
    Document().currentMove = -1;
    Document().viewer.zoom = 1;
    Document().simulationSettings.precision = 2;
    Document().ReadSimulationFile(zps, -0.1f, 0.1f);
    EXPECT_EQ(Document().GetInterpreter().ncFilePath.GetText(), job);
    // The moves are not in the ".zps" file. It stores the name alone, and reading it parses the
    // job file beside it again.
    EXPECT_EQ(Document().GetInterpreter().moves.size(), 2u);
    EXPECT_EQ(Document().currentMove, 12);
    EXPECT_EQ(Document().lastSimulatedMove, 11);
    EXPECT_EQ(Document().currentToolIndex, 2);
    EXPECT_EQ(Document().reservedSimulationValues, (std::array<int, 2>{5, -6}));
    EXPECT_FALSE(Document().showPoints);
    EXPECT_TRUE(Document().showOrientations);
    EXPECT_EQ(Document().simulationSettings.precision, 0.1f);
    EXPECT_EQ(Document().simulationSettings.accuracy, 2);
    EXPECT_EQ(Document().viewer.eyePosition, cadcam::hbTPoint3d<float>(120, -80, 90));
    EXPECT_EQ(Document().viewer.sceneCenter, cadcam::hbTPoint3d<float>(50, 30, 15));
    EXPECT_EQ(Document().viewer.zoom, 1.5f);
    // No engine set-up: the engine keeps the state of the loaded ".bin".
    EXPECT_TRUE(Log().empty());
}

TEST_F(SimulationFileTest, AFileWithOneByteCharactersAndThirtyTwoBitLengthsIsRead) {
    const std::wstring job = Write("part.nc", kJob);
    Bytes bytes;
    // A 0 in each of the two width bytes announces one byte per character and a length of 32 bits,
    // so the name takes 7 bytes here instead of 14. The body is the same in both forms.
    bytes.I32(922).U8(0).U8(0).Unsigned(7, 4);
    bytes.data += "part.nc";
    ASSERT_EQ(ReadError(WriteZps("narrow.zps", GoldenBody(bytes).data)), -1);
    EXPECT_EQ(Document().GetInterpreter().ncFilePath.GetText(), job);
    EXPECT_EQ(Document().currentMove, 12);
    EXPECT_EQ(Document().viewer.upDirection, cadcam::hbTPoint3d<float>(0, 0, 1));
    EXPECT_EQ(Document().viewer.zoom, 1.5f);
}

TEST_F(SimulationFileTest, EveryCutOfAFileRaisesTheEndOfStreamError) {
    Bytes bytes;
    // An empty name keeps the file at its shortest, 100 bytes, and needs no job file beside it.
    bytes.I32(922).U8(1).U8(1).Unsigned(0, 8);
    const std::string whole = GoldenBody(bytes).data;
    ASSERT_EQ(whole.size(), 100u);
    // Cuts at every length from 0 to 99, so the end falls inside fields as well as between them.
    for (std::size_t length = 0; length < whole.size(); ++length)
        EXPECT_EQ(ReadError(WriteZps("cut.zps", whole.substr(0, length))), 2018) << "first " << length << " bytes";
    // The fields read before the end keep their new values: a file cut after the current move.
    Document().lastSimulatedMove = 99;
    // 18 bytes are the 14 up to the end of the empty name and the 4 of the current move. The last
    // simulated move is missing, so its 99 stays.
    EXPECT_EQ(ReadError(WriteZps("cut.zps", whole.substr(0, 18))), 2018);
    EXPECT_EQ(Document().currentMove, 12);
    EXPECT_EQ(Document().lastSimulatedMove, 99);
    // The uncut file reads, so the errors above come from the cutting and not from the content.
    EXPECT_EQ(ReadError(WriteZps("whole.zps", whole)), -1);
}

TEST_F(SimulationFileTest, ANameLongerThanTheFileRaisesTheEndOfStreamErrorBeforeReadingIt) {
    Bytes bytes;
    // The name claims 2^40 units, or 2 TiB, and 14 bytes follow. The length has to be compared
    // with what the stream still holds before memory is taken for it.
    bytes.I32(922).U8(1).U8(1).Unsigned(uint64_t{1} << 40, 8).Units(u"part.nc");
    EXPECT_EQ(ReadError(WriteZps("long.zps", bytes.data)), 2018);
    Bytes narrow;
    // The largest 32-bit length, in the form with one-byte characters; it must count as a huge
    // number and not as -1.
    narrow.I32(922).U8(0).U8(0).Unsigned(0xFFFFFFFFu, 4);
    narrow.data += "part.nc";
    EXPECT_EQ(ReadError(WriteZps("long32.zps", narrow.data)), 2018);
}

TEST_F(SimulationFileTest, AStoredNameIsTakenFromTheFilesFolderWhateverFoldersItNames) {
    const std::wstring job = Write("x.nc", kJob);
    // Parent folders, an absolute path, backslashes and a drive letter all come down to the last
    // part of the name, looked up in the folder of the ".zps" file.
    const std::u16string names[] = {u"../../x.nc", u"/etc/x.nc", u"..\\..\\x.nc", u"C:\\jobs\\x.nc", u"x.nc"};
    for (const std::u16string& name : names) {
        Bytes bytes;
        bytes.I32(922).U8(1).U8(1).Unsigned(name.size(), 8).Units(name);
        ASSERT_EQ(ReadError(WriteZps("crafted.zps", GoldenBody(bytes).data)), -1);
        EXPECT_EQ(Document().GetInterpreter().ncFilePath.GetText(), job);
    }
    // Both kinds of slash separate, on whatever platform the test runs. A name that ends in one
    // has no last part and gives an empty string.
    const std::pair<std::wstring, std::wstring> parts[] = {
        {L"../../x.nc", L"x.nc"}, {L"/abs/x.nc", L"x.nc"}, {L"a\\b.nc", L"b.nc"}, {L"plain.nc", L"plain.nc"},
        {L"dir/", L""}, {L"", L""}};
    for (const auto& [name, part] : parts)
        EXPECT_EQ(ZpsStoredFileName(name), part) << misc::WideToNarrow(name);
}

TEST_F(SimulationFileTest, AnEmptyNameResetsTheInterpreter) {
    Document().GetInterpreter().ncFilePath = misc::hbString(Write("part.nc", kJob));
    // Parses the job first, so that the interpreter has moves and a path to lose.
    Document().GetInterpreter().ParseFile(Document().GetInterpreter().ncFilePath.GetText(), -0.1f, 0.1f, false);
    Bytes bytes;
    bytes.I32(922).U8(1).U8(1).Unsigned(0, 8);
    ASSERT_EQ(ReadError(WriteZps("empty.zps", GoldenBody(bytes).data)), -1);
    EXPECT_TRUE(Document().GetInterpreter().moves.empty());
    EXPECT_EQ(Document().GetInterpreter().ncFilePath.GetText(), L"");
}

TEST_F(SimulationFileTest, ANameBeyondTheBasicPlaneIsStoredAsSurrogatePairsAndReadBack) {
    const std::wstring name = L"\U0001D11E-\u00e9t\u00e9.nc";  // a clef, then "-été.nc"
    std::ofstream(misc::WideToNarrow(folder + name), std::ios::binary) << kJob;
    Document().GetInterpreter().ncFilePath = misc::hbString(folder + name);
    const std::wstring zps = folder + L"out.zps";
    Document().WriteSimulationFile(misc::hbString(zps));
    const std::string bytes = ReadBytes(zps);
    // Two units for the clef and seven for the rest.
    ASSERT_EQ(bytes.size(), 100u + 2 * 9);
    // The stored length counts UTF-16 units, not characters: the name has 8 characters, but 9
    // units.
    EXPECT_EQ(bytes.substr(6, 8), std::string("\x09\0\0\0\0\0\0\0", 8));
    // U+1D11E less 0x10000 is 0xD11E. Its upper ten bits give D834 and its lower ten DD1E, each
    // stored low byte first.
    EXPECT_EQ(bytes.substr(14, 4), std::string("\x34\xd8\x1e\xdd", 4));
    // Reads the name straight from the stream as well, to check the decoding apart from the search
    // for the job file.
    misc::hbStdInputStream stream(zps);
    hbZpsReader reader(stream);
    EXPECT_EQ(reader.ReadHeaderAndName(), name);
    ASSERT_EQ(ReadError(misc::hbString(zps)), -1);
    EXPECT_EQ(Document().GetInterpreter().ncFilePath.GetText(), folder + name);
}

TEST_F(SimulationFileTest, AFailedCopyIsToldAndTheSaveGoesOn) {
    // The process definition is gone by the time the simulation is saved.
    Document().GetInterpreter().ncFilePath = misc::hbString(folder + L"gone/part.nc");
    const std::wstring zps = folder + L"run.zps";
    Document().WriteSimulationFile(misc::hbString(zps));
    // The same size as with a successful copy: the name is stored and the body written although
    // the job file could not be copied.
    EXPECT_EQ(ReadBytes(zps).size(), 114u);
    ASSERT_EQ(frame.statusTexts.size(), 1u);
    EXPECT_NE(frame.statusTexts[0].find(L"could not be copied"), std::wstring::npos);
    EXPECT_NE(frame.statusTexts[0].find(folder + L"gone/part.nc"), std::wstring::npos);
}

// ---- Loading and saving by extension ----------------------------------------------------------

struct LoadCase {
    // The file to open and the engine's load calls for it; "<f>" in a call stands for the test's
    // folder, which is known only at run time.
    const char* file;
    Calls calls;
};

TEST_F(SimulationFileTest, EachExtensionLoadsItsFileWithTheProgressDialogAroundIt) {
    Bytes zps;
    zps.I32(922).U8(1).U8(1).Unsigned(0, 8);
    GoldenBody(zps);
    // The calls that follow a load of any of these kinds: ask for the workpiece, then make the
    // stock handler and the tool manager.
    const Calls setUp = {"HasWorkpiece()", "doc:CreateStockHandler", "doc:CreateToolManager"};
    // The ".zps" file holds the document's state alone, so the engine is given the ".bin" of the
    // same name. The extension is matched in any case, as "run.SIM" shows.
    const LoadCase cases[] = {
        {"run.zps", {"LoadSimulation(\"<f>run.bin\")"}},
        {"run.bin", {"LoadSimulation(\"<f>run.bin\")"}},
        {"run.SIM", {"LoadSimulation(\"<f>run.SIM\")"}},
        {"stock.wp", {"LoadWorkpiece(\"<f>stock.wp\")"}},
    };
    const std::string folderText = misc::WideToNarrow(folder);
    for (const LoadCase& c : cases) {
        // All files get the same ".zps" bytes, so a kind that wrongly read them as document state
        // would end with move 12.
        const std::wstring path = Write(c.file, zps.data);
        ClearLog();
        engine.Answer("HasWorkpiece", true);
        // Cleared so that the check below shows that this load defined the stock, which the
        // engine's answer above lets it do.
        Document().stockDefined = false;
        Document().currentMove = -1;
        ASSERT_TRUE(Document().OnOpenDocument(misc::hbString(path)));
        // The handler is set before the engine loads and removed after the last step of the
        // set-up, so it covers the whole load.
        Calls expected = {"doc:InitSimulation", "SetProgressHandler(ptr)"};
        for (std::string call : c.calls)
            expected.push_back(call.replace(call.find("<f>"), 3, folderText));
        expected.insert(expected.end(), setUp.begin(), setUp.end());
        expected.push_back("SetProgressHandler(null)");
        Calls got;
        for (const std::string& line : Log())
            if (line.starts_with("doc:InitSimulation") || line.starts_with("SetProgressHandler") ||
                line.starts_with("Load") || line.starts_with("HasWorkpiece") || line == "doc:CreateStockHandler" ||
                line == "doc:CreateToolManager")
                got.push_back(line);
        // UpdateSceneBoxFromEngine asks the engine again; only the load's own calls are compared.
        got.erase(std::unique(got.begin(), got.end()), got.end());
        EXPECT_EQ(got, expected) << c.file;
        EXPECT_TRUE(Document().stockDefined) << c.file;
        // Only the ".zps" file brings the document's state.
        EXPECT_EQ(Document().currentMove, std::string(c.file) == "run.zps" ? 12 : 0) << c.file;
    }
}

TEST_F(SimulationFileTest, AZpsOpenKeepsTheCameraItRestores) {
    Bytes zps;
    zps.I32(922).U8(1).U8(1).Unsigned(0, 8);
    // The companion file for the engine. What matters comes after its load: fitting the camera to
    // the scene then would overwrite the restored eye position and zoom.
    Write("run.bin", "");
    ASSERT_TRUE(Document().OnOpenDocument(misc::hbString(Write("run.zps", GoldenBody(zps).data))));
    EXPECT_EQ(Document().viewer.eyePosition, cadcam::hbTPoint3d<float>(120, -80, 90));
    EXPECT_EQ(Document().viewer.zoom, 1.5f);
}

TEST_F(SimulationFileTest, AnEngineErrorIsReportedAndTheHandlerRemoved) {
    engine.ThrowOn("LoadSimulation", 1, [] { throw misc::hbException(0, misc::hbString(L"the file is cut")); });
    prompt.Expect(L"the file is cut");
    // The open still returns true: the error has been shown to the user and is not passed on.
    ASSERT_TRUE(Document().OnOpenDocument(misc::hbString(Write("run.bin", "x"))));
    // Looks at the order, with the removal of the handler after the call that threw.
    const Calls handlers = engine.GetCalls({"SetProgressHandler", "LoadSimulation"});
    EXPECT_EQ(handlers, (Calls{"SetProgressHandler(ptr)", "LoadSimulation(\"" + misc::WideToNarrow(folder) +
                                                              "run.bin\")",
                               "SetProgressHandler(null)"}));
}

TEST_F(SimulationFileTest, AnotherErrorPassesOnAfterTheHandlerIsRemoved) {
    // Not an hbException, so the load does not report it. It must reach the caller, but not before
    // the handler is taken off the engine.
    engine.ThrowOn("LoadWorkpiece", 1, [] { throw std::runtime_error("out of memory"); });
    EXPECT_THROW(Document().LoadSimulation(misc::hbString(Write("stock.wp", "x"))), std::runtime_error);
    EXPECT_EQ(engine.GetCalls({"SetProgressHandler"}), (Calls{"SetProgressHandler(ptr)", "SetProgressHandler(null)"}));
}

TEST_F(SimulationFileTest, AFileOfAnotherKindThatIsNoParameterFileCannotBeLoaded) {
    prompt.Expect(L"Could not load simulation: " + folder + L"run.txt");
    // An unknown extension is tried as a parameter file. The section here is not
    // [CalvexParameter], so the engine is not asked to load and the user is told.
    Document().LoadSimulation(misc::hbString(Write("run.txt", "[Other]\nNC-File=part.nc\n")));
    EXPECT_EQ(engine.Count("LoadSimulation"), 0);
    EXPECT_EQ(engine.GetCalls({"SetProgressHandler"}), (Calls{"SetProgressHandler(ptr)", "SetProgressHandler(null)"}));
}

// One choice in the save dialog: the engine calls it leads to and whether a ".zps" file appears as
// well.
struct SaveCase {
    const char* file;
    Calls calls;
    bool zpsWritten;
};

TEST_F(SimulationFileTest, SaveSimulationSavesByTheChosenExtension) {
    const std::string f = misc::WideToNarrow(folder);
    // Saving knows fewer kinds than loading: ".sim" can be opened, but here it saves nothing, like
    // a name without extension. A ".zps" save writes the engine's ".bin" beside it, and ".wp" goes
    // through SaveSimulationExtra.
    const SaveCase cases[] = {
        {"s.zps", {"SetProgressHandler(ptr)", "SaveSimulation(\"" + f + "s.bin\")", "SetProgressHandler(null)"}, true},
        {"s.BIN", {"SetProgressHandler(ptr)", "SaveSimulation(\"" + f + "s.BIN\")", "SetProgressHandler(null)"}, false},
        {"s.wp", {"SetProgressHandler(ptr)", "SaveSimulationExtra(\"" + f + "s.wp\")", "SetProgressHandler(null)"}, false},
        {"s.sim", {"SetProgressHandler(ptr)", "SetProgressHandler(null)"}, false},
        {"s", {"SetProgressHandler(ptr)", "SetProgressHandler(null)"}, false},
    };
    for (const SaveCase& c : cases) {
        engine.ClearCalls();
        frame.statusTexts.clear();
        // Removes what an earlier row wrote, so that the file's existence tells about this row
        // alone.
        std::filesystem::remove(f + "s.zps");
        frame.saveFiles = {folder + misc::NarrowToWide(c.file, -1)};
        Document().OnSaveSimulation();
        EXPECT_EQ(engine.GetCalls({"SetProgressHandler", "SaveSimulation", "SaveSimulationExtra"}), c.calls) << c.file;
        EXPECT_EQ(std::filesystem::exists(f + "s.zps"), c.zpsWritten) << c.file;
        // Nothing saved is said in the status bar.
        EXPECT_EQ(frame.statusTexts.size(), c.calls.size() == 2 ? 1u : 0u) << c.file;
    }
    // No document name: the dialog offers "*.bin"; after an open, the document's name.
    ASSERT_FALSE(frame.saveDialogs.empty());
    EXPECT_EQ(frame.saveDialogs[0].first, L"*.bin");
    EXPECT_EQ(frame.saveDialogs[0].second, L"Calvex Core Simulation Files (*.bin)|*.bin|Calvex Core Stock Files "
                                           L"(*.wp)|*.wp|Application Sample Simulation Files(*.zps)|*.zps");
    ASSERT_TRUE(Document().OnOpenDocument(misc::hbString(Write("Part.nc", kJob))));
    Document().OnSaveSimulation();
    EXPECT_EQ(frame.saveDialogs.back().first, L"Part.bin");
}

TEST_F(SimulationFileTest, ACancelledSaveDialogSavesNothingAndAnErrorIsReported) {
    Document().OnSaveSimulation();
    // The handler is set after a file has been chosen, so a cancelled dialog leaves the engine
    // alone.
    EXPECT_EQ(engine.Count("SetProgressHandler"), 0);
    engine.ThrowOn("SaveSimulation", 1, [] { throw misc::hbException(0, misc::hbString(L"disk full")); });
    frame.saveFiles = {folder + L"s.bin"};
    prompt.Expect(L"disk full");
    Document().OnSaveSimulation();
    EXPECT_EQ(engine.GetCalls({"SetProgressHandler"}).back(), "SetProgressHandler(null)");
    // The calls are counted across the test, and the first one threw above, so this is the second.
    // Unlike a load, a save does not let a foreign exception through but reports it.
    engine.ThrowOn("SaveSimulation", 2, [] { throw std::runtime_error("bad"); });
    frame.saveFiles = {folder + L"s.bin"};
    prompt.Expect(L"UNKNOWN EXCEPTION");
    Document().OnSaveSimulation();
}

// ---- The simulation-parameter file --------------------------------------------------------------

TEST_F(SimulationFileTest, AParameterFileSetsTheDocumentAndIsHandedToTheEngine) {
    const std::wstring path = Write("params.cfg", "[CalvexParameter]\r\nMoveNumber=17\r\nPrecision=0.25\r\n"
                                                  "ShowWorkpiece=False\r\nShowTarget=TRUE\r\nShowTool=true\r\n");
    // These three start as true, so that a value taken as false or a flag cleared by the load can
    // be seen.
    Document().showStock = true;
    Document().showTarget = true;
    Document().moveStatsValid = true;
    ASSERT_TRUE(Document().LoadParameterFile(misc::hbString(path)));
    // The engine gets the parameter file itself, not a file named in it.
    EXPECT_EQ(engine.GetCalls({"LoadSimulation"}), (Calls{"LoadSimulation(\"" + misc::WideToNarrow(path) + "\")"}));
    // Stored as given, although the job is empty and has no move 17.
    EXPECT_EQ(Document().currentMove, 17);
    EXPECT_EQ(Document().simulationSettings.precision, 0.25f);
    // Values compare exactly: "False" is not "false", "TRUE" is not "true".
    EXPECT_TRUE(Document().showStock);
    // The flags lean different ways. ShowTarget is true for "true" alone, so "TRUE" clears it,
    // while ShowWorkpiece needs exactly "false" to be cleared, so "False" left it on.
    EXPECT_FALSE(Document().showTarget);
    EXPECT_TRUE(Document().showTool);
    EXPECT_FALSE(Document().moveStatsValid);
    // Without "NC-File" the job is empty.
    EXPECT_TRUE(Document().GetInterpreter().moves.empty());

    ASSERT_TRUE(Document().LoadParameterFile(
        misc::hbString(Write("p2.cfg", "[CalvexParameter]\nMoveNumber=x\nShowWorkpiece=false\nPrecision=abc\n"))));
    EXPECT_EQ(Document().currentMove, -1);  // the reset of the empty job; "x" changes nothing
    EXPECT_FALSE(Document().showStock);
    // The text does not convert, and the 0.25 of the load before is not kept either.
    EXPECT_EQ(Document().simulationSettings.precision, 1.0f);
}

TEST_F(SimulationFileTest, TheWorkpieceRepresentationChoosesTheDataModel) {
    const std::pair<const char*, int> cases[] = {
        {"HBK_FM_FIELD", 1}, {"HBK_FM_EXTFIELD", 0}, {"HBK_FM_DEXELBLOCK", 2}, {"hbk_fm_field", 2}, {"", 2}};
    for (const auto& [value, choice] : cases) {
        // Starts each value from 2, so that the results 1 and 0 show a real change. The lower-case
        // name does not have the effect of HBK_FM_FIELD: names are compared exactly.
        Document().simulationSettings.SetDataModel(2);
        ASSERT_TRUE(Document().LoadParameterFile(misc::hbString(
            Write("p.cfg", std::string("[CalvexParameter]\nWorkPieceRepresentation=") + value + "\n"))));
        EXPECT_EQ(Document().simulationSettings.dataModelChoice, choice) << value;
    }
}

TEST_F(SimulationFileTest, AParameterFileNamingTheLoadedJobKeepsItWithoutParsingAgain) {
    ASSERT_TRUE(Document().OnOpenDocument(misc::hbString(Write("part.nc", kJob))));
    // Parsing would change this count, so an equal number afterwards shows that the job was not
    // read again.
    const uint32_t handled = Document().GetInterpreter().handledInstructions;
    ClearLog();
    ASSERT_TRUE(Document().LoadParameterFile(
        misc::hbString(Write("p.cfg", "[CalvexParameter]\nNC-File=part.txt\nMoveNumber=1\n"))));
    EXPECT_EQ(Document().GetInterpreter().handledInstructions, handled);
    EXPECT_EQ(Document().GetInterpreter().moves.size(), 2u);
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "doc:InitSimulation"), 0);

    // Another job of the folder is loaded; a missing one leaves an empty job.
    Write("other.nc", "STOCK 0 0 0 10 10 10 ;\nTOOL 4 0 10 ;\nCUT X 5 ;\n");
    ASSERT_TRUE(Document().LoadParameterFile(misc::hbString(Write("p.cfg", "[CalvexParameter]\nNC-File=other.nc\n"))));
    // This job has a single CUT line, so one move tells it from the two of the job before.
    EXPECT_EQ(Document().GetInterpreter().moves.size(), 1u);
    EXPECT_EQ(Document().currentMove, 0);
    ASSERT_TRUE(Document().LoadParameterFile(
        misc::hbString(Write("p.cfg", "[CalvexParameter]\nNC-File=missing.nc\nMoveNumber=\n"))));
    EXPECT_TRUE(Document().GetInterpreter().moves.empty());
    // The empty MoveNumber changes nothing, so the -1 left by the reset stays.
    EXPECT_EQ(Document().currentMove, -1);
}

TEST_F(SimulationFileTest, AFileThatIsNoParameterFileIsRefusedAndAnEngineErrorShown) {
    // One space before the section name is enough for the file not to count as a parameter file. A
    // path without a file and a folder are refused the same way, without a prompt.
    EXPECT_FALSE(Document().LoadParameterFile(misc::hbString(Write("a.cfg", " [CalvexParameter]\n"))));
    EXPECT_FALSE(Document().LoadParameterFile(misc::hbString(folder + L"missing.cfg")));
    EXPECT_FALSE(Document().LoadParameterFile(misc::hbString(folder)));
    EXPECT_EQ(engine.Count("LoadSimulation"), 0);
    engine.ThrowOn("LoadSimulation", 1, [] { throw misc::hbException(20005, misc::hbString(L"not a simulation")); });
    prompt.Expect(L"not a simulation");
    // The section is right this time and the engine refuses. The error is shown, and the result is
    // still false, where OnOpenDocument returned true after a reported error.
    EXPECT_FALSE(Document().LoadParameterFile(misc::hbString(Write("b.cfg", "[CalvexParameter]\n"))));
}
