/*
 * Plays the receiving side of a one-slot handshake in shared memory: the status word is 1 while
 * the slot is free and 2 once a packet lies in it. The constructor maps both objects and stores 1
 * before the thread starts. Run polls for 2, copies the packet out and stores 1 again to free the
 * slot. The received packets belong to that thread until Join or the destructor has waited for it.
 */
#pragma once
// A stand-in for the external debug viewer: it creates the two shared objects under names of
// its own (so parallel test runs do not meet), reports ready, and collects the packets that
// the geometry sends until it has the expected number or a few seconds have passed.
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

namespace debug_viewer_stub {

struct Packet {
    int32_t kind = 0;
    int32_t packetFlag = 0;
    std::vector<misc::hbDebugWindowPoint> points; // the first count points
};

class Viewer {
public:
    Viewer(const char* test, std::size_t expected) {
        const std::string prefix = "/hbGeometryDebugTest" + std::to_string(getpid()) + "_" + test;
        m_dataName = prefix + "_data";
        m_statusName = prefix + "_status";
        m_status = Create(m_statusName, 8);
        m_data = Create(m_dataName, 0x20000);
        misc::SetDebugWindowObjectNames(m_dataName.c_str(), m_statusName.c_str());
        Status().store(1);
        m_thread = std::thread([this, expected] { Run(expected); });
    }
    ~Viewer() {
        // A test that left early has not called Join. The thread must end before the unmapping,
        // since Run reads both mappings.
        if (m_thread.joinable()) {
            m_thread.join();
        }
        munmap(m_status, 8);
        munmap(m_data, 0x20000);
        shm_unlink(m_statusName.c_str());
        shm_unlink(m_dataName.c_str());
        misc::SetDebugWindowObjectNames("/hbDebugExtWindow", "/hbDebugExtWindowFlag");
    }

    std::vector<Packet> Join() {
        // Call this once: joining a thread that is no longer joinable throws.
        m_thread.join();
        return m_received;
    }

private:
    static void* Create(const std::string& name, std::size_t size) {
        const int fd = shm_open(name.c_str(), O_CREAT | O_RDWR, 0600);
        if (fd < 0 || ftruncate(fd, static_cast<off_t>(size)) != 0) {
            return nullptr;
        }
        void* address = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        // The mapping stays valid after its descriptor is closed.
        close(fd);
        return address == MAP_FAILED ? nullptr : address;
    }

    std::atomic_ref<int32_t> Status() { return std::atomic_ref<int32_t>(*static_cast<int32_t*>(m_status)); }

    void Run(std::size_t expected) {
        // The deadline turns a missing packet into a short result instead of a hang.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (m_received.size() < expected && std::chrono::steady_clock::now() < deadline) {
            if (Status().load() != 2) {
                std::this_thread::sleep_for(std::chrono::microseconds(100));
                continue;
            }
            const auto* bytes = static_cast<const unsigned char*>(m_data);
            Packet packet;
            int32_t count = 0;
            // The point array fills 9999 * 12 = 119988 bytes; kind, flag and count follow it.
            std::memcpy(&packet.kind, bytes + 119988, 4);
            std::memcpy(&packet.packetFlag, bytes + 119992, 4);
            std::memcpy(&count, bytes + 119996, 4);
            for (int32_t i = 0; i < count && i < 9999; ++i) {
                float xyz[3];
                std::memcpy(xyz, bytes + 12 * i, 12);
                packet.points.push_back({xyz[0], xyz[1], xyz[2]});
            }
            m_received.push_back(std::move(packet));
            // Stored after the copy, because the sender may overwrite the slot from here on.
            Status().store(1);
        }
    }

    std::string m_dataName;
    std::string m_statusName;
    void* m_status = nullptr;
    void* m_data = nullptr;
    std::vector<Packet> m_received;
    std::thread m_thread;
};

} // namespace debug_viewer_stub
