#pragma once
// A one-way link that sends points to a separate debug viewer through two POSIX shared-memory
// objects that the viewer creates:
//  - status "/hbDebugExtWindowFlag" (8 bytes mapped): i32 at offset 0, 1 = the viewer is ready
//    for a packet, 2 = the sender has written one. The sender writes only after reading 1.
//  - data "/hbDebugExtWindow" (0x20000 bytes mapped): one packet in its first 120,000 bytes,
//    little-endian: 9,999 points of three f32 (x, y, z), then i32 kind, i32 packet flag and
//    i32 count. Bytes past the packet stay untouched.
// Packet flags: 0 single point, 1 first packet of a list, 2 following packet, 3 end of list.
// Kinds: 0 single point, 1 line, 5 polyline; 2, 6 and 10 are further accepted list kinds.
//
// Every failure raises misc::hbException with code 0: "Could not open status mapping object"
// (no viewer), "Could not map view of status", "Could not open file mapping object",
// "Could not map view of file" (also for an object smaller than the mapped size), and
// "Debug window did not get ready in time" when the viewer does not report ready within one
// second. The sender runs on the calling thread and takes no locks.
#include <cstdint>
#include <vector>

namespace misc {

// A point as the viewer receives it; callers convert their coordinates to float (2D points
// get z = 0).
struct hbDebugWindowPoint {
    float x = 0;
    float y = 0;
    float z = 0;
};

struct hbDebugWindowPacket {
    static constexpr int32_t maxPoints = 9999;

    hbDebugWindowPoint points[maxPoints];  // all zero at construction
    int32_t kind = 0;
    int32_t packetFlag = 0;
    int32_t count = 0;
};

// Sends a list of points with kind 1, 2, 5, 6 or 10 (any other kind sends nothing): packets of
// up to 9,999 points, the first with flag 1 and the others with flag 2, then an end packet
// with flag 3, count 0 and zero points. An empty list sends only the end packet.
void SendPointsToDebugWindow(std::vector<hbDebugWindowPoint> points, int32_t kind);
// Sends one packet with kind 0, flag 0, count 1 and the point in slot 0.
void SendPointToDebugWindow(const hbDebugWindowPoint& point);
// Waits (polling every millisecond, at most one second) until the viewer is ready, then
// writes the packet and marks it written.
void SendBlockToDebugWindow(const hbDebugWindowPacket& packet);

// The accesses to the two shared objects; each opens and maps its object anew.
int32_t ReadDebugWindowStatus();
// Writes the packet to the data object, then sets the status to 2.
void WriteDebugWindowBlock(const hbDebugWindowPacket& packet);
void SetDebugWindowStatus(int32_t value);

// The names of the two shared objects, "/hbDebugExtWindow" and "/hbDebugExtWindowFlag" unless
// replaced. Tests replace them so that test runs in parallel do not meet.
void SetDebugWindowObjectNames(const char* dataName, const char* statusName);

} // namespace misc
