// The program under a display (Xvfb when the tests run headless): the wx application with a
// scripted prompt (the probe), and the real CalvexApplicationSample closed like a window
// manager closes it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/tests/support/hbScriptedHosts.h"
#include "foundation/hbTextConversion.h"

// Last: Xlib defines macros such as None.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

extern char** environ;

namespace {

struct ProgramRun {
    int exitCode = -1;
    std::string output;
};

std::string Narrow(const std::wstring& text) { return misc::WideToNarrow(text); }

// Starts program with arguments and extra environment; stdout goes to a file of the test.
pid_t Spawn(const std::string& program, const std::vector<std::string>& arguments,
            const std::vector<std::string>& environment, const std::string& outputPath) {
    std::vector<std::string> args{program};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    env.insert(env.end(), environment.begin(), environment.end());
    // The GTK libraries keep memory to the end of the process: not a leak of the program.
    env.push_back("LSAN_OPTIONS=suppressions=" HB_SOURCE_DIR "/app/tests/data/gui-leaks.supp:print_suppressions=0");
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

// How long a started program may take before it counts as hung: generous, since the sanitized
// program draws in software GL beside the other tests on a loaded machine.
constexpr std::chrono::seconds kProgramTimeLimit{300};

// Waits for the process to end (at most timeout); the exit code, or -1 after killing it.
int WaitFor(pid_t pid, std::chrono::seconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

ProgramRun RunProbe(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
    ProgramRun run;
    // The virtual display now and then refuses a program's connection while the whole test
    // suite starts its windows at once: a start that never reached the program is made again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (attempt > 0)
            std::this_thread::sleep_for(std::chrono::seconds(2));
        const std::string folder = Narrow(apptest::MakeTemporaryFolder());
        std::vector<std::string> env = environment;
        env.push_back("XDG_CONFIG_HOME=" + folder);
        const pid_t pid = Spawn(HB_APPLICATION_PROBE, arguments, env, folder + "out.txt");
        if (pid < 0)
            return run;
        run.exitCode = WaitFor(pid, kProgramTimeLimit);
        run.output = ReadFile(folder + "out.txt");
        if (run.output.find("Unable to initialize GTK+") == std::string::npos)
            break;
    }
    return run;
}

bool HaveDisplay() { return std::getenv("DISPLAY") != nullptr; }

// The pocket sample with its flat end mill given as the same generic revolved tool, which the
// engine takes already (typed tools reach it with the tool profile approximation). Only its
// first level is played: every move redraws the view in software GL, and the whole sample
// takes most of a minute in the sanitized build on a loaded machine.
std::string PocketWithGenericTool() {
    std::string job = ReadFile(HB_SOURCE_DIR "/samples/pocket-linear.nc");
    const std::size_t secondLevel = job.find("# Level 2");
    if (secondLevel != std::string::npos)
        job = job.substr(0, secondLevel) + "RAPID Z 40 ;\n";
    const std::string typed = "TOOL 10 0 30 ;";
    const std::size_t at = job.find(typed);
    if (at != std::string::npos)
        job.replace(at, typed.size(), "GENERICTOOL CUTTING LINE ps 0 0 pe 5 0 LINE ps 5 0 pe 5 30 LINE ps 5 30 pe 0 30 ;");
    // Not in the test's folder: the probe's run empties that one.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("hb_pocket_" + std::to_string(getpid()) + ".nc")).string();
    std::ofstream(path) << job;
    return path;
}

} // namespace

TEST(ProgramTest, StartsOnASampleWithTheEngineAndAPostedCloseExitsZero) {
    if (!HaveDisplay())
        GTEST_SKIP() << "no display (scripts/test runs the tests under Xvfb)";
    const std::string sample = PocketWithGenericTool();
    const ProgramRun run = RunProbe({"-file", sample, "play"},
                             {"HB_PROBE_LIBRARY_FOLDER=" + Narrow(apptest::RuntimeFolder())});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("STARTED engine=yes file=" + sample + "\n"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("BOX:"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("EXIT engine=no"), std::string::npos) << "the engine is released at the close";
    // The tool bar: load, the run, the camera, the display switches, the analysis, About (by wx
    // id: command ids of 0x8000 and above without that bit).
    std::string buttons = "TOOLBAR";
    for (int command : {32771, 0, 101, 32773, 32798, 102, 32896, 0, 32832, 0, 32782, 32786, 32806, 32812, 0, 32796,
                        32827, 32821, 0, 32977, 32853, 32854, 0, 32788, 0, 57664})
        buttons += command == 0 ? std::string(" -") : " " + std::to_string(command >= 0x8000 ? command - 0x8000 : command);
    EXPECT_NE(run.output.find(buttons + "\n"), std::string::npos) << buttons << "\n" << run.output;
}

// Play from the command line runs the loop in the wx frame to the end of the job; the status
// bar then shows the run status.
TEST(ProgramTest, PlayRunsTheSampleToItsEndAndTheStatusShowsTheRun) {
    if (!HaveDisplay())
        GTEST_SKIP() << "no display (scripts/test runs the tests under Xvfb)";
    const ProgramRun run = RunProbe({"-file", PocketWithGenericTool(), "play"},
                                    {"HB_PROBE_LIBRARY_FOLDER=" + Narrow(apptest::RuntimeFolder())});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("BOX:"), std::string::npos) << run.output;
    const std::size_t status = run.output.find("STATUS [3-Axis] BlkNo: ");
    ASSERT_NE(status, std::string::npos) << run.output;
    // Every move was simulated: "BlkNo: n/n (100.00%)".
    EXPECT_NE(run.output.find("(100.00%)", status), std::string::npos) << run.output;
    // Nothing left to play and an engine that plays no record: Play is disabled and pressed.
    EXPECT_NE(run.output.find("PLAY enabled=no checked=yes\n", status), std::string::npos) << run.output;
}

// The progress dialog serves the events from inside the (simulated) engine operation, so a
// Cancel waiting in the queue reaches it and aborts the operation at once.
TEST(ProgramTest, CancelInTheProgressDialogAbortsTheOperationWhileItRuns) {
    if (!HaveDisplay())
        GTEST_SKIP() << "no display (scripts/test runs the tests under Xvfb)";
    const ProgramRun run = RunProbe({}, {"HB_PROBE_LIBRARY_FOLDER=" + Narrow(apptest::RuntimeFolder()),
                                         "HB_PROBE_PROGRESS=1"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::size_t line = run.output.find("PROGRESS aborted=yes at=");
    ASSERT_NE(line, std::string::npos) << run.output;
    // Cancel is posted just before position 50 and handled by that position's refresh (51 at
    // worst, should the window system hold it back once).
    const int at = std::atoi(run.output.c_str() + line + 24);
    EXPECT_GE(at, 50) << run.output;
    EXPECT_LE(at, 51) << run.output;
    EXPECT_NE(run.output.find("caption=Saving (", line), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(" shown=yes\n", line), std::string::npos) << run.output;
}

TEST(ProgramTest, WithoutTheEngineLibraryTheBoxShowsAndNoEngineIsMade) {
    if (!HaveDisplay())
        GTEST_SKIP() << "no display (scripts/test runs the tests under Xvfb)";
    const std::string empty = Narrow(apptest::MakeTemporaryFolder()) + "libs/";
    std::filesystem::create_directories(empty);
    const ProgramRun run = RunProbe({}, {"HB_PROBE_LIBRARY_FOLDER=" + empty});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("BOX: Calvex *.dll not found as : " + empty + "libhbCalvex.so\n"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("STARTED engine=no"), std::string::npos) << run.output;
}

TEST(ProgramTest, APlainArgumentNamingNoFileGetsTheOpensOwnErrorAndTheProgramStays) {
    if (!HaveDisplay())
        GTEST_SKIP() << "no display (scripts/test runs the tests under Xvfb)";
    const ProgramRun run = RunProbe({"/no/such/job.nc"}, {"HB_PROBE_LIBRARY_FOLDER=" + Narrow(apptest::RuntimeFolder())});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Opened once the engine is loaded, as "-file" opens it: one box naming the file.
    EXPECT_NE(run.output.find("BOX: Cannot open the file \"/no/such/job.nc\": No such file or directory.\n"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("Calvex not found."), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("STARTED engine=yes file=\n"), std::string::npos) << run.output;
}

TEST(ProgramTest, ADroppedFileIsOpened) {
    if (!HaveDisplay())
        GTEST_SKIP() << "no display (scripts/test runs the tests under Xvfb)";
    const std::string sample = HB_SOURCE_DIR "/samples/milling-3axis.nc";
    const ProgramRun run = RunProbe({}, {"HB_PROBE_LIBRARY_FOLDER=" + Narrow(apptest::RuntimeFolder()),
                                         "HB_PROBE_DROP=" + sample});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("STARTED engine=yes file=" + sample + "\n"), std::string::npos) << run.output;
}

TEST(ProgramTest, TheHelpMenuBoxesShowTheKeyWordsAndTheUsage) {
    if (!HaveDisplay())
        GTEST_SKIP() << "no display (scripts/test runs the tests under Xvfb)";
    const std::string libraries = "HB_PROBE_LIBRARY_FOLDER=" + Narrow(apptest::RuntimeFolder());
    const ProgramRun keyWords = RunProbe({}, {libraries, "HB_PROBE_COMMAND=32898"});
    EXPECT_EQ(keyWords.exitCode, 0) << keyWords.output;
    EXPECT_NE(keyWords.output.find("DIALOG 151 ZPS Key Words\n"), std::string::npos)
        << keyWords.output;
    // The key words, one a line, in order.
    EXPECT_NE(keyWords.output.find("|ARCCUT|"), std::string::npos) << keyWords.output;
    EXPECT_NE(keyWords.output.find("|STOCK|STOCKCUBE|"), std::string::npos) << keyWords.output;
    const ProgramRun about = RunProbe({}, {libraries, "HB_PROBE_COMMAND=57664"});
    EXPECT_EQ(about.exitCode, 0) << about.output;
    EXPECT_NE(about.output.find("DIALOG 100 About Calvex Application Sample\n"), std::string::npos) << about.output;
}

TEST(ProgramTest, TheSingleTargetsPopupFollowsTheTargetCount) {
    if (!HaveDisplay())
        GTEST_SKIP() << "no display (scripts/test runs the tests under Xvfb)";
    const ProgramRun run = RunProbe({}, {"HB_PROBE_TARGET_MENUS=0,1,2;3,4;0;"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Command 32907 + id, taken as wx id without the top bit: 139 + id. "T&arget" needs an
    // engine with a target and "T&ool" an engine, and the probe finds none beside itself: only
    // one target id enables "T&arget".
    EXPECT_NE(run.output.find("VIEW Side view|Front View|Top view|Center view |Path[Enable =95 "), std::string::npos)
        << run.output;
    const std::string views[] = {
        "|-Target|Single targets[0=139 1=140 2=141 ]|-Tool|",
        "|-Target|Single targets[3=142 4=143 ]|-Tool|",
        "|Target|-Tool|",
        "|-Target|-Tool|",
    };
    std::size_t at = 0;
    for (const std::string& view : views) {
        at = run.output.find(view, at);
        ASSERT_NE(at, std::string::npos) << view << run.output;
    }
}

TEST(ProgramTest, TheLoadCommandsOfferTheirFileKinds) {
    if (!HaveDisplay())
        GTEST_SKIP() << "no display (scripts/test runs the tests under Xvfb)";
    // A dialog answered without a file chooses nothing: nothing is opened and no box comes. The
    // target mesh needs a stock: its program opens a sample first.
    const struct {
        const char* command;
        const char* files;
        std::vector<std::string> arguments;
    } cases[] = {
        {"32771",
         "FILES All loadable formats (*.txt;*.nc;*.ostr;*.csb;*.cl;*.cldata;*.zps;*.bin;*.wp;*.ini;*.stl)|"
         "*.txt;*.nc;*.ostr;*.csb;*.cl;*.cldata;*.zps;*.bin;*.wp;*.ini;*.stl|All Files (*.*)|*\n",
         {}},
        {"32790",
         "FILES All binary simulation formats (*.bin; *.wp; *.zps)|*.bin;*.wp;*.zps|Calvex Core Simulation Files "
         "(*.bin)|*.bin|Calvex Core Stock Files (*.wp)|*.wp|Application Sample Simulation Files (*.zps)|*.zps\n",
         {}},
        {"32792", "FILES Calvex Record Files (*.csb)|*.csb|All Files (*.*)|*\n", {}},
        {"32972", "FILES Target Mesh Definition (*.stl)|*.stl|All files (*.*)|*\n",
         {HB_SOURCE_DIR "/samples/milling-3axis.nc"}},
    };
    for (const auto& c : cases) {
        const ProgramRun run = RunProbe(c.arguments, {"HB_PROBE_LIBRARY_FOLDER=" + Narrow(apptest::RuntimeFolder()),
                                                      std::string("HB_PROBE_COMMAND=") + c.command});
        EXPECT_EQ(run.exitCode, 0) << c.command << run.output;
        EXPECT_NE(run.output.find(c.files), std::string::npos) << c.command << run.output;
        EXPECT_EQ(run.output.find("BOX:"), std::string::npos) << c.command << run.output;
    }
}

namespace {

// The process that made a window (its _NET_WM_PID), or 0.
long WindowProcess(Display* display, Window window) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = 0;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL,
                           &type, &format, &count, &after, &data) == Success &&
        data) {
        if (type == XA_CARDINAL && format == 32 && count == 1)
            pid = *reinterpret_cast<long*>(data);
        XFree(data);
    }
    return pid;
}

// The window of that title made by process pid, or 0. Other programs of the tests may show
// windows of the same title on the same display at the same time.
Window FindWindow(Display* display, Window window, const std::string& title, pid_t pid) {
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        const bool match = title == name && WindowProcess(display, window) == pid;
        XFree(name);
        if (match)
            return window;
    }
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i)
        found = FindWindow(display, children[i], title, pid);
    if (children)
        XFree(children);
    return found;
}

// Windows of other processes may go while the tree is read: their errors are not the test's.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

} // namespace

// Starts the real program on the pocket and closes its window as a window manager does, wait
// after the window appeared; the exit code (-1: killed as hung), and the settings folder.
int CloseByTheWindowSystem(std::chrono::milliseconds wait, std::string& folder) {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return -3;
    XSetErrorHandler(IgnoreXError);
    folder = Narrow(apptest::MakeTemporaryFolder());
    const std::string program = Narrow(apptest::RuntimeFolder()) + "CalvexApplicationSample";
    const pid_t pid = Spawn(program, {"-file", PocketWithGenericTool(), "play"},
                            {"XDG_CONFIG_HOME=" + folder}, folder + "out.txt");
    if (pid <= 0) {
        XCloseDisplay(display);
        return -4;
    }
    Window window = 0;
    for (int i = 0; i < 600 && !window; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        window = FindWindow(display, DefaultRootWindow(display), "Calvex Application Sample", pid);
    }
    if (window) {
        std::this_thread::sleep_for(wait);
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &event);
        XFlush(display);
    }
    const int exitCode = WaitFor(pid, kProgramTimeLimit);
    XCloseDisplay(display);
    return window ? exitCode : -5;
}

TEST(ProgramTest, TheRealProgramClosedByTheWindowSystemExitsZero) {
    if (!HaveDisplay())
        GTEST_SKIP() << "no display (scripts/test runs the tests under Xvfb)";
    // Closed while it plays or after (start-up finished: open and play are posted first): the
    // window goes once the loop has returned.
    std::string folder;
    const int exitCode = CloseByTheWindowSystem(std::chrono::seconds(2), folder);
    ASSERT_NE(exitCode, -5) << "the main window did not appear";
    EXPECT_EQ(exitCode, 0) << ReadFile(folder + "out.txt");
    // The recent-file list now holds the sample.
    EXPECT_TRUE(std::filesystem::exists(folder + "Tessaron GmbH, Orbenfeld/CalvexApplicationSample/Recent File List"));
}

// Closed as soon as the window shows, before the start-up's posted open and play have run:
// the program ends instead of opening the file into a core already shut down (which waited
// in a box about the missing engine).
TEST(ProgramTest, TheRealProgramClosedBeforeItsStartUpFinishedExitsZero) {
    if (!HaveDisplay())
        GTEST_SKIP() << "no display (scripts/test runs the tests under Xvfb)";
    std::string folder;
    const int exitCode = CloseByTheWindowSystem(std::chrono::milliseconds(0), folder);
    ASSERT_NE(exitCode, -5) << "the main window did not appear";
    EXPECT_EQ(exitCode, 0) << ReadFile(folder + "out.txt");
}

TEST(ProgramTest, TheSaveAndExportCommandsOfferTheirFileKindsOnAnOpenJob) {
    if (!HaveDisplay())
        GTEST_SKIP() << "no display (scripts/test runs the tests under Xvfb)";
    // They need a stock: the job's is set up when it is opened. A dialog answered without a file
    // writes nothing and brings no box.
    const struct {
        const char* command;
        const char* files;
    } cases[] = {
        {"32791", "FILES Calvex Core Simulation Files (*.bin)|*.bin|Calvex Core Stock Files (*.wp)|*.wp|"
                  "Application Sample Simulation Files(*.zps)|*.zps\n"},
        {"32789", "FILES Stereo Lithography Files (*.stl)|*.stl|All Files (*.*)|*\n"},
        {"32862", "FILES Text file(*.txt)|*.txt|All Files (*.*)|*\n"},
        {"33014", "FILES Text file(*.txt)|*.txt|All Files (*.*)|*\n"},
    };
    const std::string sample = HB_SOURCE_DIR "/samples/pocket-linear.nc";
    for (const auto& c : cases) {
        const ProgramRun run = RunProbe({"-file", sample}, {"HB_PROBE_LIBRARY_FOLDER=" + Narrow(apptest::RuntimeFolder()),
                                                            std::string("HB_PROBE_COMMAND=") + c.command});
        EXPECT_EQ(run.exitCode, 0) << c.command << run.output;
        EXPECT_NE(run.output.find("STARTED engine=yes file=" + sample + "\n"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.files), std::string::npos) << c.command << run.output;
        EXPECT_EQ(run.output.find("BOX:"), std::string::npos) << c.command << run.output;
    }
}
