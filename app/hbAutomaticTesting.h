#pragma once
// Automatic testing: runs a list of files one after the other, each to its end in play or fast
// mode, and appends one row per file with the simulation time and the memory in use to a
// results file, so that engine builds can be compared.
//
// The list (read as text with byte-order-mark detection): the first line is the mode, exactly
// "Play" or "FF"; every further line is the path of one file that the document opens. Empty
// lines are skipped; a last line break opens nothing.
//
// The results file is the list's path up to its first "." (of the whole path, folders
// included) followed by "TestResults.txt": the list /tests/list.txt writes
// /tests/listTestResults.txt, /data.old/list.txt writes /dataTestResults.txt. A path without a
// "." has no results file. The file is opened to append for every row and closed after it,
// UTF-16LE with CR LF line ends, a byte-order mark only when it is empty. Before its first row
// each run writes "Simulation Mode: <mode>" and the header line
//   Testfile \t DataModel \t Precision \t Simulation_Time_Play_Mode (sec) \t Memory After Load (bytes)
// and then one row per file:
//   the list line \t data-model code \t engine precision \t seconds on the run timer \t resident bytes
// The data-model code is read once, before the first file: 1 when the engine's data model is
// 2, 2 when it is 3, else 0. The precision is read after the file was loaded, the resident set
// size after it was loaded and drawn, the time when the simulation has returned. Numbers are
// written in the given locale (its decimal separator and digit grouping), reals fixed with 8
// decimals. A row that cannot be written is lost with a line on standard error.
//
// The run, on the GUI thread:
//  1. refused (a line on standard error) while a run is in progress, since the message pump
//     inside a simulation can deliver the start key again; else the document's
//     automaticTestRunning is set (its open then keeps the target mesh) and the pause between
//     tests, testBreakMs, is read;
//  2. the list is chosen (cancel ends the run) and opened, the data-model code is read;
//  3. the first line is the mode;
//  4. for each further line: open the file, draw the scene once, read the resident set size,
//     then play or fast-forward; any other mode shows "No simulation mode defined. Please set
//     Play for play-mode and FF for ff-mode as header in automatic testfile! " and ends the run
//     without a row (so the mode is checked after the first file was opened and drawn); read
//     the time, write the row, wait the pause while serving the message pump in slices.
// automaticTestRunning is false again however the run ends; errors (a list that cannot be
// read) go on to the caller.
#include <cstdint>
#include <locale>
#include <string>

class CCalvexApplicationSampleDoc;
class hbMessagePump;
class hbMotraxCalvex;
class hbPrompt;

// The program's side of a run. The program implements it over its dialogs, its application,
// its view and its main frame; tests inject a scripted one.
class hbAutomaticTestingHost {
public:
    virtual ~hbAutomaticTestingHost() = default;
    // The open-file dialog of the list: filters "Calvex Automatic Testing Files (*.txt)" with
    // "*.txt" and "All Files (*.*)" with "*.*", initial name "*.txt". Empty when cancelled.
    virtual std::wstring ChooseListFile() = 0;
    // Opens path as the document (the application's OpenDocumentFile, which reports its own
    // failures).
    virtual void OpenFile(const std::wstring& path) = 0;
    // Draws the view's scene content once.
    virtual void DrawScene() = 0;
    // The main frame's Play and Fast commands; both return when the simulation has ended.
    virtual void Play() = 0;
    virtual void Fast() = 0;
    // The main frame's run timer in seconds.
    virtual double TimerSeconds() = 0;
    // The memory the process uses now in bytes: its resident set size.
    virtual uint64_t MemoryInUse() { return ResidentSetBytes(); }

    // The resident set size of this process (VmRSS of /proc/self/status); 0 when unknown.
    static uint64_t ResidentSetBytes();
};

// The user's locale (the environment's), or the classic one when the environment names none
// that exists.
std::locale UserLocale();

// The results file of a list path; empty when the path has no ".".
std::wstring AutomaticTestResultsPath(const std::wstring& listPath);

void AutomaticTesting(CCalvexApplicationSampleDoc& document, hbMotraxCalvex& engine, hbAutomaticTestingHost& host,
                      hbPrompt& prompt, hbMessagePump& pump, const std::locale& numbers = UserLocale());
