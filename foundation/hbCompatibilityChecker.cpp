/*
 * Compares the build settings the library was compiled with to those of a file that uses it, and
 * describes the differences on standard error. Check leaves at once when the settings are equal;
 * otherwise MismatchReport builds the text and ShowMismatchMessage decides whether to print it. A
 * process-wide flag remembers that a mismatch came up, and the first report is kept for later
 * callers. Since checks run during static initialisation, this shared state is either
 * constant-initialised or built on first use.
 */
#include "foundation/hbCompatibilityChecker.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace misc {
namespace {

// Constant-initialised, so usable from any static initialiser.
constinit std::atomic<bool> g_mismatchShown{false};
// Guards the recorded report, which is read and written through RecordedReport; the flag above is
// atomic and does not need it.
constinit std::mutex g_reportLock;

// The first report of the process, kept for the program's start-up to ask the user about.
// Built on first use (a static initialiser of another file may run before this file's).
std::string& RecordedReport() {
    static std::string report;
    return report;
}

// Appends printf-style text of at most 511 characters per call. vsnprintf returns the length the
// full text would have had, so the count is capped at what the buffer really holds; a negative
// result, an error, appends nothing.
void Append(std::string& out, const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    int written = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (written > 0)
        out.append(buffer, std::min(static_cast<std::size_t>(written), sizeof buffer - 1));
}

// Any value other than 1 counts as a release build.
const char* Configuration(int32_t debug) { return debug == 1 ? "DEBUG" : "RELEASE"; }

} // namespace

std::string GetCompilerVersionName(int32_t version) {
    switch (version) {
    case 1200: return "Visual Studio 6.0";
    case 1300: return "Visual Studio 7.0";
    case 1310: return "Visual Studio 7.1";
    case 1400: return "Visual Studio 8.0 (VS 2005)";
    case 1500: return "Visual Studio 9.0 (VS 2008)";
    case 1600: return "Visual Studio 10.0 (VS 2010)";
    case 1700: return "Visual Studio 11.0 (VS 2012)";
    case 1800: return "Visual Studio 12.0 (VS 2013)";
    case 1900: return "Visual Studio 14.0 (VS 2015)";
    default: break;
    }
    // GCC versions are packed as major * 10000 + minor * 100 + patch: 130201 gives 13, then 1302 %
    // 100 = 2, then 1, so "GCC 13.2.1".
    if (version >= 10000)
        return "GCC " + std::to_string(version / 10000) + "." + std::to_string(version / 100 % 100) + "." +
               std::to_string(version % 100);
    return "Unknown Version";
}

// The settings macro is expanded in this source file, so it yields the settings the library itself
// is compiled with, not those of the caller.
hbCompatibilityChecker::hbCompatibilityChecker()
    : m_library(HB_BUILD_SETTINGS_OF_THIS_FILE), m_revision(GetLibraryRevision()) {}

hbCompatibilityChecker::hbCompatibilityChecker(const hbBuildSettings& library, int32_t revision)
    : m_library(library), m_revision(revision) {}

std::string hbCompatibilityChecker::MismatchReport(const hbBuildSettings& yours) const {
    const hbBuildSettings& ours = m_library;
    // Equal settings give an empty report even when the revisions differ; a revision difference is
    // mentioned only beside a settings difference.
    if (ours == yours)
        return {};
    const char* mismatch = "Mismatch!";
    std::string report;
    if (ours.compilerVersion != yours.compilerVersion)
        Append(report, "Visual Studio Version %s\nYour compiler: %s, Tessaron compiled with: %s\n\n", mismatch,
               GetCompilerVersionName(yours.compilerVersion).c_str(),
               GetCompilerVersionName(ours.compilerVersion).c_str());
    if (ours.debug != yours.debug)
        Append(report, "DEBUG / RELEASE %s\nYour configuration is: %s, Tessaron compiled as: %s\n\n", mismatch,
               Configuration(yours.debug), Configuration(ours.debug));
    // Each format must take one string and then two integers, yours before ours, because the loop
    // below passes the same arguments to all of them.
    struct Number {
        const char* format;
        int32_t yours;
        int32_t ours;
    } numbers[] = {
        {"_ITERATOR_DEBUG_LEVEL %s\nYour setting: %d, Tessaron compiled value: %d\n\n", yours.iteratorDebugLevel,
         ours.iteratorDebugLevel},
        {"_SECURE_SCL %s\nYour setting: %d, Tessaron compiled value: %d\n\n", yours.secureChecks, ours.secureChecks},
        {"_HAS_ITERATOR_DEBUGGING %s\nYour setting: %d, Tessaron compiled value: %d\n\n", yours.iteratorDebugging,
         ours.iteratorDebugging},
        {"Size of string %s\nYour setting: %d, Tessaron compiled value: %d\n\n", yours.stringSize, ours.stringSize},
        {"Size of vector<double> %s\nYour setting: %d, Tessaron compiled value: %d\n\n", yours.vectorSize,
         ours.vectorSize},
        {"Size of vector<double>::iterator %s\nYour setting: %d, Tessaron compiled value: %d\n\n",
         yours.iteratorSize, ours.iteratorSize},
    };
    for (const Number& n : numbers)
        if (n.yours != n.ours)
            Append(report, n.format, mismatch, n.yours, n.ours);
    if (m_revision != GetLibraryRevision())
        Append(report, "Revision of Tessaron-Library %s (Not critical)\nExpected: %d, Tessaron compiled with: %d\n\n",
               mismatch, GetLibraryRevision(), m_revision);
    report += "Make sure you are not mixing debug and release DLLs or Assemblies.\n"
              "Please contact Tessaron Support if you need advice on how to resolve the incompatibilities, "
              "thank you!";
    return report;
}

void hbCompatibilityChecker::Check(const hbBuildSettings& usingFile) {
    if (m_library == usingFile)
        return;
    try {
        ShowMismatchMessage(MismatchReport(usingFile));
    } catch (...) {
        // Nothing may leave a start-up check; the report could not even be built.
        std::fputs("Incompatible Tessaron-Version!\n", stderr);
    }
}

bool hbCompatibilityChecker::ShowMismatchMessage(const std::string& report) {
    // The exchange sets the flag and reads its earlier value in one step, so of several threads
    // arriving together exactly one sees false. Without show-once a checker prints every time.
    bool shownBefore = g_mismatchShown.exchange(true);
    if (shownBefore && m_showOnce)
        return false;
    {
        const std::lock_guard<std::mutex> lock(g_reportLock);
        // A later report does not replace the first one.
        if (RecordedReport().empty())
            RecordedReport() = report;
    }
    // The whole message is put together first and written with a single call.
    std::string text = "Incompatible Tessaron-Version!\n" + report + "\n";
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
    return true;
}

bool WasMismatchMessageShown() { return g_mismatchShown.load(); }

// Returns a copy made under the lock, so the caller's text is unaffected by a report recorded
// later; it is empty when none has been recorded.
std::string GetRecordedMismatchReport() {
    const std::lock_guard<std::mutex> lock(g_reportLock);
    return RecordedReport();
}

} // namespace misc
