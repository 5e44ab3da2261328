/*
 * Checks how a wrapper selects the current EGL context for GL calls and what happens when that is
 * not possible. One context can be selected at a time: further wrappers for it raise a nesting
 * count, while a wrapper for another context is refused and stays inert. A context's table of GL
 * functions outlives the selection and is reused by the next one. Problems go to an error handler
 * that logs or throws; in log mode the tests read its lines through Reports().
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/hbException.h"
#include "render/hbErrorHandler.h"
#include "render/hbGLContextWrapper.h"
#include "render/hbGLFunctions.h"
#include "render/hbGLLoader.h"
#include "render/tests/support/hbGLTestFixture.h"

using CalvexUtil::hbGLContextKey;
using CalvexUtil::hbGLContextWrapper;
using CalvexUtil::hbGLFunctions;
using CalvexTest::hbColourImage;

namespace {

const std::wstring kNotSelected =
    L"GL context not selected. Create an instance of hbGLFunctions::ScopedLock before using hbGLFunctions";
const std::wstring kOnlyOne = L"Only one instance of hbGLContextWrapper is allowed to exist at any given moment";
const std::wstring kCannotCreate = L"Cannot create an instance of hbGLContextWrapper without a valid OpenGL context";
const std::wstring kCannotDelete = L"Cannot delete an instance of hbGLContextWrapper without a valid OpenGL context";

class GL : public hbGLFunctions {};

// Selects nothing by itself, unlike the fixture of the buffer tests: a test makes a context
// current and then creates its own wrappers.
class ContextWrapper : public CalvexTest::hbGLTestFixture {
protected:
    // Clears the current surface to the colour through hbGLFunctions.
    void Clear(float r, float g, float b) {
        gl.glClearColor(r, g, b, 1.0f);
        gl.glClear(GL::GL_COLOR_BUFFER_BIT);
    }
    GL gl;
};

std::uintptr_t Handle(void* pointer) { return reinterpret_cast<std::uintptr_t>(pointer); }

} // namespace

TEST_F(ContextWrapper, NestedWrappersOfOneContextCountUpAndDown) {
    A().MakeCurrent();
    std::optional<hbGLContextWrapper> outer(std::in_place);
    EXPECT_EQ(hbGLContextWrapper::GetNestingCount(), 1);
    {
        hbGLContextWrapper inner;
        EXPECT_EQ(hbGLContextWrapper::GetNestingCount(), 2);
        Clear(1, 0, 0);
    }
    EXPECT_EQ(hbGLContextWrapper::GetNestingCount(), 1);
    EXPECT_EQ(A().ReadColour().At(5, 5), (hbColourImage::Pixel{255, 0, 0, 255}));
    outer.reset();
    EXPECT_EQ(hbGLContextWrapper::GetNestingCount(), 0);
    EXPECT_TRUE(Reports().empty());

    // With nothing selected a call is reported and goes through the fallback table, which is
    // filled for the context that is current.
    Clear(0, 0, 1);
    // Clear makes two GL calls, glClearColor and glClear, hence two reports; the blue pixel shows
    // that both still took effect.
    EXPECT_EQ(Reports(), std::vector<std::wstring>(2, kNotSelected));
    EXPECT_EQ(A().ReadColour().At(5, 5), (hbColourImage::Pixel{0, 0, 255, 255}));
}

TEST_F(ContextWrapper, AnotherContextIsRefusedWhileOneIsSelected) {
    A().MakeCurrent();
    std::optional<hbGLContextWrapper> a(std::in_place);
    gl.glGetError();  // initialises A's table with A's key
    hbGLContextKey keyOfA = hbGLFunctions::GetCurrentContextKey();
    EXPECT_EQ(keyOfA.context, Handle(A().GetEGLContext()));
    EXPECT_EQ(keyOfA.device, Handle(A().GetEGLSurface()));

    B().MakeCurrent();
    {
        hbGLContextWrapper b;
        EXPECT_FALSE(b.IsSelecting());
        EXPECT_EQ(Reports(), std::vector<std::wstring>{kOnlyOne});
        // The refused wrapper is not counted and leaves A's key in place, although B is the
        // current context.
        EXPECT_EQ(hbGLContextWrapper::GetNestingCount(), 1);
        EXPECT_EQ(hbGLFunctions::GetCurrentContextKey(), keyOfA);
    }
    EXPECT_EQ(hbGLContextWrapper::GetNestingCount(), 1);
    A().MakeCurrent();
    a.reset();
    EXPECT_EQ(hbGLContextWrapper::GetNestingCount(), 0);
    // Still one report: the refused wrapper went away silently.
    EXPECT_EQ(Reports(), std::vector<std::wstring>{kOnlyOne});
}

TEST_F(ContextWrapper, ARefusedWrapperOutlivingTheSelectedOneChangesNothing) {
    A().MakeCurrent();
    std::optional<hbGLContextWrapper> a(std::in_place);
    B().MakeCurrent();
    std::optional<hbGLContextWrapper> refused(std::in_place);
    a.reset();
    EXPECT_EQ(hbGLContextWrapper::GetNestingCount(), 0);
    // The count is already 0 here, so a refused wrapper that counted down on destruction would
    // take it to -1.
    refused.reset();
    EXPECT_EQ(hbGLContextWrapper::GetNestingCount(), 0);

    // Nor does it undo a later selection of its own context.
    std::optional<hbGLContextWrapper> refusedAgain;
    {
        A().MakeCurrent();
        hbGLContextWrapper a2;
        B().MakeCurrent();
        refusedAgain.emplace();
    }
    hbGLContextWrapper b;
    EXPECT_EQ(hbGLContextWrapper::GetNestingCount(), 1);
    // Both refusedAgain and b were made for B. If the destructor went by the context instead of by
    // whether this wrapper had selected it, it would end b's selection and the count would drop to
    // 0.
    refusedAgain.reset();
    EXPECT_EQ(hbGLContextWrapper::GetNestingCount(), 1);
    EXPECT_EQ(Reports(), std::vector<std::wstring>(2, kOnlyOne));
}

TEST_F(ContextWrapper, WithoutACurrentContextNothingIsSelected) {
    {
        hbGLContextWrapper none;
        EXPECT_FALSE(none.IsSelecting());
        EXPECT_FALSE(none.GetKey().IsValid());
        EXPECT_EQ(hbGLContextWrapper::GetNestingCount(), 0);
    }
    // The second report comes from the destructor, so the list is read after the block. A wrapper
    // refused because another context is selected makes no such report.
    EXPECT_EQ(Reports(), (std::vector<std::wstring>{kCannotCreate, kCannotDelete}));
}

TEST_F(ContextWrapper, ASurfacelessContextIsSelectedWithItsDisplayAsDevice) {
    A().MakeCurrentWithoutSurface();
    hbGLContextKey key = hbGLContextKey::GetCurrent();
    EXPECT_EQ(key.context, Handle(A().GetEGLContext()));
    // With no surface to name, the display takes the surface's place in the key, so the context
    // can still be selected.
    EXPECT_EQ(key.device, Handle(A().GetEGLDisplay()));
    hbGLContextWrapper wrapper;
    EXPECT_TRUE(wrapper.IsSelecting());
    EXPECT_EQ(gl.glGetError(), GL::GL_NO_ERROR);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(ContextWrapper, SelectingAContextAgainReusesItsTable) {
    // Static, so that the lambda can reach it without a capture.
    static std::vector<std::string> lookups;
    lookups.clear();
    CalvexUtil::SetGLSymbolLookup([](const char* name) {
        lookups.emplace_back(name);
        return CalvexUtil::DefaultGLSymbolLookup(name);
    });
    A().MakeCurrent();
    {
        hbGLContextWrapper a;
        Clear(0, 1, 0);
        gl.glFinish();
        EXPECT_EQ(hbGLFunctions::GetCurrentTable().level, 3);
    }
    std::size_t loaded = lookups.size();
    EXPECT_GT(loaded, 60u);  // the common set and glFinish
    {
        B().MakeCurrent();
        hbGLContextWrapper b;
        Clear(0, 0, 1);
    }
    std::size_t loadedWithB = lookups.size();
    EXPECT_GT(loadedWithB, loaded);  // B has a table of its own
    {
        A().MakeCurrent();
        hbGLContextWrapper a;
        Clear(1, 1, 1);
        gl.glFinish();
        EXPECT_EQ(hbGLFunctions::GetCurrentTable().level, 3);
    }
    // Neither Clear nor glFinish looked up a name again, so A's table outlived its wrapper and the
    // selection of B in between.
    EXPECT_EQ(lookups.size(), loadedWithB);
    EXPECT_EQ(A().ReadColour().At(0, 0), (hbColourImage::Pixel{255, 255, 255, 255}));
    EXPECT_TRUE(Reports().empty());
}

TEST_F(ContextWrapper, InThrowingModeReportsRaiseButDestructorsOnlyWriteThem) {
    CalvexUtil::hbErrorHandler& handler = CalvexUtil::GetGLErrorHandler();
    auto expectThrows = [](auto action, const std::wstring& text) {
        try {
            action();
            ADD_FAILURE() << "no exception";
        } catch (const misc::hbException& e) {
            EXPECT_EQ(e.GetCode(), 0);
            EXPECT_EQ(e.GetMessage().GetText(), text);
        }
    };
    std::optional<hbGLContextWrapper> invalid(std::in_place);  // made in log mode: no context yet
    handler.SetMode(CalvexUtil::hbErrorHandler::kThrow);
    expectThrows([] { hbGLContextWrapper none; }, kCannotCreate);
    expectThrows([this] { gl.glFinish(); }, kNotSelected);

    A().MakeCurrent();
    hbGLContextWrapper a;
    B().MakeCurrent();
    expectThrows([] { hbGLContextWrapper b; }, kOnlyOne);
    EXPECT_EQ(hbGLContextWrapper::GetNestingCount(), 1);

    // An exception leaving a destructor would normally end the program, so here the report goes to
    // stderr even in throwing mode. B is current by now, but what counts is that this wrapper was
    // made without a context.
    testing::internal::CaptureStderr();
    invalid.reset();
    std::string diagnostic = testing::internal::GetCapturedStderr();
    // rfind with position 0 tests for a prefix; the text between it and the message is not
    // checked.
    EXPECT_EQ(diagnostic.rfind("HBKUtil: ", 0), 0u) << diagnostic;
    EXPECT_NE(diagnostic.find("):\t Cannot delete an instance of hbGLContextWrapper without a valid OpenGL context\n"),
              std::string::npos)
        << diagnostic;
}
