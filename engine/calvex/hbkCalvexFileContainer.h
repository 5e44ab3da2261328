#pragma once
// calvex::hbkFileWriter and calvex::hbkFileReader: the container of the engine's own files,
// ".bin" (a whole simulation), ".wp" (a stock) and ".csb" (a recording of calls).
//
// Layout (numbers little-endian, hbkCalvexBytes.h):
//   file    = header, sections in order, the end section
//   header  = magic "HBCALVEX" (8 bytes), uint32 format version, uint32 kind (hbkFileKind),
//             uint32 CRC-32 of the 16 bytes before it (20 bytes in all)
//   section = uint32 tag (four ASCII characters), uint64 payload length, the payload, uint32
//             CRC-32 (zlib's) of tag, length and payload
//   end     = the section "END." with an empty payload
// A reader checks the magic, the kind and the version first (a file of a newer format is
// refused as such), then each section's length against the bytes that remain and its
// checksum before its payload is looked at, so that a cut or damaged file is an error naming
// the file and the byte where it went wrong, never a crash or a half-read state.
//
// Writing: a file is written to "<path>.part-<process id>" beside it and renamed to path only
// when every byte was written; on any error the partial file is removed and the previous
// file at path stays. A recording is written the same way, section by section, and renamed
// when it is finished.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/calvex/hbkCalvexBytes.h"
#include "foundation/hbString.h"

namespace calvex {

enum class hbkFileKind : uint32_t { simulation = 1, stock = 2, record = 3 };

// The format version this engine writes, and the newest it reads.
inline constexpr uint32_t kFileFormatVersion = 1;

// A section tag from its four characters.
constexpr uint32_t SectionTag(const char (&name)[5]) {
    return static_cast<uint32_t>(static_cast<uint8_t>(name[0])) |
           static_cast<uint32_t>(static_cast<uint8_t>(name[1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(name[2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(name[3])) << 24;
}
std::string SectionName(uint32_t tag);

class hbkFileWriter {
public:
    // Opens the partial file beside path; operation names the caller in errors (20006).
    hbkFileWriter(const misc::hbString& path, hbkFileKind kind, const char* operation);
    // Removes the partial file unless Commit ran.
    ~hbkFileWriter();
    hbkFileWriter(const hbkFileWriter&) = delete;
    hbkFileWriter& operator=(const hbkFileWriter&) = delete;

    void Section(uint32_t tag, const hbkByteWriter& payload) { Section(tag, payload.Bytes().data(), payload.Size()); }
    void Section(uint32_t tag, const uint8_t* payload, std::size_t size);
    // Hands what was written so far to the system (a recording after each call).
    void Flush();
    // Writes the end section, closes the file and renames it to path.
    void Commit();
    const misc::hbString& Path() const { return m_path; }

private:
    void Write(const void* bytes, std::size_t size);
    [[noreturn]] void Fail(const std::string& doing);

    misc::hbString m_path;
    std::string m_partPath;  // UTF-8
    const char* m_operation;
    std::FILE* m_file = nullptr;
    bool m_committed = false;
};

struct hbkFileSection {
    uint32_t tag = 0;
    const uint8_t* data = nullptr;
    std::size_t size = 0;
    uint64_t offset = 0;  // of the payload in the file
};

class hbkFileReader {
public:
    // Reads the whole file and checks its header: the kind must be one of kinds. operation
    // names the caller in errors (20006 when the file cannot be read, 20005 when its bytes are
    // not a valid file).
    hbkFileReader(const misc::hbString& path, const std::vector<hbkFileKind>& kinds, const char* operation);

    hbkFileKind Kind() const { return m_kind; }
    uint32_t Version() const { return m_version; }
    const std::string& Where() const { return m_where; }

    // The next section, checked; false at the end section. Raises 20005 when the file ends
    // inside a section or before its end section, or a checksum does not match.
    bool Next(hbkFileSection& section);
    // The next section, which must have this tag.
    hbkFileSection Expect(uint32_t tag);
    // A reader of a section's payload, for error messages at their file offsets.
    hbkByteReader Payload(const hbkFileSection& section) const;
    bool Ended() const { return m_ended; }
    // Bytes of the file not read yet.
    std::size_t BytesLeft() const { return m_bytes.size() - m_at; }
    // Raises 20005 unless the end section was read and no byte follows it.
    void ExpectEnd();

    // Whether the file's first bytes are the container's magic.
    static bool HasMagic(const std::vector<uint8_t>& firstBytes);

private:
    std::vector<uint8_t> m_bytes;
    std::string m_where;
    std::size_t m_at = 0;
    hbkFileKind m_kind = hbkFileKind::simulation;
    uint32_t m_version = 0;
    bool m_ended = false;
};

// The whole content of the file at path; raises 20006 naming operation when it cannot be read.
std::vector<uint8_t> ReadWholeFile(const misc::hbString& path, const char* operation);

} // namespace calvex
