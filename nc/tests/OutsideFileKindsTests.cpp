#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "foundation/files/hbDynamicLibrary.h"
#include "foundation/files/hbFileName.h"
#include "foundation/files/hbFileSystem.h"
#include "foundation/hbBufferedBinaryIFStream.h"
#include "foundation/hbCanOpenForReading.h"
#include "foundation/hbException.h"
#include "foundation/scanner/hbOptimizedOutputFSMSpecification.h"
#include "foundation/settings/hbPrivateProfile.h"
#include "foundation/streams/hbIFStream.h"
#include "foundation/streams/hbOFStream.h"
#include "foundation/streams/hbStdInputStream.h"
#include "foundation/streams/hbStdOutputStream.h"
#include "mesh/hbTMesh.h"
#include "mesh/stl/hbReadSTLFile.h"
#include "mesh/stl/hbSTLWriter.h"
#include "nc/tests/InterpreterTestSupport.h"
#include "platform/hbRegistryKey.h"
#include "platform/tests/TestFolder.h"

// Every reader and every writer of files named from outside (process definitions, meshes,
// grammar tables, settings, libraries, exports) refuses a path that is not a regular file,
// at once and without touching it: a named pipe would hold the program until something
// writes to it, /dev/zero never ends, and writing or replacing a device changes the device
// (as root, renaming a new file over /dev/null replaces /dev/null).
//
// Devices are made inside the test's own folder (mknod, as root): the twin of /dev/null that
// a writer would reach there only discards bytes, and replacing it replaces a node of the test
// folder. The real /dev/zero is only ever read, through a link.

namespace {

using testsupport::TestFolder;

enum class Kind { NamedPipe, DevZero, CharacterDevice, Folder };

const char* KindName(Kind kind) {
    switch (kind) {
    case Kind::NamedPipe: return "named pipe";
    case Kind::DevZero: return "link to /dev/zero";
    case Kind::CharacterDevice: return "character device";
    case Kind::Folder: return "folder";
    }
    return "?";
}

// What a reader or writer did with the path: refused it (with the text it gave, if any), or
// took it.
struct Outcome {
    bool refused = false;
    std::string text;
};

Outcome Refused(const std::string& text = "") { return {true, text}; }
Outcome Taken(const std::string& text = "") { return {false, text}; }

std::string Narrow(const misc::hbString& text) { return text.ToNarrow(); }

// Runs the action and turns an exception into a refusal with its full message.
Outcome Catching(const std::function<Outcome()>& action) {
    try {
        return action();
    } catch (const misc::hbException& e) {
        return Refused(Narrow(e.GetFullMessage()));
    } catch (const std::exception& e) {
        return Refused(e.what());
    }
}

struct Case {
    const char* name;
    bool writes;  // writers never meet the real /dev/zero
    // Where the node goes, inside the folder (after any set-up the case needs there).
    std::function<std::string(const TestFolder&)> place;
    std::function<Outcome(const TestFolder&, const std::string& path)> run;
    // Whether the refusal's text must name the file (false for errors whose fixed text names
    // no file).
    bool namesFile = true;
};

std::string InFolder(const TestFolder& folder, const std::string& name) { return folder / name; }

std::wstring Wide(const std::string& path) { return std::filesystem::path(path).wstring(); }

const char kTinySTL[] = "solid t\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\n"
                        "endloop\nendfacet\nendsolid t\n";

std::vector<Case> Cases() {
    const auto plain = [](const char* name) {
        return [name](const TestFolder& folder) { return InFolder(folder, name); };
    };
    // The values file of a registry key whose store lies in the folder.
    const auto registryValues = [](const TestFolder& folder) {
        std::filesystem::create_directories(folder.Path() / "config" / "Maker" / "Viewer");
        return InFolder(folder, "config/Maker/Viewer/values.hbreg");
    };
    const auto openKey = [](const TestFolder& folder, platform::hbRegistryKey& key) {
        ::setenv("XDG_CONFIG_HOME", InFolder(folder, "config").c_str(), 1);  // in the child only
        return key.Open("Maker\\Viewer");
    };
    return {
        // Readers.
        {"CanOpenForReading", false, plain("job.nc"),
         [](const TestFolder&, const std::string& path) {
             return misc::CanOpenForReading(Wide(path)) ? Taken() : Refused();
         },
         false},
        {"read-ahead reader", false, plain("job.nc"),
         [](const TestFolder&, const std::string& path) {
             return Catching([&] {
                 misc::hbBufferedBinaryIFStream in(Wide(path), 4096, 1024);
                 return Taken();
             });
         },
         false},
        {"text stream", false, plain("notes.txt"),
         [](const TestFolder&, const std::string& path) {
             return Catching([&] {
                 misc::hbIFStream in(Wide(path));
                 return Taken();
             });
         }},
        {"binary input stream", false, plain("job.zps"),
         [](const TestFolder&, const std::string& path) {
             return Catching([&] {
                 misc::hbStdInputStream in(Wide(path));
                 return Taken();
             });
         },
         false},
        {"OpenFile for reading", false, plain("data.bin"),
         [](const TestFolder&, const std::string& path) {
             std::FILE* file = misc::OpenFile(misc::hbString(Wide(path)), "rb");
             if (!file)
                 return Refused();
             std::fclose(file);
             return Taken();
         },
         false},
        {"ini file read", false, plain("settings.ini"),
         [](const TestFolder&, const std::string& path) {
             return Catching([&] {
                 misc::ReadProfileString(L"Stock", L"Color", L"none", 64, misc::hbString(Wide(path)));
                 return Taken();
             });
         }},
        {"registry key read", false, registryValues,
         [openKey](const TestFolder& folder, const std::string&) {
             platform::hbRegistryKey key;
             if (platform::hbStatus opened = openKey(folder, key); !opened.Ok())
                 return Refused(opened.text);
             platform::hbRegistryValue value;
             const platform::hbStatus status = key.QueryValue("Zoom", value);
             return status.Ok() || status.code == ENOENT ? Taken(status.text) : Refused(status.text);
         }},
        {"grammar table", false, plain("parserSpec.bin"),
         [](const TestFolder&, const std::string& path) {
             misc::hbOptimizedOutputFSMSpecification<unsigned char, unsigned char, unsigned short, unsigned char, 16>
                 table;
             return Catching([&] {
                 table.LoadOptimized(Wide(path));
                 return table.stateCount == 0 ? Refused() : Taken();
             });
         },
         false},
        {"STL reader", false, plain("part.stl"),
         [](const TestFolder&, const std::string& path) {
             cadcam::hbTMesh<float> mesh(measures::metric);
             return Catching([&] {
                 cadcam::ReadSTLFile<float>(misc::hbString(Wide(path)), mesh, false, false, true);
                 return Taken(std::to_string(mesh.GetTriangleCount()) + " triangles");
             });
         },
         false},
        {"process definition", false, plain("job.nc"),
         [](const TestFolder&, const std::string& path) {
             nctest::TestInterpreter interpreter;
             return Catching([&] {
                 interpreter.ParseFile(Wide(path), 0.1f, 0.1f, false);
                 return Taken();
             });
         }},
        {"stock file of a process definition", false, plain("stock.stl"),
         [](const TestFolder& folder, const std::string&) {
             nctest::HandlingInterpreter interpreter;
             const std::wstring job = nctest::WriteFile(folder.Path().string(), "job.nc", "STOCKFILE 'stock.stl' ;\n");
             return Catching([&] {
                 interpreter.ParseFile(job, 0.1f, 0.1f, false);
                 return Taken();
             });
         }},
        {"library", false, plain("libhbEngine.so"),
         [](const TestFolder&, const std::string& path) {
             return Catching([&] {
                 misc::hbModuleHandle module = misc::LoadDynamicLibrary(misc::hbString(Wide(path)));
                 misc::FreeDynamicLibrary(module);
                 return Taken();
             });
         }},
        {"copy from", false, plain("source.nc"),
         [](const TestFolder& folder, const std::string& path) {
             return misc::CopyFile(misc::hbString(Wide(path)), misc::hbString(Wide(InFolder(folder, "copy.nc"))), false)
                        ? Taken()
                        : Refused();
         },
         false},
        // Writers.
        {"text output stream", true, plain("engagement.txt"),
         [](const TestFolder&, const std::string& path) {
             misc::hbOFStream out(Wide(path), std::ios_base::out | std::ios_base::trunc, 1);
             return out.is_open() ? Taken() : Refused();
         },
         false},
        {"binary output stream", true, plain("job.zps"),
         [](const TestFolder&, const std::string& path) {
             return Catching([&] {
                 misc::hbStdOutputStream out(Wide(path));
                 out.Write("zps", 3);
                 out.Flush();
                 return Taken();
             });
         }},
        {"OpenFile for writing", true, plain("frames.csv"),
         [](const TestFolder&, const std::string& path) {
             std::FILE* file = misc::OpenFile(misc::hbString(Wide(path)), "ab");
             if (!file)
                 return Refused();
             std::fclose(file);
             return Taken();
         },
         false},
        {"copy to", true, plain("copy.nc"),
         [](const TestFolder& folder, const std::string& path) {
             const std::string source = InFolder(folder, "source.nc");
             testsupport::WriteFile(source, "data");
             return misc::CopyFile(misc::hbString(Wide(source)), misc::hbString(Wide(path)), false) ? Taken()
                                                                                                   : Refused();
         },
         false},
        {"ini file write", true, plain("settings.ini"),
         [](const TestFolder&, const std::string& path) {
             return misc::WriteProfileString(L"Stock", L"Color", L"red", misc::hbString(Wide(path))) ? Taken()
                                                                                                   : Refused();
         },
         false},
        {"registry key write", true, registryValues,
         [openKey](const TestFolder& folder, const std::string&) {
             platform::hbRegistryKey key;
             if (platform::hbStatus opened = openKey(folder, key); !opened.Ok())
                 return Refused(opened.text);
             const platform::hbStatus status = key.SetValues({{"Zoom", platform::kRegistryTypeDword, {1, 0, 0, 0}}});
             return status.Ok() ? Taken() : Refused(status.text);
         }},
        {"STL writer", true, plain("export.stl"),
         [](const TestFolder&, const std::string& path) {
             cadcam::hbTMesh<float> mesh(measures::metric);
             return Catching([&] {
                 cadcam::WriteSTLFile(misc::hbFileName(misc::hbString(Wide(path)), false), mesh, true, true);
                 return Taken();
             });
         }},
    };
}

// Makes the node at the path; false (with the reason) when the system does not allow it.
bool MakeNode(Kind kind, const std::string& path, std::string& why) {
    int result = 0;
    switch (kind) {
    case Kind::NamedPipe: result = ::mkfifo(path.c_str(), 0600); break;
    case Kind::DevZero: result = ::symlink("/dev/zero", path.c_str()); break;
    case Kind::CharacterDevice: result = ::mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 3)); break;
    case Kind::Folder: result = ::mkdir(path.c_str(), 0700); break;
    }
    if (result != 0)
        why = std::strerror(errno);
    return result == 0;
}

// The node as it was made: same kind of file, same device, no new contents.
void ExpectUntouched(Kind kind, const std::string& path, const std::string& label) {
    struct stat info {};
    ASSERT_EQ(::lstat(path.c_str(), &info), 0) << label << ": the node is gone";
    switch (kind) {
    case Kind::NamedPipe: EXPECT_TRUE(S_ISFIFO(info.st_mode)) << label; break;
    case Kind::DevZero: {
        EXPECT_TRUE(S_ISLNK(info.st_mode)) << label;
        struct stat zero {};
        ASSERT_EQ(::stat("/dev/zero", &zero), 0);
        EXPECT_TRUE(S_ISCHR(zero.st_mode)) << label;
        break;
    }
    case Kind::CharacterDevice:
        EXPECT_TRUE(S_ISCHR(info.st_mode)) << label;
        EXPECT_EQ(info.st_rdev, makedev(1, 3)) << label;
        break;
    case Kind::Folder:
        EXPECT_TRUE(S_ISDIR(info.st_mode)) << label;
        EXPECT_TRUE(std::filesystem::is_empty(path)) << label;
        break;
    }
}

// Runs the case in a child process, so that a reader that waits on the pipe or reads
// /dev/zero without end is stopped (killed after the time limit) instead of holding or
// filling this process. The child sends back 'R' or 'T' and the outcome's text. (The test
// runs alone in its process, as CTest runs every test: no other thread holds a lock at the
// fork.)
Outcome RunInChild(const Case& c, const TestFolder& folder, const std::string& path, std::chrono::milliseconds& took,
                   bool& finished) {
    int channel[2];
    if (::pipe(channel) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return {};
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        const Outcome outcome = Catching([&] { return c.run(folder, path); });
        const std::string message = (outcome.refused ? "R" : "T") + outcome.text;
        [[maybe_unused]] ssize_t ignored = ::write(channel[1], message.data(), message.size());
        ::_exit(0);
    }
    ::close(channel[1]);
    // A refusal takes milliseconds; the limit is far above that so that a heavily loaded
    // machine (forking this process, starting the child) does not fail it. A reader that waits
    // on the pipe or reads /dev/zero without end never finishes, and is stopped here.
    constexpr auto limit = std::chrono::seconds(20);
    std::string received;
    finished = false;
    for (;;) {
        const auto left = limit - (std::chrono::steady_clock::now() - start);
        if (left <= std::chrono::milliseconds(0))
            break;
        pollfd wait{channel[0], POLLIN, 0};
        const int ready =
            ::poll(&wait, 1, static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(left).count()) + 1);
        if (ready <= 0)
            continue;
        char buffer[4096];
        const ssize_t got = ::read(channel[0], buffer, sizeof buffer);
        if (got <= 0) {
            finished = true;
            break;
        }
        received.append(buffer, static_cast<std::size_t>(got));
    }
    took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    ::close(channel[0]);
    if (!finished)
        ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (received.empty())
        return {};
    return {received[0] == 'R', received.substr(1)};
}

} // namespace

TEST(OutsideFileKinds, EveryReaderAndWriterRefusesWhatIsNotARegularFileAtOnceAndLeavesItAlone) {
    for (const Case& c : Cases()) {
        for (Kind kind : {Kind::NamedPipe, Kind::DevZero, Kind::CharacterDevice, Kind::Folder}) {
            if (kind == Kind::DevZero && c.writes)
                continue;
            const std::string label = std::string(c.name) + " on a " + KindName(kind);
            TestFolder folder;
            const std::string path = c.place(folder);
            std::string why;
            if (!MakeNode(kind, path, why)) {
                // Only devices may be refused (a container without the right to make them).
                EXPECT_EQ(kind, Kind::CharacterDevice) << label << ": " << why;
                continue;
            }
            std::chrono::milliseconds took{};
            bool finished = false;
            const Outcome outcome = RunInChild(c, folder, path, took, finished);
            EXPECT_TRUE(finished) << label << ": still waiting or reading after " << took.count() << " ms";
            EXPECT_TRUE(outcome.refused) << label << ": taken (" << outcome.text << ")";
            if (c.namesFile && kind != Kind::Folder) {
                EXPECT_NE(outcome.text.find(std::filesystem::path(path).filename().string()), std::string::npos)
                    << label << ": the error does not name the file: " << outcome.text;
            }
            ExpectUntouched(kind, path, label);
        }
    }
}

TEST(OutsideFileKinds, RegularFilesStillReadAndWrite) {
    TestFolder folder;
    const std::string settings = folder / "settings.ini";
    ASSERT_TRUE(misc::WriteProfileString(L"Stock", L"Color", L"red", misc::hbString(Wide(settings))));
    EXPECT_EQ(misc::ReadProfileString(L"Stock", L"Color", L"none", 64, misc::hbString(Wide(settings))).GetText(),
              L"red");

    const std::string stl = folder / "part.stl";
    testsupport::WriteFile(stl, kTinySTL);
    cadcam::hbTMesh<float> mesh(measures::metric);
    cadcam::ReadSTLFile<float>(misc::hbString(Wide(stl)), mesh, false, false, true);
    EXPECT_EQ(mesh.GetTriangleCount(), 1u);
    const std::string exported = folder / "export.stl";
    cadcam::WriteSTLFile(misc::hbFileName(misc::hbString(Wide(exported)), false), mesh, true, false);
    EXPECT_EQ(std::filesystem::file_size(exported), 84u + 50u);
    cadcam::WriteSTLFile(misc::hbFileName(misc::hbString(Wide(exported)), false), mesh, false, false);
    EXPECT_EQ(testsupport::ReadFile(exported).rfind("solid ascii", 0), 0u);

    std::FILE* appended = misc::OpenFile(misc::hbString(Wide(folder / "frames.csv")), "ab");
    ASSERT_NE(appended, nullptr);
    std::fputs("1,2\n", appended);
    std::fclose(appended);
    appended = misc::OpenFile(misc::hbString(Wide(folder / "frames.csv")), "ab");
    ASSERT_NE(appended, nullptr);
    std::fputs("3,4\n", appended);
    std::fclose(appended);
    EXPECT_EQ(testsupport::ReadFile(folder / "frames.csv"), "1,2\n3,4\n");
    std::FILE* truncated = misc::OpenFile(misc::hbString(Wide(folder / "frames.csv")), "wb");
    ASSERT_NE(truncated, nullptr);
    std::fclose(truncated);
    EXPECT_EQ(std::filesystem::file_size(folder / "frames.csv"), 0u);
}
