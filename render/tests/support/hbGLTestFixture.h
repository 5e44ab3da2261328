#pragma once
// The base of GL tests: two headless contexts A and B (neither current at the start), the
// global GL error handler in log mode writing into a buffer the test reads (Reports), and the
// GL layer's process state reset around every test (function tables forgotten, the default
// symbol lookup, no context current), because the allocator may hand a new context the
// handles of one a previous test destroyed.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "render/tests/support/hbHeadlessGLContext.h"

namespace CalvexTest {

class hbGLTestFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;

    void SetUp() override;
    void TearDown() override;

    hbHeadlessGLContext& A() { return *m_a; }
    hbHeadlessGLContext& B() { return *m_b; }

    // Every report since the start of the test (or the last ClearReports), one per entry.
    std::vector<std::wstring> Reports() const;
    void ClearReports();

private:
    std::unique_ptr<hbHeadlessGLContext> m_a;
    std::unique_ptr<hbHeadlessGLContext> m_b;
    std::wostringstream m_reports;
};

} // namespace CalvexTest
