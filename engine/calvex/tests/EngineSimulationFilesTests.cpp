// The engine's simulation and stock files through the library: a job saved half way and
// loaded into a new engine ends exactly as an uninterrupted run; cut, damaged, foreign and
// newer files are refused with a clear error and leave the engine as it was; the
// simulation-parameter file.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "CalvexLibrary.h"
#include "EngineTools.h"
#include "FileDamage.h"
#include "MeshTools.h"
#include "SampleJob.h"
#include "nc/hbNCProcessDefinition.h"
#include "platform/tests/TestFolder.h"

namespace calvex_test {
namespace {

using testsupport::ReadFile;
using testsupport::TestFolder;
using testsupport::WriteFile;

misc::hbString Path(const std::string& path) { return misc::hbString(path); }

// Runs a step of a test; an engine error fails the test with its message.
#define STEP(action)                                                                                 \
    do {                                                                                             \
        const Error stepError = ErrorOf([&] { action; });                                            \
        if (stepError.code != -1)                                                                    \
            FAIL() << #action << ": " << stepError.code << " " << misc::hbString(stepError.message).ToNarrow(); \
    } while (false)

class SimulationFilesTest : public CalvexEngineTest {
protected:
    TestFolder folder;

    // The stock's bits: its stock file's bytes.
    std::string StockBytes(hbMotraxCalvex& e, const std::string& name) {
        e.SaveSimulationExtra(Path(folder / name));
        return ReadFile(folder / name);
    }

    // A small simulation with something of everything: a stock, a tool, targets, a moving
    // collision mesh, settings, crash records not fetched yet.
    void MakeSmallSimulation(hbMotraxCalvex& e) {
        e.SetPrecision(0.5f);
        e.SetBoxStock({0, 0, 0}, {6, 4, 3}, {}, {});
        e.SetMoveTool({{SampleJob::Tool(), 2}});
        e.SetDrawMode(3);
        e.SetWorkpieceColor(0.1f, 0.2f, 0.3f, 0.4f);
        e.SetGougeThreshold(0.05f, 1);
        e.GetColorScale(13).AddColor(-0.1f, 1, 0, 0);
        CalvexUtil::hbNCTargetRecord target;
        target.mesh = BoxMesh({1, 1, 1}, {2, 2, 2});
        e.SetTargetMeshes({target}, true);
        e.AddMovingCollisionMesh(BoxMesh({-3, -3, 0}, {-2, -2, 1}), 0.5f, At(0, 0, 0));
        e.SetMoveNumber(4);
        // the flute takes everything below z = 2 from y = -1 to 5, the shaft drags through the rest
        e.SimulateLinearMove(At(-4, 2, -8), At(10, 2, -8));
    }
};

TEST_F(SimulationFilesTest, AJobSavedHalfWayAndLoadedIntoANewEngineEndsAsAnUninterruptedRun) {
    const std::vector<SampleJob::Move> moves = SampleJob::Moves();
    const std::size_t half = moves.size() / 2;

    // Uninterrupted.
    SampleJob::SetUp(engine);
    RecordingIndexedRenderer whole;
    std::vector<hbkCrashRecord> wholeCrashes;
    SampleJob::Play(engine, moves, 0, moves.size(), wholeCrashes, whole);
    engine.Draw(&whole);

    // Half, saved; the rest in a new engine that loads it.
    std::vector<hbkCrashRecord> firstCrashes, restCrashes;
    {
        auto first = library.Create();
        SampleJob::SetUp(*first);
        RecordingIndexedRenderer renderer;
        SampleJob::Play(*first, moves, 0, half, firstCrashes, renderer);
        STEP(first->SaveSimulation(Path(folder / "half.bin")));
    }
    auto resumed = library.Create();
    STEP(resumed->LoadSimulation(Path(folder / "half.bin")));
    EXPECT_TRUE(resumed->HasWorkpiece());
    EXPECT_EQ(resumed->GetPrecision(), 0.25f);
    RecordingIndexedRenderer rest;
    SampleJob::Play(*resumed, moves, half, moves.size(), restCrashes, rest);
    resumed->Draw(&rest);

    EXPECT_EQ(resumed->GetCurrentVolume(), engine.GetCurrentVolume());
    EXPECT_EQ(resumed->GetInitialVolume(), engine.GetInitialVolume());
    EXPECT_EQ(rest.log.groups, whole.log.groups) << "the same surface groups";
    ASSERT_FALSE(restCrashes.empty()) << "the job's plunge collides after the save";
    std::vector<hbkCrashRecord> resumedCrashes = firstCrashes;
    resumedCrashes.insert(resumedCrashes.end(), restCrashes.begin(), restCrashes.end());
    ASSERT_EQ(resumedCrashes.size(), wholeCrashes.size());
    for (std::size_t i = 0; i < wholeCrashes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(resumedCrashes[i].flags, wholeCrashes[i].flags);
        EXPECT_EQ(resumedCrashes[i].moveNumber, wholeCrashes[i].moveNumber);
        EXPECT_EQ(resumedCrashes[i].toolNumber, wholeCrashes[i].toolNumber);
    }
    EXPECT_EQ(StockBytes(*resumed, "resumed.wp"), StockBytes(engine, "whole.wp")) << "the same stock bits";
}

TEST_F(SimulationFilesTest, SettingsTargetsAndUnfetchedResultsComeBack) {
    MakeSmallSimulation(engine);
    STEP(engine.SaveSimulation(Path(folder / "small.bin")));
    auto loaded = library.Create();
    STEP(loaded->LoadSimulation(Path(folder / "small.bin")));
    EXPECT_EQ(loaded->GetDrawMode(), 3);
    float r, g, b, a;
    loaded->GetWorkpieceColor(r, g, b, a);
    EXPECT_EQ((std::vector<float>{r, g, b, a}), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(loaded->GetGougeThreshold(1), 0.05f);
    EXPECT_NE(loaded->HasTarget(), 0);
    hbkMeshPointer part;
    ASSERT_TRUE(loaded->GetTargetPart(part, 0));
    EXPECT_EQ(part->GetTriangleCount(), 12u);
    std::vector<hbkCrashRecord> records;
    loaded->GetCrashRecords(records);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].flags, hbkCrashRecord::kNonCuttingEdge);
    EXPECT_EQ(records[0].toolNumber, 2);
    // the collision mesh keeps its handle; its move meets the stock
    loaded->MoveCollisionMesh(0, At(3, 3, 2));
    loaded->GetCrashRecords(records);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].flags, hbkCrashRecord::kCollisionMesh);
    EXPECT_EQ(loaded->GetCurrentVolume(), engine.GetCurrentVolume());
    // the tool came along: the next move cuts in both
    for (hbMotraxCalvex* e : {&engine, loaded.get()})
        e->SimulateLinearMove(At(3, -4, 0), At(3, 8, 0));
    EXPECT_EQ(loaded->GetCurrentVolume(), engine.GetCurrentVolume());
    EXPECT_LT(loaded->GetCurrentVolume(), loaded->GetInitialVolume());
}

TEST_F(SimulationFilesTest, AStockFileReplacesOnlyTheWorkpiece) {
    MakeSmallSimulation(engine);
    engine.SaveSimulationExtra(Path(folder / "small.wp"));
    auto other = library.Create();
    other->SetDrawMode(5);
    STEP(other->LoadWorkpiece(Path(folder / "small.wp")));
    EXPECT_TRUE(other->HasWorkpiece());
    EXPECT_EQ(other->GetDrawMode(), 5);
    EXPECT_EQ(other->GetCurrentVolume(), engine.GetCurrentVolume());
    hbkPoint3f low, high;
    other->GetStockBoundingBox(low, high);
    EXPECT_EQ(low, hbkPoint3f(0, 0, 0));
    EXPECT_EQ(high, hbkPoint3f(6, 4, 3));
    RecordingIndexedRenderer a, b;
    engine.Draw(&a);
    other->Draw(&b);
    EXPECT_EQ(a.log.groups, b.log.groups);
    EXPECT_EQ(StockBytes(*other, "again.wp"), ReadFile(folder / "small.wp"));
    // Without a stock there is nothing to write.
    auto empty = library.Create();
    EXPECT_EQ(ErrorOf([&] { empty->SaveSimulationExtra(Path(folder / "none.wp")); }).code, 20006);
    EXPECT_FALSE(std::filesystem::exists(folder / "none.wp"));
}

TEST_F(SimulationFilesTest, ASaveReplacesTheFileWholeAndLeavesNoPartialFile) {
    MakeSmallSimulation(engine);
    WriteFile(folder / "job.bin", "old content");
    engine.SaveSimulation(Path(folder / "job.bin"));
    EXPECT_NE(ReadFile(folder / "job.bin"), "old content");
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        ++files;
    EXPECT_EQ(files, 1);
    const Error error = ErrorOf([&] { engine.SaveSimulation(Path(folder / "no-such-folder/job.bin")); });
    EXPECT_EQ(error.code, 20006);
    EXPECT_NE(error.message.find(L"no-such-folder/job.bin"), std::wstring::npos);
}

// Every file a reader is handed: what it says, and that the engine is left as it was.
class DamagedFilesTest : public SimulationFilesTest {
protected:
    void SetUp() override {
        MakeSmallSimulation(engine);
        engine.SaveSimulation(Path(folder / "good.bin"));
        engine.SaveSimulationExtra(Path(folder / "good.wp"));
        target->SetPrecision(0.5f);
        target->SetBoxStock({0, 0, 0}, {2, 2, 2}, {}, {});
        target->SetDrawMode(7);
        volume = target->GetCurrentVolume();
    }
    void ExpectUnchanged() {
        EXPECT_EQ(target->GetDrawMode(), 7);
        EXPECT_EQ(target->GetCurrentVolume(), volume);
        EXPECT_EQ(target->HasTarget(), 0);
    }

    std::unique_ptr<hbMotraxCalvex, CalvexUtil::hbFreeCalvexFunction> target = library.Create();
    float volume = 0;
};

TEST_F(DamagedFilesTest, EveryPrefixOfASimulationOrStockFileIsRefused) {
    for (bool stockFile : {false, true}) {
        const std::string path = folder / (stockFile ? "good.wp" : "good.bin");
        const std::size_t size = ReadFile(path).size();
        ASSERT_GT(size, 100u);
        // the file cut shorter and shorter (the reader reads it into a buffer of its own size,
        // so that the sanitizer sees a read past its end)
        for (std::size_t length = size; length-- > 0;) {
            std::filesystem::resize_file(path, length);
            const int32_t code = ErrorOf([&] {
                                     if (stockFile)
                                         target->LoadWorkpiece(Path(path));
                                     else
                                         target->LoadSimulation(Path(path));
                                 }).code;
            if (code != 20005)
                ADD_FAILURE() << (stockFile ? "stock" : "simulation") << " file cut at " << length << ": " << code;
        }
        ExpectUnchanged();
    }
}

// Writes bytes over the file at offset.
void Patch(const std::string& path, std::size_t offset, const std::string& bytes) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(offset));
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST_F(DamagedFilesTest, FlippedBytesAreRefusedAndMendedChecksumsNeverCrashTheReader) {
    std::mt19937 random(88);
    for (bool stockFile : {false, true}) {
        const std::string path = folder / (stockFile ? "good.wp" : "good.bin");
        const std::string good = ReadFile(path);
        const std::vector<Section> sections = Sections(good);
        ASSERT_GE(sections.size(), 2u);
        const auto load = [&] {
            return ErrorOf([&] {
                       if (stockFile)
                           target->LoadWorkpiece(Path(path));
                       else
                           target->LoadSimulation(Path(path));
                   })
                .code;
        };
        int loaded = 0;
        for (int trial = 0; trial < 1500; ++trial) {
            std::string bad = good;
            const std::size_t at = std::uniform_int_distribution<std::size_t>(0, good.size() - 1)(random);
            bad[at] = static_cast<char>(bad[at] ^ (1 << std::uniform_int_distribution<int>(0, 7)(random)));
            Patch(path, at, bad.substr(at, 1));
            EXPECT_EQ(load(), 20005) << "byte " << at << " flipped";
            // the same flip with the checksum of its section made to match: the reader's own
            // checks see it
            const Section* mended = nullptr;
            for (const Section& s : sections)
                if (at >= s.payload && at < s.payload + s.size)
                    mended = &s;
            if (mended) {
                MendChecksum(bad, *mended);
                Patch(path, mended->payload + mended->size, bad.substr(mended->payload + mended->size, 4));
            }
            const int32_t code = load();
            // a harmless value (a colour, a depth that stays in order), or a memory load read that
            // leaves no room for the stock read with it (the memory error)
            if (code == -1)
                ++loaded;
            else if (code != 20005 && code != 9999)
                ADD_FAILURE() << "byte " << at << " flipped with its checksum mended: " << code;
            Patch(path, 0, good);
            if (code != -1) {
                ExpectUnchanged();
                continue;
            }
            // start over from the known state
            target->ResetSimulation();
            target->SetPrecision(0.5f);
            target->SetMemoryLoad(0);
            target->SetDrawMode(7);
            target->SetTargetMeshes({}, false);
            target->SetBoxStock({0, 0, 0}, {2, 2, 2}, {}, {});
            volume = target->GetCurrentVolume();
        }
        EXPECT_GT(loaded, 0);
    }
}

TEST_F(DamagedFilesTest, ForeignNewerAndMissingFilesAreRefusedByName) {
    const std::string good = ReadFile(folder / "good.bin");
    struct Case {
        const char* what;
        std::string bytes;
        bool stockFile;
        int32_t code;
        const wchar_t* says;
    };
    std::string newer = good;
    newer[8] = 2;
    const uint32_t crc = static_cast<uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(newer.data()), 16));
    std::memcpy(newer.data() + 16, &crc, 4);
    const std::vector<Case> cases = {
        {"an empty file", "", false, 20005, L"empty"},
        {"a text file", "solid cube\nendsolid\n", false, 20005, L"HBCALVEX"},
        {"a newer format", newer, false, 20005, L"newer engine"},
        {"a simulation given as a stock", good, true, 20005, L"a simulation file, not a stock file"},
        {"a stock given as a simulation", ReadFile(folder / "good.wp"), false, 20005,
         L"a stock file, not a simulation file"},
        {"a parameter file without its header line", "[Other]\nPrecision=2\n", false, 20005, L"HBCALVEX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder / "case.bin";
        WriteFile(path, c.bytes);
        const Error error = ErrorOf([&] {
            if (c.stockFile)
                target->LoadWorkpiece(Path(path));
            else
                target->LoadSimulation(Path(path));
        });
        EXPECT_EQ(error.code, c.code);
        EXPECT_NE(error.message.find(c.says), std::wstring::npos) << misc::hbString(error.message).ToNarrow();
        EXPECT_NE(error.message.find(L"case.bin"), std::wstring::npos);
        ExpectUnchanged();
    }
    const Error missing = ErrorOf([&] { target->LoadSimulation(Path(folder / "missing.bin")); });
    EXPECT_EQ(missing.code, 20006);
    EXPECT_NE(missing.message.find(L"missing.bin"), std::wstring::npos);
    ExpectUnchanged();
}

TEST_F(SimulationFilesTest, AParameterFileLoadsItsSimulationFileAndSetsThePrecision) {
    MakeSmallSimulation(engine);
    std::filesystem::create_directory(folder.Path() / "jobs");
    engine.SaveSimulation(Path(folder / "jobs/job.bin"));
    WriteFile(folder / "run.ini", "[CalvexParameter]\r\nNC-File=part.nc\r\nSimulationFile=jobs\\job.bin\r\n"
                                  "Precision=0.125\r\nMoveNumber=12\r\n");
    auto loaded = library.Create();
    STEP(loaded->LoadSimulation(Path(folder / "run.ini")));
    EXPECT_EQ(loaded->GetCurrentVolume(), engine.GetCurrentVolume());
    EXPECT_EQ(loaded->GetDrawMode(), 3);
    EXPECT_EQ(loaded->GetPrecision(), 0.125f);

    // Only the precision.
    WriteFile(folder / "precision.ini", "[CalvexParameter]\nPrecision=2\n");
    loaded->LoadSimulation(Path(folder / "precision.ini"));
    EXPECT_EQ(loaded->GetPrecision(), 2.0f);
    EXPECT_TRUE(loaded->HasWorkpiece());

    const std::vector<std::pair<std::string, std::wstring>> refused = {
        {"[CalvexParameter]\nPrecision=fine\n", L"\"Precision\" holds \"fine\""},
        {"[CalvexParameter]\nPrecision=-1\n", L"\"Precision\" holds \"-1\""},
        {"[CalvexParameter]\nSimulationFile=nothing.bin\n", L"nothing.bin"},
    };
    for (const auto& [text, says] : refused) {
        SCOPED_TRACE(text);
        WriteFile(folder / "bad.ini", text);
        const Error error = ErrorOf([&] { loaded->LoadSimulation(Path(folder / "bad.ini")); });
        EXPECT_NE(error.code, -1);
        EXPECT_NE(error.message.find(says), std::wstring::npos) << misc::hbString(error.message).ToNarrow();
        EXPECT_EQ(loaded->GetPrecision(), 2.0f);
    }
}

} // namespace
} // namespace calvex_test
