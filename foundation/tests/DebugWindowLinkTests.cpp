/*
 * Checks the sender that passes points to a separate viewer through two shared-memory objects, one
 * for a status word and one for a packet. A status of 1 means that the viewer is ready and 2 that
 * a packet has been written. The sender only opens the objects, so a test has to create them
 * first, either through TestViewer, which plays the viewer on a thread, or singly with
 * CreatedObject to provoke a certain failure. TestNames must be declared before both, so that its
 * names are set when they are created.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "foundation/hbDebugWindowLink.h"
#include "foundation/hbException.h"

using namespace misc;

namespace {

// An empty result means that nothing was raised, which tests also use as the expected value for
// success.
std::wstring MessageOf(auto&& action) {
    try {
        action();
    } catch (const hbException& e) {
        EXPECT_EQ(e.GetCode(), 0);
        return e.GetMessage().GetText();
    }
    return L"";
}

// Shared-memory names of this process and test, so that parallel test runs do not meet.
struct TestNames {
    std::string data;
    std::string status;
    explicit TestNames(const char* test) {
        const std::string prefix = "/hbDebugLinkTest" + std::to_string(getpid()) + "_" + test;
        data = prefix + "_data";
        status = prefix + "_status";
        SetDebugWindowObjectNames(data.c_str(), status.c_str());
    }
    ~TestNames() {
        // Unlinking removes only the name; existing mappings stay valid until they are unmapped. A
        // test that created no object merely gets an ignored error here.
        shm_unlink(data.c_str());
        shm_unlink(status.c_str());
        // The names are a setting of the whole process, so without this a later sender would still
        // look for the objects removed above.
        SetDebugWindowObjectNames("/hbDebugExtWindow", "/hbDebugExtWindowFlag");
    }
};

// A shared object created as the viewer creates it, mapped whole.
struct CreatedObject {
    int fd;
    void* address;
    std::size_t size;
    CreatedObject(const std::string& name, std::size_t objectSize) : size(objectSize) {
        fd = shm_open(name.c_str(), O_CREAT | O_RDWR, 0600);
        EXPECT_GE(fd, 0);
        // A new shared-memory object has no size, and touching its mapping before it is given one
        // would end the process with a bus error.
        EXPECT_EQ(ftruncate(fd, static_cast<off_t>(size)), 0);
        address = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        EXPECT_NE(address, MAP_FAILED);
    }
    ~CreatedObject() {
        munmap(address, size);
        close(fd);
    }
    // The status word lies at the start of the object. Atomic access matters because it also
    // orders the packet's plain bytes: a side that sees the new status sees the data written
    // before it.
    std::atomic_ref<int32_t> Status() { return std::atomic_ref<int32_t>(*static_cast<int32_t*>(address)); }
};

struct ReceivedPacket {
    int32_t kind, packetFlag, count;
    std::vector<hbDebugWindowPoint> points;  // the first count points
    std::vector<unsigned char> tail;         // the bytes after the packet, which stay untouched
};

// A viewer that maps the same memory: it reports ready, takes each written packet and reports
// ready again, until it has taken `expected` packets (or gives up after a few seconds).
class TestViewer {
public:
    TestViewer(const TestNames& names, std::size_t expected)
        : m_status(names.status, 8), m_data(names.data, 0x20000) {
        // The packet takes 120000 of the 131072 bytes. The other 11072 get a known value, so that
        // a sender writing too far is noticed. This has to happen before the status says ready.
        std::memset(static_cast<unsigned char*>(m_data.address) + 120000, 0xAB, 0x20000 - 120000);
        m_status.Status().store(1);
        m_thread = std::thread([this, expected] { Run(expected); });
    }
    // The thread uses both mappings, so it has to be finished before the members are destroyed.
    ~TestViewer() { m_thread.join(); }

    std::vector<ReceivedPacket> Join() {
        m_thread.join();
        // The destructor joins again, and joining a thread that was already joined raises an
        // exception. An empty thread gives it something to join.
        m_thread = std::thread([] {});
        return m_received;
    }

private:
    void Run(std::size_t expected) {
        // The time limit keeps a sender that stops early from hanging the test; the number of
        // packets is then too small and the test fails.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (m_received.size() < expected && std::chrono::steady_clock::now() < deadline) {
            if (m_status.Status().load() != 2) {
                std::this_thread::sleep_for(std::chrono::microseconds(100));
                continue;
            }
            const auto* bytes = static_cast<const unsigned char*>(m_data.address);
            ReceivedPacket packet{};
            // The points come first, 9999 of 12 bytes each, so the three integers after them start
            // at 9999 * 12 = 119988 and end at 120000.
            std::memcpy(&packet.kind, bytes + 119988, 4);
            std::memcpy(&packet.packetFlag, bytes + 119992, 4);
            std::memcpy(&packet.count, bytes + 119996, 4);
            // The second condition keeps a wrong count from reading past the point area.
            for (int32_t i = 0; i < packet.count && i < 9999; ++i) {
                float xyz[3];
                std::memcpy(xyz, bytes + 12 * i, 12);
                packet.points.push_back({xyz[0], xyz[1], xyz[2]});
            }
            packet.tail.assign(bytes + 120000, bytes + 0x20000);
            if (packet.packetFlag == 3) {
                // The end packet's points are all zero.
                for (int i = 0; i < 9999 * 12; ++i) {
                    if (bytes[i] != 0) {
                        // The viewer thread only marks the packet: -1 matches none of the kinds
                        // that are sent, so the comparison of kinds in the test fails.
                        packet.kind = -1;
                        break;
                    }
                }
            }
            m_received.push_back(std::move(packet));
            // Only now may the sender overwrite the packet, so everything must have been copied
            // out before.
            m_status.Status().store(1);
        }
    }

    CreatedObject m_status;
    CreatedObject m_data;
    std::vector<ReceivedPacket> m_received;
    std::thread m_thread;
};

std::vector<hbDebugWindowPoint> MakePoints(int n) {
    std::vector<hbDebugWindowPoint> points;
    for (int i = 0; i < n; ++i) {
        // Each point carries its own index, so a lost, repeated or swapped point shows when
        // packets are compared.
        points.push_back({static_cast<float>(i), static_cast<float>(-i), 0.5f});
    }
    return points;
}

} // namespace

TEST(DebugWindowLink, ListsGoInPacketsOf9999ThenTheEndPacket) {
    struct Case {
        const char* name;
        int points;
        int32_t kind;
        std::vector<std::pair<int32_t, int32_t>> flagsAndCounts;
    };
    // The expected flags are 1 for the first packet with points, 2 for a following one and 3 for
    // the end packet. 10000 points give 9999 with flag 1, one with flag 2, then the empty end
    // packet; an empty list gives the end packet alone. The case names become part of the object
    // names.
    const Case cases[] = {
        {"empty", 0, 5, {{3, 0}}},
        {"line", 2, 1, {{1, 2}, {3, 0}}},
        {"exactlyOnePacket", 9999, 5, {{1, 9999}, {3, 0}}},
        {"oneMore", 10000, 6, {{1, 9999}, {2, 1}, {3, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestNames names(c.name);
        TestViewer viewer(names, c.flagsAndCounts.size());
        SendPointsToDebugWindow(MakePoints(c.points), c.kind);
        const std::vector<ReceivedPacket> received = viewer.Join();
        ASSERT_EQ(received.size(), c.flagsAndCounts.size());
        // Counts on across packets, so the second packet has to continue with point 9999.
        int next = 0;
        for (std::size_t i = 0; i < received.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(received[i].kind, c.kind);
            EXPECT_EQ(received[i].packetFlag, c.flagsAndCounts[i].first);
            EXPECT_EQ(received[i].count, c.flagsAndCounts[i].second);
            for (const hbDebugWindowPoint& p : received[i].points) {
                EXPECT_EQ(p.x, static_cast<float>(next));
                EXPECT_EQ(p.y, static_cast<float>(-next));
                EXPECT_EQ(p.z, 0.5f);
                ++next;
            }
            EXPECT_EQ(received[i].tail, std::vector<unsigned char>(0x20000 - 120000, 0xAB));
        }
        EXPECT_EQ(next, c.points);
    }
}

TEST(DebugWindowLink, SinglePointPacket) {
    TestNames names("single");
    TestViewer viewer(names, 1);
    SendPointToDebugWindow({1.5f, 2.5f, -3});
    const std::vector<ReceivedPacket> received = viewer.Join();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].kind, 0);
    EXPECT_EQ(received[0].packetFlag, 0);
    ASSERT_EQ(received[0].count, 1);
    EXPECT_EQ(received[0].points[0].x, 1.5f);
    EXPECT_EQ(received[0].points[0].y, 2.5f);
    EXPECT_EQ(received[0].points[0].z, -3.0f);
}

TEST(DebugWindowLink, OtherKindsSendNothing) {
    TestNames names("kinds");  // no viewer: sending anything would fail
    // A list of kind 1 raises an exception when there is no status object, as the next test shows.
    // An empty message here therefore means that the kind was turned away before any object was
    // opened.
    for (int32_t kind : {0, 3, 4, 7, 11, -1}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(MessageOf([&] { SendPointsToDebugWindow(MakePoints(3), kind); }), L"");
    }
}

// Each step supplies what the step before was missing, so the failures come in the order in which
// the sender needs things: opening the status, mapping it, opening the data, mapping the data.
// Even an empty list fails at the first step, because it still has an end packet to send.
TEST(DebugWindowLink, FailuresNameTheObject) {
    TestNames names("failures");
    EXPECT_EQ(MessageOf([] { SendPointToDebugWindow({}); }), L"Could not open status mapping object");
    EXPECT_EQ(MessageOf([] { SendPointsToDebugWindow({}, 1); }), L"Could not open status mapping object");
    {
        // Mapping more than an object holds is not refused by mmap itself, so this message depends
        // on the size of the object being looked at.
        CreatedObject tooSmallStatus(names.status, 4);
        EXPECT_EQ(MessageOf([] { ReadDebugWindowStatus(); }), L"Could not map view of status");
        // Removes the name so that the next object is a new one and not this one opened again.
        shm_unlink(names.status.c_str());
    }
    CreatedObject status(names.status, 8);
    status.Status().store(1);
    EXPECT_EQ(MessageOf([] { SendPointToDebugWindow({}); }), L"Could not open file mapping object");
    // Less than the 120000 bytes of a packet.
    CreatedObject tooSmallData(names.data, 100000);
    EXPECT_EQ(MessageOf([] { SendPointToDebugWindow({}); }), L"Could not map view of file");
    EXPECT_EQ(status.Status().load(), 1);  // nothing was marked written
}

TEST(DebugWindowLink, ViewerThatNeverGetsReadyTimesOut) {
    TestNames names("timeout");
    CreatedObject status(names.status, 8);
    CreatedObject data(names.data, 0x20000);
    status.Status().store(2);  // the viewer still holds the last packet
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(MessageOf([] { SendPointToDebugWindow({}); }), L"Debug window did not get ready in time");
    const auto waited = std::chrono::steady_clock::now() - start;
    // The sender has to wait for about a second before it gives up. The upper limit is generous so
    // that a busy machine does not fail the test.
    EXPECT_GE(waited, std::chrono::milliseconds(900));
    EXPECT_LT(waited, std::chrono::seconds(5));
}

TEST(DebugWindowLink, StatusAccessors) {
    TestNames names("status");
    CreatedObject status(names.status, 8);
    // 7 is neither of the two states used in the exchange, which shows that the accessors pass the
    // value through unchanged.
    SetDebugWindowStatus(7);
    EXPECT_EQ(status.Status().load(), 7);
    EXPECT_EQ(ReadDebugWindowStatus(), 7);
}
