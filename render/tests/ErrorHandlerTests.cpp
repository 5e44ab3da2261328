/*
 * Checks where a reported text ends up in each mode of the error handler: nowhere, on a wide
 * stream or standard error, or in a thrown hbException. Except for the last test, which reads the
 * global handler, the tests build a handler of their own, set its mode, call Report and compare
 * the text that arrives.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "foundation/hbException.h"
#include "render/hbErrorHandler.h"

using CalvexUtil::hbErrorHandler;

TEST(GLErrorHandler, SilentModeAndUnknownModesDoNothing) {
    for (int32_t mode : {hbErrorHandler::kSilent, 3, -1}) {
        hbErrorHandler handler;
        std::wostringstream out;
        // With a stream set and standard error captured, silence must come from the mode and not
        // from a missing target.
        handler.SetOutputStream(&out);
        handler.SetMode(mode);
        testing::internal::CaptureStderr();
        handler.Report("narrow", 0);
        handler.Report(L"wide", 0);
        handler.Report(misc::hbString(L"string"), 0);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << mode;
        EXPECT_EQ(out.str(), L"") << mode;
    }
}

TEST(GLErrorHandler, LogModeWritesOneLinePerReportToTheStream) {
    hbErrorHandler handler;
    std::wostringstream out;
    handler.SetMode(hbErrorHandler::kLog);
    handler.SetOutputStream(&out);
    handler.Report("caf\xC3\xA9", 0);
    handler.Report(L"wide", 7);
    handler.Report(misc::hbString(L"string"), 0);
    // The UTF-8 bytes C3 A9 arrive as the single wide character U+00E9, and the code 7 is not
    // written.
    EXPECT_EQ(out.str(), L"caf\u00e9\nwide\nstring\n");
}

TEST(GLErrorHandler, LogModeWithoutAStreamWritesToStandardError) {
    hbErrorHandler handler;
    handler.SetMode(hbErrorHandler::kLog);
    testing::internal::CaptureStderr();
    handler.Report("OpenGL context does not exist", 0);
    handler.Report(L"caf\u00e9", 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "OpenGL context does not exist\ncaf\xC3\xA9\n");
}

TEST(GLErrorHandler, ThrowModeRaisesTheTextWithItsCode) {
    hbErrorHandler handler;
    handler.SetMode(hbErrorHandler::kThrow);
    try {
        handler.Report("caf\xC3\xA9", 0);
        // Reached when Report returns; without it a handler that throws nothing would pass.
        FAIL() << "no exception";
    } catch (const misc::hbException& e) {
        EXPECT_EQ(e.GetCode(), 0);
        EXPECT_EQ(e.GetMessage().GetText(), L"caf\u00e9");
    }
    try {
        handler.Report(L"wide", 12);
        FAIL() << "no exception";
    } catch (const misc::hbException& e) {
        EXPECT_EQ(e.GetCode(), 12);
        EXPECT_EQ(e.GetMessage().GetText(), L"wide");
    }
}

TEST(GLErrorHandler, TheGlobalHandlerStartsSilent) {
    // Holds as long as no earlier test in the same process leaves the global handler changed.
    EXPECT_EQ(CalvexUtil::GetGLErrorHandler().GetMode(), hbErrorHandler::kSilent);
    EXPECT_EQ(CalvexUtil::GetGLErrorHandler().GetOutputStream(), nullptr);
}
