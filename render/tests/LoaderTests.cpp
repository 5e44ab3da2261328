/*
 * Checks how OpenGL entry points are found, cached and reported when absent. InstallLookup puts a
 * recording lookup between the loader and the real symbols. It can hide names, or swap glGetString
 * for a fake that answers from g_version and g_extensions. A test installs the lookup, makes a
 * context current, selects it with a wrapper where it calls through the function layer, and then
 * compares the asked names, the table of the context and the fixture's reports. The lookup state
 * and both strings are globals, so a test sets what it depends on before the first load.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "foundation/hbString.h"
#include "render/hbGLContextWrapper.h"
#include "render/hbGLFunctionTableRegistry.h"
#include "render/hbGLFunctions.h"
#include "render/hbGLLoader.h"
#include "render/tests/support/hbGLTestFixture.h"

using CalvexUtil::hbGLContextWrapper;
using CalvexUtil::hbGLFunctions;
using CalvexUtil::hbGLProc;

namespace {

class GL : public hbGLFunctions {};

// What the fake glGetString answers; null strings stay null.
const char* g_version = nullptr;
const char* g_extensions = nullptr;

// Reads the globals at call time, so a test can change the version between two calls without
// installing the lookup again. Names other than version and extensions get null.
const unsigned char* FakeGetString(unsigned int name) {
    const char* text = name == GL::GL_VERSION ? g_version : name == GL::GL_EXTENSIONS ? g_extensions : nullptr;
    return reinterpret_cast<const unsigned char*>(text);
}

// A lookup that records every name it is asked for, hides some and may answer glGetString
// with the fake.
struct Lookup {
    // Names in the order of the requests, repeats and hidden ones included, so that failed lookups
    // can be counted too.
    std::vector<std::string> asked;
    std::set<std::string> hidden;
    bool fakeGetString = false;
};
Lookup g_lookup;

// Replaces the whole state, which also empties the list of asked names. The two fake strings keep
// their values, so a caller that passes true sets the ones it needs itself.
void InstallLookup(std::set<std::string> hidden, bool fakeGetString) {
    g_lookup = Lookup{{}, std::move(hidden), fakeGetString};
    CalvexUtil::SetGLSymbolLookup([](const char* name) -> hbGLProc {
        // Recorded before the hidden check: a name that is then refused still counts as asked.
        g_lookup.asked.emplace_back(name);
        if (g_lookup.hidden.count(name))
            return nullptr;
        if (g_lookup.fakeGetString && std::strcmp(name, "glGetString") == 0)
            return reinterpret_cast<hbGLProc>(&FakeGetString);
        return CalvexUtil::DefaultGLSymbolLookup(name);
    });
}

// Compares whole names, so a request for glBindBufferARB does not count as one for glBindBuffer.
int CountAsked(const std::string& name) {
    int n = 0;
    for (const std::string& asked : g_lookup.asked)
        n += asked == name;
    return n;
}

std::wstring NotAvailable(const char* name) {
    return L"OpenGL function " + misc::hbString(std::string(name)).GetText() + L" is not available on this platform";
}

class Loader : public CalvexTest::hbGLTestFixture {
protected:
    GL gl;
};

} // namespace

// Level 1 covers versions below 1.4, level 2 is 1.4 and level 3 starts at 1.5. An empty or null
// version string gives -1, and does so without a report.
TEST_F(Loader, LevelFollowsTheVersionString) {
    struct Case {
        const char* version;
        int32_t level;
    } cases[] = {{"1.3", 1}, {"1.4", 2}, {"1.5", 3}, {"2.1", 3}, {"4.6 (Compatibility Profile) Mesa", 3},
                 {"0.9", 1}, {"", -1},   {nullptr, -1}};
    InstallLookup({}, true);
    A().MakeCurrent();
    for (const Case& c : cases) {
        g_version = c.version;
        EXPECT_EQ(hbGLFunctions::GetGLLevel(), c.level) << (c.version ? c.version : "null");
    }
    EXPECT_TRUE(Reports().empty());
}

// A major version of two digits is cut to its first, so "10.0" reads as 1 and 0. A missing minor
// or a letter reads as 0, and the call still returns true.
TEST_F(Loader, VersionReadsOneDigitEach) {
    struct Case {
        const char* version;
        int32_t major, minor;
    } cases[] = {{"2.1", 2, 1}, {"10.0", 1, 0}, {"4.6.0 NVIDIA 535", 4, 6}, {"3", 3, 0}, {"x.y", 0, 0}};
    InstallLookup({}, true);
    A().MakeCurrent();
    for (const Case& c : cases) {
        g_version = c.version;
        // No case expects -1, so an output left unwritten fails the comparison.
        int32_t major = -1, minor = -1;
        EXPECT_TRUE(CalvexUtil::GetGLVersion(major, minor)) << c.version;
        EXPECT_EQ(major, c.major) << c.version;
        EXPECT_EQ(minor, c.minor) << c.version;
    }
    EXPECT_EQ(CountAsked("glGetString"), 1);  // loaded once and kept
}

TEST_F(Loader, ATableWithoutVersionTriesAgainAtTheNextLoad) {
    InstallLookup({}, true);
    g_version = "";
    A().MakeCurrent();
    hbGLContextWrapper a;
    // The first load meets an empty version string, which leaves the level of the table at -1.
    gl.glGetError();
    EXPECT_EQ(hbGLFunctions::GetCurrentTable().level, -1);
    g_version = "2.1";
    // Another entry point, not loaded so far, makes the loader read the version again. With "2.1"
    // the same table now gets level 3.
    gl.glFinish();
    EXPECT_EQ(hbGLFunctions::GetCurrentTable().level, 3);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(Loader, TheARBNameStandsInForAMissingEntryPointWithoutAReport) {
    // Only the core name is hidden; the ARB name still resolves.
    InstallLookup({"glBindBuffer"}, false);
    A().MakeCurrent();
    hbGLContextWrapper a;
    GL::GLuint buffer = 0;
    gl.glGenBuffers(1, &buffer);
    gl.glBindBuffer(GL::GL_ARRAY_BUFFER, buffer);
    // A generated name becomes a buffer object when it is first bound, so GL_TRUE proves that the
    // bind through the ARB entry point reached GL.
    EXPECT_EQ(gl.glIsBuffer(buffer), GL::GL_TRUE);
    EXPECT_EQ(CountAsked("glBindBufferARB"), 1);
    EXPECT_EQ(hbGLFunctions::GetCurrentTable().slots[0], CalvexUtil::DefaultGLSymbolLookup("glBindBufferARB"));
    EXPECT_TRUE(Reports().empty());
    gl.glDeleteBuffers(1, &buffer);
}

TEST_F(Loader, AMissingEntryPointIsSkippedReportedAtEveryCallAndLookedUpOnce) {
    // Both spellings are hidden, otherwise the ARB name would stand in.
    InstallLookup({"glIsBuffer", "glIsBufferARB"}, false);
    A().MakeCurrent();
    hbGLContextWrapper a;
    GL::GLuint buffer = 0;
    gl.glGenBuffers(1, &buffer);
    gl.glBindBuffer(GL::GL_ARRAY_BUFFER, buffer);  // a buffer exists, so a real glIsBuffer would say true
    EXPECT_EQ(gl.glIsBuffer(buffer), 0);
    EXPECT_EQ(gl.glIsBuffer(buffer), 0);
    EXPECT_EQ(Reports(), std::vector<std::wstring>(2, NotAvailable("glIsBuffer")));
    // Two calls but one lookup per spelling: the failed search is remembered, while the report is
    // repeated.
    EXPECT_EQ(CountAsked("glIsBuffer"), 1);
    EXPECT_EQ(CountAsked("glIsBufferARB"), 1);
    gl.glDeleteBuffers(1, &buffer);
}

// Version 1.5 is enough by itself. Below it, or with an empty version, the extension must be
// listed as a whole word: a longer name that starts with it, or a mere prefix of it, does not
// count.
TEST_F(Loader, NewerEntryPointsAreTakenOnlyWhereVersionOrExtensionsPromiseThem) {
    struct Case {
        const char* version;
        const char* extensions;
        const char* loaded;  // the name glBindBuffer's slot is filled from, null for none
    } cases[] = {
        {"1.5", "", "glBindBuffer"},
        {"1.4", "GL_ARB_multitexture GL_ARB_vertex_buffer_object", "glBindBufferARB"},
        {"1.4", "GL_ARB_vertex_buffer_objectX GL_ARB_vertex_buffer", nullptr},
        {"1.4", nullptr, nullptr},
        {"", "GL_ARB_vertex_buffer_object", "glBindBufferARB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.version) + " / " + (c.extensions ? c.extensions : "null"));
        // A slot filled by the previous case would otherwise be kept, and the lookup would not be
        // asked again.
        CalvexUtil::hbGLFunctionTableRegistry::ForgetAllTables();
        InstallLookup({}, true);
        g_version = c.version;
        g_extensions = c.extensions;
        ClearReports();
        A().MakeCurrent();
        {
            hbGLContextWrapper a;
            gl.glBindBuffer(GL::GL_ARRAY_BUFFER, 0);
        }
        // Read under a second wrapper, which shows that the slot outlasts the selection that
        // filled it.
        hbGLProc slot = nullptr;
        {
            hbGLContextWrapper a;
            slot = hbGLFunctions::GetCurrentTable().slots[0];
        }
        if (c.loaded) {
            EXPECT_EQ(CountAsked(c.loaded), 1);
            EXPECT_NE(slot, nullptr);
            EXPECT_TRUE(Reports().empty());
        } else {
            // libGL.so.1 and the window system would hand out a stub: they must not be asked.
            EXPECT_EQ(CountAsked("glBindBuffer") + CountAsked("glBindBufferARB"), 0);
            EXPECT_EQ(slot, nullptr);
            EXPECT_EQ(Reports(), std::vector<std::wstring>{NotAvailable("glBindBuffer")});
        }
    }
}

TEST_F(Loader, NamesTheSystemDoesNotUseAreNotLoaded) {
    InstallLookup({}, false);
    // With a context current, a null result can only be due to the name. The empty list below
    // shows that the refusal comes before the lookup.
    A().MakeCurrent();
    EXPECT_EQ(CalvexUtil::LoadGLFunctionAddress("glAccum"), nullptr);
    EXPECT_EQ(CalvexUtil::LoadGLFunctionAddress("glGenerateMipmap"), nullptr);
    EXPECT_TRUE(g_lookup.asked.empty());
    EXPECT_NE(CalvexUtil::LoadGLFunctionAddress("glBegin"), nullptr);
    EXPECT_NE(CalvexUtil::LoadGLFunctionAddress("gluProject"), nullptr);
}

TEST_F(Loader, WithoutAContextNothingIsLoaded) {
    InstallLookup({}, false);
    EXPECT_EQ(CalvexUtil::LoadGLFunctionAddress("gluProject"), nullptr);
    EXPECT_TRUE(g_lookup.asked.empty());
    EXPECT_EQ(Reports(), std::vector<std::wstring>{L"Cannot load address of the gluProject without valid OpenGL context"});
    EXPECT_FALSE(CalvexUtil::HasCurrentGLContext());
    ClearReports();
    EXPECT_EQ(hbGLFunctions::GetGLLevel(), -1);
    EXPECT_EQ(Reports(), std::vector<std::wstring>{L"OpenGL context does not exist"});
}

TEST_F(Loader, ACallWithoutAnySelectionOrContextIsSkipped) {
    InstallLookup({}, false);
    // A real projection of the origin with these matrices and this viewport would give 5, 5 and
    // 0.5, so a 7 that survives shows the output was not written.
    GL::GLdouble x = 7, y = 7, z = 7;
    const GL::GLdouble identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const GL::GLint viewport[4] = {0, 0, 10, 10};
    EXPECT_EQ(gl.gluProject(0, 0, 0, identity, identity, viewport, &x, &y, &z), 0);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(gl.gluErrorString(GL::GL_INVALID_ENUM), nullptr);
    std::vector<std::wstring> reports = Reports();
    // Stops the test here when there is no report, since front and back need an element.
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front(),
              L"GL context not selected. Create an instance of hbGLFunctions::ScopedLock before using hbGLFunctions");
    EXPECT_EQ(reports.back(), NotAvailable("gluErrorString"));
    EXPECT_TRUE(g_lookup.asked.empty());
}
