/*
 * Gives each GL test a fresh start: SetUp resets the process-wide GL state, points the error
 * handler at the fixture's buffer and then makes two contexts; TearDown undoes this in reverse.
 */
#include "render/tests/support/hbGLTestFixture.h"

#include "render/hbErrorHandler.h"
#include "render/hbGLFunctionTableRegistry.h"
#include "render/hbGLLoader.h"

namespace CalvexTest {
namespace {

void ResetGLLayer() {
    hbHeadlessGLContext::ReleaseCurrent();
    CalvexUtil::SetGLSymbolLookup({});
    CalvexUtil::hbGLFunctionTableRegistry::ForgetAllTables();
}

} // namespace

void hbGLTestFixture::SetUp() {
    ResetGLLayer();
    CalvexUtil::hbErrorHandler& handler = CalvexUtil::GetGLErrorHandler();
    handler.SetMode(CalvexUtil::hbErrorHandler::kLog);
    handler.SetOutputStream(&m_reports);
    m_a = std::make_unique<hbHeadlessGLContext>(kWidth, kHeight);
    m_b = std::make_unique<hbHeadlessGLContext>(kWidth, kHeight);
}

void hbGLTestFixture::TearDown() {
    hbHeadlessGLContext::ReleaseCurrent();
    m_a.reset();
    m_b.reset();
    CalvexUtil::hbErrorHandler& handler = CalvexUtil::GetGLErrorHandler();
    handler.SetMode(CalvexUtil::hbErrorHandler::kSilent);
    // The global handler outlives the fixture, so it must let go of m_reports before that buffer
    // is destroyed.
    handler.SetOutputStream(nullptr);
    ResetGLLayer();
}

std::vector<std::wstring> hbGLTestFixture::Reports() const {
    std::vector<std::wstring> lines;
    // Reads from a copy of the text, so calling Reports repeatedly gives the same lines until
    // ClearReports.
    std::wistringstream in(m_reports.str());
    for (std::wstring line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

void hbGLTestFixture::ClearReports() { m_reports.str(L""); }

} // namespace CalvexTest
