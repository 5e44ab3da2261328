/*
 * Writes and reads the engine's files: a 20-byte header, then sections framed by tag, length and
 * checksum, closed by an empty end section. The writer fills a part file beside the target, and
 * only Commit puts it in the target's place. The reader loads the whole file, checks the header in
 * its constructor and then hands out sections strictly in file order, through Next or Expect;
 * ExpectEnd confirms that nothing is left. Both sides compute checksums with the same helpers, so
 * a change of layout must be made in both.
 */
#include "engine/calvex/hbkCalvexFileContainer.h"

#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/calvex/hbkCalvexErrors.h"
#include "engine/calvex/hbkCalvexMessages.h"
#include "foundation/files/hbFileAccess.h"

namespace calvex {

namespace {

constexpr char kMagic[8] = {'H', 'B', 'C', 'A', 'L', 'V', 'E', 'X'};
// 8 bytes of mark, 4 of version, 4 of kind and 4 of checksum; the checksum covers the 16 bytes
// before it.
constexpr std::size_t kHeaderBytes = 20;
constexpr std::size_t kSectionFrameBytes = 4 + 8 + 4;  // tag, length, checksum
constexpr uint32_t kEndTag = SectionTag("END.");

uint32_t Crc(uint32_t crc, const void* bytes, std::size_t size) {
    if (size == 0)
        return crc;  // (zlib answers a null buffer with the initial value)
    return static_cast<uint32_t>(crc32_z(crc, static_cast<const Bytef*>(bytes), size));
}

// Tag and length are covered too, so damage to the frame is noticed as well as damage to the
// payload. They are packed by hand into 12 bytes because a struct of both could hold padding.
uint32_t SectionCrc(uint32_t tag, uint64_t length, const uint8_t* payload) {
    uint8_t frame[12];
    std::memcpy(frame, &tag, 4);
    std::memcpy(frame + 4, &length, 8);
    return Crc(Crc(0, frame, sizeof frame), payload, static_cast<std::size_t>(length));
}

// Takes the raw number because a file may hold a kind that the enum does not have.
const char* KindName(uint32_t kind) {
    switch (kind) {
    case static_cast<uint32_t>(hbkFileKind::simulation):
        return "a simulation file";
    case static_cast<uint32_t>(hbkFileKind::stock):
        return "a stock file";
    case static_cast<uint32_t>(hbkFileKind::record):
        return "a record file";
    default:
        return "an engine file of an unknown kind";
    }
}

} // namespace

// The lowest byte is the first character: 0x2E444E45 gives "END.". Bytes outside printable ASCII
// become '?', so a damaged tag can still stand in a message.
std::string SectionName(uint32_t tag) {
    std::string name;
    for (int i = 0; i < 4; ++i) {
        const char c = static_cast<char>((tag >> (8 * i)) & 0xFF);
        name += c >= 0x20 && c < 0x7F ? c : '?';
    }
    return name;
}

// ---- writing ------------------------------------------------------------------------------

hbkFileWriter::hbkFileWriter(const misc::hbString& path, hbkFileKind kind, const char* operation)
    : m_path(path), m_operation(operation) {
    CheckValue(!path.IsEmpty(), operation, "the file name is empty");
    // Being in the target's directory lets Commit rename it without crossing file systems; the
    // process number keeps two processes writing the same target apart.
    m_partPath = path.ToNarrow() + ".part-" + std::to_string(::getpid());
    m_file = std::fopen(m_partPath.c_str(), "wb");
    if (!m_file)
        ThrowCalvexError(kErrorFileAccess, std::string(operation) + ": cannot write \"" + path.ToNarrow() +
                                               "\": " + std::strerror(errno));
    hbkByteWriter header;
    header.PutBytes(kMagic, sizeof kMagic);
    header.Put<uint32_t>(kFileFormatVersion);
    header.Put<uint32_t>(static_cast<uint32_t>(kind));
    header.Put<uint32_t>(Crc(0, header.Bytes().data(), header.Size()));
    Write(header.Bytes().data(), header.Size());
}

// Without a successful Commit the part file is deleted and an existing target stays as it was.
hbkFileWriter::~hbkFileWriter() {
    if (m_file)
        std::fclose(m_file);
    if (!m_committed)
        std::remove(m_partPath.c_str());
}

void hbkFileWriter::Write(const void* bytes, std::size_t size) {
    // Size 0 is passed over, which lets the end section come with a null payload.
    if (size > 0 && std::fwrite(bytes, 1, size, m_file) != size)
        Fail("writing");
}

void hbkFileWriter::Fail(const std::string& doing) {
    // Saved first, since building the message may itself change errno.
    const int error = errno;
    ThrowCalvexError(kErrorFileAccess, std::string(m_operation) + ": " + doing + " \"" + m_path.ToNarrow() +
                                           "\" failed: " + std::strerror(error));
}

// A section takes 16 bytes more than its payload. The length is always stored in 64 bits, whatever
// the width of size_t.
void hbkFileWriter::Section(uint32_t tag, const uint8_t* payload, std::size_t size) {
    const uint64_t length = size;
    const uint32_t crc = SectionCrc(tag, length, payload);
    Write(&tag, 4);
    Write(&length, 8);
    Write(payload, size);
    Write(&crc, 4);
}

// Hands buffered bytes to the operating system; the target is still untouched until Commit.
void hbkFileWriter::Flush() {
    if (std::fflush(m_file) != 0)
        Fail("writing");
}

void hbkFileWriter::Commit() {
    Section(kEndTag, nullptr, 0);
    std::FILE* file = m_file;
    // Cleared before closing: fclose ends the stream even when it fails, and the destructor must
    // not close it again.
    m_file = nullptr;
    // Closing writes out the last buffered bytes, so a full disk may show only here, before the
    // target is replaced.
    if (std::fclose(file) != 0)
        Fail("writing");
    if (std::rename(m_partPath.c_str(), m_path.ToNarrow().c_str()) != 0)
        Fail("replacing");
    m_committed = true;
}

// ---- reading ------------------------------------------------------------------------------

std::vector<uint8_t> ReadWholeFile(const misc::hbString& path, const char* operation) {
    const std::string narrow = path.ToNarrow();
    int error = 0;
    misc::detail::UniqueFile file(misc::detail::OpenRegularFile(narrow, "rb", &error));
    if (!file)
        ThrowCalvexError(kErrorFileAccess, std::string(operation) + ": cannot read \"" + narrow +
                                               "\": " + misc::detail::OpenErrorText(error));
    const int64_t size = misc::detail::GetFileSize64(file.get());
    if (size < 0)
        ThrowCalvexError(kErrorFileAccess, std::string(operation) + ": cannot tell the size of \"" + narrow + "\"");
    std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
    if (size > 0 && std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
        ThrowCalvexError(kErrorFileAccess, std::string(operation) + ": reading \"" + narrow + "\" failed");
    return bytes;
}

bool hbkFileReader::HasMagic(const std::vector<uint8_t>& firstBytes) {
    return firstBytes.size() >= sizeof kMagic && std::memcmp(firstBytes.data(), kMagic, sizeof kMagic) == 0;
}

hbkFileReader::hbkFileReader(const misc::hbString& path, const std::vector<hbkFileKind>& kinds,
                             const char* operation)
    : m_bytes(ReadWholeFile(path, operation)), m_where(std::string(operation) + ": \"" + path.ToNarrow() + "\"") {
    hbkByteReader header(m_bytes.data(), std::min(m_bytes.size(), kHeaderBytes), m_where);
    if (m_bytes.empty())
        header.FailAt(0, "the file is empty");
    // Compares only the bytes there are: a file cut off inside the mark passes here and is left to
    // the header reads below.
    if (std::memcmp(m_bytes.data(), kMagic, std::min(m_bytes.size(), sizeof kMagic)) != 0)
        header.FailAt(0, "the file does not begin with the engine files' mark \"HBCALVEX\"");
    header.Take(sizeof kMagic, "the header");
    m_version = header.Get<uint32_t>("the header");
    const uint32_t kind = header.Get<uint32_t>("the header");
    const uint32_t crc = header.Get<uint32_t>("the header");
    // Checked before version and kind, so that a damaged byte in them is reported as damage and
    // not as a newer or wrong file.
    if (crc != Crc(0, m_bytes.data(), 16))
        header.FailAt(16, "the header's checksum does not match (the file is damaged)");
    if (m_version == 0 || m_version > kFileFormatVersion)
        header.FailAt(8, "the file is of format version " + std::to_string(m_version) +
                             "; this engine reads versions 1 to " + std::to_string(kFileFormatVersion) +
                             (m_version > kFileFormatVersion ? " (the file was written by a newer engine)" : ""));
    bool wanted = false;
    for (hbkFileKind k : kinds)
        wanted = wanted || static_cast<uint32_t>(k) == kind;
    if (!wanted) {
        std::string expected;
        // Three kinds read "a simulation file, a stock file or a record file".
        for (std::size_t i = 0; i < kinds.size(); ++i)
            expected += (i == 0 ? "" : i + 1 == kinds.size() ? " or " : ", ") +
                        std::string(KindName(static_cast<uint32_t>(kinds[i])));
        header.FailAt(12, std::string("the file is ") + KindName(kind) + ", not " + expected);
    }
    m_kind = static_cast<hbkFileKind>(kind);
    m_at = kHeaderBytes;
}

// Returns false at the end section and on every call after it; a file that stops without one is an
// error, not an end.
bool hbkFileReader::Next(hbkFileSection& section) {
    if (m_ended)
        return false;
    hbkByteReader frame(m_bytes.data() + m_at, m_bytes.size() - m_at, m_where, m_at);
    if (frame.Remaining() == 0)
        frame.Fail("the file ends before its end section (it was cut short)");
    const uint32_t tag = frame.Get<uint32_t>("a section's tag");
    const uint64_t length = frame.Get<uint64_t>("a section's length");
    // Subtracting avoids the overflow that length + 4 could have with a damaged length. With 10
    // bytes remaining, a length of 8 leaves 2, too few for the checksum.
    if (length > frame.Remaining() || frame.Remaining() - length < 4)
        frame.FailAt(m_at, "the section \"" + SectionName(tag) + "\" of " + std::to_string(length) +
                               " bytes does not fit into the " + std::to_string(frame.Remaining()) +
                               " bytes that follow (the file was cut short or is damaged)");
    const uint8_t* payload = frame.Take(static_cast<std::size_t>(length), "a section");
    const uint32_t crc = frame.Get<uint32_t>("a section's checksum");
    if (crc != SectionCrc(tag, length, payload))
        frame.FailAt(m_at, "the checksum of the section \"" + SectionName(tag) + "\" does not match (the file is damaged)");
    // The section points to its payload instead of owning a copy, so it must not outlive the
    // reader. The offset skips tag and length.
    section = {tag, payload, static_cast<std::size_t>(length), m_at + 12};
    // A section at 20 with 100 payload bytes has its payload at 32 and the next section at 136.
    m_at += kSectionFrameBytes + static_cast<std::size_t>(length);
    if (tag == kEndTag) {
        if (length != 0)
            frame.FailAt(section.offset, "the end section is not empty");
        m_ended = true;
        return false;
    }
    return true;
}

hbkFileSection hbkFileReader::Expect(uint32_t tag) {
    // Kept because Next moves m_at on, while the message should point to the start of the section
    // found.
    const uint64_t at = m_at;
    hbkFileSection section;
    // Next returns false for the end section, so asking for that tag here fails too; ExpectEnd is
    // the call for it.
    if (!Next(section) || section.tag != tag)
        hbkByteReader(nullptr, 0, m_where, at)
            .FailAt(at, "the section \"" + SectionName(tag) + "\" was expected here, not \"" +
                            (m_ended ? std::string("END.") : SectionName(section.tag)) + "\"");
    return section;
}

// Passing the section's file offset lets errors inside a payload name positions in the file.
hbkByteReader hbkFileReader::Payload(const hbkFileSection& section) const {
    return hbkByteReader(section.data, section.size, m_where + ", section \"" + SectionName(section.tag) + "\"",
                         section.offset);
}

void hbkFileReader::ExpectEnd() {
    hbkFileSection section;
    const uint64_t at = m_at;
    if (Next(section))
        Payload(section).FailAt(at, "the section \"" + SectionName(section.tag) + "\" is not expected here");
    // Next has left m_at just behind the end section, so any difference is trailing bytes.
    if (m_at != m_bytes.size())
        hbkByteReader(nullptr, 0, m_where, m_at).FailAt(m_at, std::to_string(m_bytes.size() - m_at) +
                                                                  " bytes follow the end section");
}

} // namespace calvex
