// Recording the program's calls into a record file and replaying it through the library: a
// replayed sample run leaves the same stock bits as the run, also when the recording started
// half way; the record's place; a replay writes no file; cut and damaged records are refused
// with a clear error, never a crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "CalvexLibrary.h"
#include "EngineTools.h"
#include "FileDamage.h"
#include "SampleJob.h"
#include "platform/tests/TestFolder.h"

namespace calvex_test {
namespace {

using testsupport::EnvironmentScope;
using testsupport::ReadFile;
using testsupport::TestFolder;

// Two engines work side by side: the inherited engine makes the record and player replays it, so
// equal results can only come through the record file. The members depend on their order: folder
// must exist before data points XDG_DATA_HOME into it, and player is created after that. They are
// destroyed in reverse order.
class RecordingTest : public CalvexEngineTest {
protected:
    TestFolder folder;
    EnvironmentScope data{"XDG_DATA_HOME", folder.Path().string()};
    std::unique_ptr<hbMotraxCalvex, CalvexUtil::hbFreeCalvexFunction> player = library.Create();

    // Must match the place below XDG_DATA_HOME where the engine puts its records. Iterating it
    // throws if no recording has created the folder yet.
    std::filesystem::path Records() const { return folder.Path() / "hbCalvex" / "records"; }

    // The one finished record in the folder.
    std::string TheRecord() {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(Records()))
            found.push_back(entry.path().string());
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value;
        // hence the guard for an empty list below.
        EXPECT_EQ(found.size(), 1u);
        return found.empty() ? std::string() : found.front();
    }

    // Saves beside the records folder, not in it, so the count in TheRecord is not disturbed. The
    // tests call it while nothing is being recorded, which keeps the save itself out of the
    // entries.
    std::string Bits(hbMotraxCalvex& e, const std::string& name) {
        e.SaveSimulationExtra(misc::hbString(folder / name));
        return ReadFile(folder / name);
    }

    // Plays the whole record; the entries' texts.
    std::vector<std::string> PlayAll(hbMotraxCalvex& e, const std::string& record) {
        e.OpenRecordPlayer(misc::hbString(record));
        std::vector<std::string> entries;
        // An empty text is the only end mark, so an entry whose text came back empty would end the
        // replay early.
        for (std::string entry; !(entry = e.PlayNextRecord().ToNarrow()).empty();)
            entries.push_back(entry);
        EXPECT_EQ(e.PlayNextRecord().ToNarrow(), "") << "the end stays the end";
        return entries;
    }
};

TEST_F(RecordingTest, ARecordedRunReplayedIntoAFreshEngineLeavesTheSameStock) {
    const std::vector<SampleJob::Move> moves = SampleJob::Moves();
    EXPECT_FALSE(engine.IsRecording());
    engine.StartRecording();
    EXPECT_TRUE(engine.IsRecording());
    // Set up after StartRecording, so the precision and stock calls become entries too; the check
    // for SetPrecision(0.25) below relies on this.
    SampleJob::SetUp(engine);
    engine.GetColorScale(13).AddColor(-0.1f, 1, 0, 0);
    RecordingIndexedRenderer renderer;
    std::vector<hbkCrashRecord> crashes;
    SampleJob::Play(engine, moves, 0, moves.size(), crashes, renderer);
    engine.StopRecording();
    EXPECT_FALSE(engine.IsRecording());
    ASSERT_FALSE(crashes.empty()) << "the sample job collides";

    const std::string record = TheRecord();
    EXPECT_EQ(std::filesystem::path(record).extension(), ".csb");
    EXPECT_EQ(std::filesystem::path(record).filename().string().rfind("record-", 0), 0u);
    const std::vector<std::string> entries = PlayAll(*player, record);
    int draws = 0, moved = 0;
    for (const std::string& entry : entries) {
        // Each comparison adds 0 or 1. Draw( may stand anywhere in an entry, while rfind with
        // position 0 accepts a move's name only at the very start.
        draws += entry.find("Draw(") != std::string::npos;
        moved += entry.rfind("SimulateLinearMove(", 0) == 0 || entry.rfind("SimulateArcMove(", 0) == 0;
    }
    // One draw for every ten whole moves: the division drops the remainder, so 25 moves would mean
    // 2 draws.
    EXPECT_EQ(draws, static_cast<int>(moves.size() / 10));
    EXPECT_EQ(moved, static_cast<int>(moves.size()));
    EXPECT_NE(std::find(entries.begin(), entries.end(), "SetPrecision(0.25)"), entries.end());
    EXPECT_EQ(Bits(*player, "replayed.wp"), Bits(engine, "recorded.wp"));
    EXPECT_EQ(player->GetCurrentVolume(), engine.GetCurrentVolume());
    // 0.25 is exact in binary, so comparing the floats for equality is sound.
    EXPECT_EQ(player->GetPrecision(), 0.25f);
}

TEST_F(RecordingTest, ARecordStartedHalfWayReplaysFromWhereItStarted) {
    const std::vector<SampleJob::Move> moves = SampleJob::Moves();
    SampleJob::SetUp(engine);
    RecordingIndexedRenderer renderer;
    std::vector<hbkCrashRecord> crashes;
    SampleJob::Play(engine, moves, 0, moves.size() / 2, crashes, renderer);
    engine.StartRecording();
    engine.StartRecording();  // already recording: the same record goes on
    SampleJob::Play(engine, moves, moves.size() / 2, moves.size(), crashes, renderer);
    engine.StopRecording();
    engine.StopRecording();  // not recording: nothing

    // The player gets no set-up of its own: the stock and settings from before the start must come
    // out of the record. TheRecord also shows that the second StartRecording opened no second
    // file.
    PlayAll(*player, TheRecord());
    EXPECT_EQ(Bits(*player, "replayed.wp"), Bits(engine, "recorded.wp"));
}

TEST_F(RecordingTest, AReplayShowsSavesAndExportsButWritesNoFile) {
    engine.StartRecording();
    engine.SetPrecision(0.5f);
    engine.SetBoxStock({0, 0, 0}, {6, 4, 3}, {}, {});
    const std::string bin = folder / "saved.bin", stl = folder / "saved.stl";
    engine.SaveSimulation(misc::hbString(bin));
    engine.SaveStockMeshSTL(misc::hbString(stl), 0);
    engine.StopRecording();
    // The recorded run really wrote both files; they must go first, or the checks after the replay
    // could not tell whether it wrote them again.
    std::filesystem::remove(bin);
    std::filesystem::remove(stl);

    const std::vector<std::string> entries = PlayAll(*player, TheRecord());
    // Precision, stock and the two saves, in call order; ASSERT because entries 2 and 3 are
    // indexed next.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[2], "SaveSimulation(\"" + bin + "\")");
    EXPECT_EQ(entries[3], "SaveStockMeshSTL(\"" + stl + "\", 0)");
    EXPECT_FALSE(std::filesystem::exists(bin));
    EXPECT_FALSE(std::filesystem::exists(stl));
    EXPECT_TRUE(player->HasWorkpiece());
}

TEST_F(RecordingTest, LoadsAreReplayedFromTheStateInTheRecord) {
    // the loaded file is gone when the record is played: the record holds what it loaded
    SampleJob::SetUp(engine);
    const std::string bin = folder / "job.bin";
    engine.SaveSimulation(misc::hbString(bin));
    const std::string before = Bits(engine, "before.wp");
    // Clears the job, so that the recording starts without it and only the load can bring it back.
    engine.ResetSimulation();
    engine.StartRecording();
    engine.LoadSimulation(misc::hbString(bin));
    engine.StopRecording();
    std::filesystem::remove(bin);

    const std::vector<std::string> entries = PlayAll(*player, TheRecord());
    // The set-up, save and reset came before StartRecording and so are no entries.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0], "LoadSimulation(\"" + bin + "\")");
    EXPECT_EQ(Bits(*player, "replayed.wp"), before);
}

TEST_F(RecordingTest, MissingForeignCutAndDamagedRecordsAreRefusedNeverCrash) {
    EXPECT_EQ(player->PlayNextRecord().ToNarrow(), "") << "no record open";
    const Error missing = ErrorOf([&] { player->OpenRecordPlayer(misc::hbString(folder / "none.csb")); });
    // 20006 is for a file that is not there; one that is there but cannot be read as a record
    // gives 20005.
    EXPECT_EQ(missing.code, 20006);
    EXPECT_NE(missing.message.find(L"none.csb"), std::wstring::npos);
    engine.SetPrecision(0.5f);
    engine.SetBoxStock({0, 0, 0}, {6, 4, 3}, {}, {});
    engine.SaveSimulation(misc::hbString(folder / "job.bin"));
    const Error foreign = ErrorOf([&] { player->OpenRecordPlayer(misc::hbString(folder / "job.bin")); });
    EXPECT_EQ(foreign.code, 20005);

    // A small job on purpose: the record is replayed once for every possible length and up to
    // twice in each of 2000 trials.
    engine.StartRecording();
    engine.SetMoveTool({{SampleJob::Tool(), 2}});
    engine.SetMoveNumber(1);
    engine.SimulateLinearMove(At(-4, 2, 1), At(10, 2, 1));
    engine.GetColorScale(13).AddColor(-0.1f, 1, 0, 0);
    engine.StopRecording();
    const std::string path = TheRecord();
    const std::string good = ReadFile(path);
    // plays the record to its end; the first error's number (-1 without one)
    const auto play = [&] {
        // The same player is used throughout, so a refused record must also leave it able to open
        // the next one.
        return ErrorOf([&] {
                   player->OpenRecordPlayer(misc::hbString(path));
                   while (!player->PlayNextRecord().IsEmpty()) {
                   }
               })
            .code;
    };
    // The intact record must play without error, or the refusals below would prove nothing.
    ASSERT_EQ(play(), -1);
    // Testing before decrementing visits size - 1 down to 0 without wrapping the unsigned length:
    // 3 bytes are cut to 2, 1 and 0. Each file is a prefix of the last, so shrinking in place is
    // enough.
    for (std::size_t length = good.size(); length-- > 0;) {
        std::filesystem::resize_file(path, length);
        const int32_t code = play();
        if (code != 20005)
            ADD_FAILURE() << "record cut at " << length << ": " << code;
    }
    // The fixed seed repeats the same flips on every run with the same standard library.
    std::mt19937 random(88);
    const std::vector<Section> sections = Sections(good);
    int played = 0;
    for (int trial = 0; trial < 2000; ++trial) {
        std::string bad = good;
        const std::size_t at = std::uniform_int_distribution<std::size_t>(0, good.size() - 1)(random);
        // XOR with a single bit always changes the byte: 0x41 with bit 1 becomes 0x43.
        bad[at] = static_cast<char>(bad[at] ^ (1 << std::uniform_int_distribution<int>(0, 7)(random)));
        testsupport::WriteFile(path, bad);
        EXPECT_EQ(play(), 20005) << "byte " << at << " flipped";
        // Mending the checksum of the section hit lets the damage past that check to the code
        // reading the contents. A flip outside every payload is not mended, so the same bytes are
        // played again.
        for (const Section& s : sections)
            if (at >= s.payload && at < s.payload + s.size)
                MendChecksum(bad, s);
        testsupport::WriteFile(path, bad);
        const int32_t code = play();
        // with the checksum mended a flip may be harmless (a number), a replayed call refuses it,
        // or the memory load read leaves no room for the stock read
        if (code == -1)
            ++played;
        else if (code != 20005 && code != 20002 && code != 9999)
            ADD_FAILURE() << "byte " << at << " flipped with its checksum mended: " << code;
    }
    // Without one flip that plays through, the mending may not have worked and the second half of
    // each trial would only repeat the checksum refusal.
    EXPECT_GT(played, 0);
}

} // namespace
} // namespace calvex_test
