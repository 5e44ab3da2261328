#pragma once
// misc::hbCompatibilityChecker: the libraries and the code that uses them pass standard
// containers and strings to each other, so both must be built with the same compiler and
// the same standard-library settings. The checker holds the settings the library was built
// with; each using source file compares them with its own once at start-up (see
// foundation/hbCompatibilityCheck.h) and reports any difference.
//
// The settings on this compiler (GCC with libstdc++); the same macros are read on both sides:
//  iterator debug level   2 with _GLIBCXX_DEBUG, else 1 with _GLIBCXX_ASSERTIONS, else 0
//  secure checks          1 with _GLIBCXX_ASSERTIONS (which _GLIBCXX_DEBUG implies), else 0
//  debug flag             1 without NDEBUG (a debug configuration), 0 with it
//  compiler version       __GNUC__ * 10000 + __GNUC_MINOR__ * 100 + __GNUC_PATCHLEVEL__
//  iterator debugging     1 with _GLIBCXX_DEBUG, else 0
//  sizes                  sizeof std::string, std::vector<double>, std::vector<double>::iterator
//
// A report cannot be shown in a dialog during static initialisation: it is written to
// standard error and kept (GetRecordedMismatchReport), and the program's start-up, once it
// can ask, offers the user to go on or to quit.
#include <cstdint>
#include <string>
#include <vector>

namespace misc {

struct hbBuildSettings {
    int32_t iteratorDebugLevel;
    int32_t secureChecks;
    int32_t debug;
    int32_t compilerVersion;
    int32_t iteratorDebugging;
    int32_t stringSize;
    int32_t vectorSize;
    int32_t iteratorSize;

    friend bool operator==(const hbBuildSettings&, const hbBuildSettings&) = default;
};

// The revision of the library that the using code was compiled against.
constexpr int32_t GetLibraryRevision() { return 498535; }

// The printed name of a compiler version number: the Visual Studio names of 1200 to 1900,
// "GCC major.minor.patch" for numbers of this compiler's form (10000 and above), else
// "Unknown Version".
std::string GetCompilerVersionName(int32_t version);

class hbCompatibilityChecker {
public:
    // The record of this library's own build and revision.
    hbCompatibilityChecker();
    // A record of the given settings and revision.
    hbCompatibilityChecker(const hbBuildSettings& library, int32_t revision);
    virtual ~hbCompatibilityChecker() = default;

    const hbBuildSettings& GetLibrarySettings() const { return m_library; }
    int32_t GetRevision() const { return m_revision; }
    bool GetShowOnce() const { return m_showOnce; }
    void SetShowOnce(bool showOnce) { m_showOnce = showOnce; }

    // Compares the record with the using file's settings (HB_BUILD_SETTINGS_OF_THIS_FILE
    // expanded in that file). When everything but the revision matches it returns at once;
    // otherwise it shows the report (ShowMismatchMessage) and returns. Never throws.
    void Check(const hbBuildSettings& usingFile);

    // The report of the differences: one block per differing setting in a fixed order, the
    // revision block (not critical) when the record's revision differs from
    // GetLibraryRevision(), then the closing advice. Empty when only the revision differs.
    std::string MismatchReport(const hbBuildSettings& usingFile) const;

    // Writes "Incompatible Tessaron-Version!" and the report to standard error, keeps it as
    // the process's recorded report when it is the first, and marks the process as having
    // shown one. With the show-once flag set, nothing is written when the process has shown a
    // report before. True when it was written.
    bool ShowMismatchMessage(const std::string& report);

private:
    hbBuildSettings m_library;
    int32_t m_revision;
    bool m_showOnce = false;
};

// True once any checker of this process has written a report.
bool WasMismatchMessageShown();

// The first report a checker of this process wrote (the start-up checks of the source files
// run during static initialisation, before anything can ask the user); empty when none did.
std::string GetRecordedMismatchReport();

} // namespace misc

// The settings of the source file in which it is expanded.
#if defined(_GLIBCXX_DEBUG)
#define HB_BUILD_ITERATOR_DEBUG_LEVEL 2
#define HB_BUILD_ITERATOR_DEBUGGING 1
#elif defined(_GLIBCXX_ASSERTIONS)
#define HB_BUILD_ITERATOR_DEBUG_LEVEL 1
#define HB_BUILD_ITERATOR_DEBUGGING 0
#else
#define HB_BUILD_ITERATOR_DEBUG_LEVEL 0
#define HB_BUILD_ITERATOR_DEBUGGING 0
#endif
#if defined(_GLIBCXX_ASSERTIONS) || defined(_GLIBCXX_DEBUG)
#define HB_BUILD_SECURE_CHECKS 1
#else
#define HB_BUILD_SECURE_CHECKS 0
#endif
#if defined(NDEBUG)
#define HB_BUILD_DEBUG 0
#else
#define HB_BUILD_DEBUG 1
#endif
#define HB_BUILD_SETTINGS_OF_THIS_FILE                                                               \
    (::misc::hbBuildSettings{HB_BUILD_ITERATOR_DEBUG_LEVEL, HB_BUILD_SECURE_CHECKS, HB_BUILD_DEBUG,   \
                             __GNUC__ * 10000 + __GNUC_MINOR__ * 100 + __GNUC_PATCHLEVEL__,          \
                             HB_BUILD_ITERATOR_DEBUGGING, static_cast<int32_t>(sizeof(std::string)), \
                             static_cast<int32_t>(sizeof(std::vector<double>)),                      \
                             static_cast<int32_t>(sizeof(std::vector<double>::iterator))})
