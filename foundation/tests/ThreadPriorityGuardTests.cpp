#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

#include "foundation/files/hbThreadPriorityGuard.h"

using misc::hbThreadPriorityGuard;

namespace {

int Nice() { return ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid())); }
bool SetNice(int value) { return ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), value) == 0; }

// Takes CAP_SYS_NICE from the calling thread only (capabilities are per thread here).
bool DropNiceCapability() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    data[0].effective &= ~(1u << CAP_SYS_NICE);
    return ::syscall(SYS_capset, &header, data) == 0;
}

// Runs body on a new thread (which starts at this thread's nice value), so that a
// priority the test cannot raise again stays with that thread.
template <class Body>
void OnOwnThread(Body body) {
    std::thread thread(body);
    thread.join();
}

} // namespace

TEST(hbThreadPriorityGuard, LowersANormalThreadAndRestoresWhenAllowed) {
    OnOwnThread([] {
        const int before = Nice();
        if (before > 0)
            GTEST_SKIP() << "the test runs below normal priority already";
        {
            hbThreadPriorityGuard guard(true);
            EXPECT_EQ(Nice(), hbThreadPriorityGuard::kBelowNormalNice);
        }
        // Raising the priority back needs privileges; without them the destructor reports
        // and the thread stays below normal, never throwing.
        bool privileged = false;
        OnOwnThread([&] { privileged = SetNice(before + 1) && SetNice(before); });
        EXPECT_EQ(Nice(), privileged ? before : hbThreadPriorityGuard::kBelowNormalNice);
    });
}

TEST(hbThreadPriorityGuard, WithoutLowerChangesNothing) {
    OnOwnThread([] {
        const int before = Nice();
        {
            hbThreadPriorityGuard guard(false);
            EXPECT_EQ(Nice(), before);
        }
        EXPECT_EQ(Nice(), before);
    });
}

TEST(hbThreadPriorityGuard, LeavesAThreadAlreadyBelowNormal) {
    OnOwnThread([] {
        ASSERT_TRUE(SetNice(19));  // the lowest priority; lowering needs no privilege
        {
            hbThreadPriorityGuard guard(true);
            EXPECT_EQ(Nice(), 19);
        }
        EXPECT_EQ(Nice(), 19);
    });
}

TEST(hbThreadPriorityGuard, FailedRestoreIsReportedNotThrown) {
    OnOwnThread([] {
        rlimit limit{};
        ASSERT_EQ(::getrlimit(RLIMIT_NICE, &limit), 0);
        // Without CAP_SYS_NICE a thread may go back to nice n only when RLIMIT_NICE >= 20 - n.
        const int before = Nice();
        if (before > 0 || limit.rlim_cur >= static_cast<rlim_t>(20 - before) || !DropNiceCapability())
            GTEST_SKIP() << "this thread could raise its priority again";
        testing::internal::CaptureStderr();
        {
            hbThreadPriorityGuard guard(true);
            EXPECT_EQ(Nice(), hbThreadPriorityGuard::kBelowNormalNice);
        }
        const std::string report = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Nice(), hbThreadPriorityGuard::kBelowNormalNice);
        EXPECT_EQ(report.rfind("misc::`anonymous-namespace'::SetCurrentThreadPriority: Change current thread priority failed! (", 0), 0u)
            << report;
    });
}
