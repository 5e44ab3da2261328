/*
 * Hands points to another process through two shared-memory objects, one for a packet and one for
 * a status word that passes the turn between the two sides. A list is cut into packets, and each
 * goes through SendBlockToDebugWindow, which polls the status until it reads 1, has the packet
 * copied and then the status set to 2. Each access opens and maps its object anew and releases it
 * on return, so no mapping outlives a call. This process keeps just the two object names, guarded
 * by a mutex.
 */
#include "foundation/hbDebugWindowLink.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "foundation/hbException.h"

namespace misc {

static_assert(std::endian::native == std::endian::little, "the packet is written as it lies in memory");
static_assert(sizeof(hbDebugWindowPoint) == 12);
// 9,999 points of 12 bytes end at 119,988, and three 4-byte integers bring the packet to 120,000.
// The struct is copied byte for byte, so a changed layout would shift what the receiver reads.
static_assert(offsetof(hbDebugWindowPacket, kind) == 119988);
static_assert(offsetof(hbDebugWindowPacket, packetFlag) == 119992);
static_assert(offsetof(hbDebugWindowPacket, count) == 119996);
static_assert(sizeof(hbDebugWindowPacket) == 120000);

namespace {

constexpr std::size_t statusMappingSize = 8;
// 131,072 bytes, 11,072 more than a packet. The object must be at least this large although less
// is written.
constexpr std::size_t dataMappingSize = 0x20000;
constexpr int32_t statusReady = 1;
constexpr int32_t statusWritten = 2;
constexpr auto readyTimeout = std::chrono::seconds(1);

std::mutex namesMutex;
std::string dataObjectName = "/hbDebugExtWindow";
std::string statusObjectName = "/hbDebugExtWindowFlag";

std::string DataName() {
    // The name is copied under the lock, so a replacement on another thread cannot change the
    // string while it is in use.
    std::lock_guard<std::mutex> lock(namesMutex);
    return dataObjectName;
}

std::string StatusName() {
    std::lock_guard<std::mutex> lock(namesMutex);
    return statusObjectName;
}

// A shared-memory object opened and mapped for the life of the object.
class SharedMapping {
public:
    SharedMapping(const std::string& name, std::size_t size, bool writable, const wchar_t* openError,
                  const wchar_t* mapError)
        : m_size(size) {
        m_fd = shm_open(name.c_str(), writable ? O_RDWR : O_RDONLY, 0);
        if (m_fd < 0) {
            throw hbException(0, openError);
        }
        // Mapping past the object's end would fault on access: a smaller object cannot be mapped.
        struct stat info {};
        if (fstat(m_fd, &info) != 0 || info.st_size < static_cast<off_t>(size)) {
            // A constructor that throws never runs its own destructor, so the descriptor is closed
            // by hand here and after a failed mmap.
            close(m_fd);
            throw hbException(0, mapError);
        }
        m_address = mmap(nullptr, size, writable ? PROT_READ | PROT_WRITE : PROT_READ, MAP_SHARED, m_fd, 0);
        if (m_address == MAP_FAILED) {
            close(m_fd);
            throw hbException(0, mapError);
        }
    }
    // A copy would unmap the address and close the descriptor a second time.
    SharedMapping(const SharedMapping&) = delete;
    SharedMapping& operator=(const SharedMapping&) = delete;
    ~SharedMapping() {
        munmap(m_address, m_size);
        close(m_fd);
    }

    void* Address() const { return m_address; }

private:
    int m_fd = -1;
    void* m_address = nullptr;
    std::size_t m_size;
};

// Returning by value works without a copy constructor because the returned temporary is built
// directly in the caller's variable.
SharedMapping MapStatus(bool writable) {
    return SharedMapping(StatusName(), statusMappingSize, writable, L"Could not open status mapping object",
                         L"Could not map view of status");
}

} // namespace

int32_t ReadDebugWindowStatus() {
    const SharedMapping status = MapStatus(false);
    return std::atomic_ref<int32_t>(*static_cast<int32_t*>(status.Address())).load(std::memory_order_acquire);
}

void SetDebugWindowStatus(int32_t value) {
    const SharedMapping status = MapStatus(true);
    // Release order keeps the packet bytes ahead of the new status for a reader that loads the
    // status with acquire.
    std::atomic_ref<int32_t>(*static_cast<int32_t*>(status.Address())).store(value, std::memory_order_release);
}

void WriteDebugWindowBlock(const hbDebugWindowPacket& packet) {
    {
        // The copy must be complete before the status becomes 2, or the receiver could take a
        // half-written packet. The inner block also unmaps the data object first.
        const SharedMapping data(DataName(), dataMappingSize, true, L"Could not open file mapping object",
                                 L"Could not map view of file");
        std::memcpy(data.Address(), &packet, sizeof(packet));
    }
    SetDebugWindowStatus(statusWritten);
}

void SendBlockToDebugWindow(const hbDebugWindowPacket& packet) {
    // The time limit starts anew for each packet, so a long list may take far longer than one
    // second in all.
    const auto deadline = std::chrono::steady_clock::now() + readyTimeout;
    for (;;) {
        const bool ready = ReadDebugWindowStatus() == statusReady;
        if (ready) {
            WriteDebugWindowBlock(packet);
        }
        // The pause follows a successful write as well as a failed poll, so each packet costs at
        // least a millisecond.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (ready) {
            return;
        }
        // Tested after the poll, so the status is read at least once however late the thread runs.
        if (std::chrono::steady_clock::now() >= deadline) {
            throw hbException(0, L"Debug window did not get ready in time");
        }
    }
}

void SendPointsToDebugWindow(std::vector<hbDebugWindowPoint> points, int32_t kind) {
    if (kind != 1 && kind != 2 && kind != 5 && kind != 6 && kind != 10) {
        return;
    }
    hbDebugWindowPacket packet;
    packet.kind = kind;
    packet.packetFlag = 1;
    int32_t filled = 0;
    // 20,000 points leave as packets of 9,999, 9,999 and 2 with flags 1, 2 and 2. The second
    // condition sends the last, partly filled packet.
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Slots are overwritten from the front and not cleared between packets, so those past
        // count may still hold earlier points.
        packet.points[filled++] = points[i];
        if (filled == hbDebugWindowPacket::maxPoints || i + 1 == points.size()) {
            packet.count = filled;
            SendBlockToDebugWindow(packet);
            packet.packetFlag = 2;
            filled = 0;
        }
    }
    points.clear();
    points.shrink_to_fit();

    // Removes the points left from the last packet, so that the end packet carries zeros.
    std::fill(std::begin(packet.points), std::end(packet.points), hbDebugWindowPoint());
    packet.packetFlag = 3;
    packet.count = 0;
    SendBlockToDebugWindow(packet);
}

void SendPointToDebugWindow(const hbDebugWindowPoint& point) {
    hbDebugWindowPacket packet;
    packet.points[0] = point;
    packet.kind = 0;
    packet.packetFlag = 0;
    packet.count = 1;
    SendBlockToDebugWindow(packet);
}

void SetDebugWindowObjectNames(const char* dataName, const char* statusName) {
    // Both names change under one lock, but each access fetches its name afresh, so replace them
    // between sends. Neither pointer may be null, since std::string copies from it.
    std::lock_guard<std::mutex> lock(namesMutex);
    dataObjectName = dataName;
    statusObjectName = statusName;
}

} // namespace misc
