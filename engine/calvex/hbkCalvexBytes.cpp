/*
 * Steps through a byte buffer with one cursor and turns each malformed value into an error that
 * names its place. Reads go through Take, which checks the remaining bytes before it advances the
 * cursor. Functions that also check the value note the offset first, because by then the cursor
 * has moved past it. All failures end in FailAt, which throws, so code after a failed check never
 * runs.
 */
#include "engine/calvex/hbkCalvexBytes.h"

#include <cmath>
#include <limits>

#include "engine/calvex/hbkCalvexErrors.h"
#include "engine/calvex/hbkCalvexMessages.h"

namespace calvex {

void hbkByteWriter::PutText(const std::string& text) {
    Put<uint32_t>(static_cast<uint32_t>(text.size()));
    PutBytes(text.data(), text.size());
}

const uint8_t* hbkByteReader::Take(std::size_t count, const char* what) {
    // Comparing with the remainder, not adding count to the cursor, keeps a huge count from
    // wrapping round. The cursor has not moved yet, so Fail reports where the item begins.
    if (count > Remaining())
        Fail(std::string("the file ends inside ") + what + " (" + std::to_string(count) + " bytes needed, " +
             std::to_string(Remaining()) + " left)");
    const uint8_t* at = m_data + m_at;
    m_at += count;
    return at;
}

bool hbkByteReader::GetBool(const char* what) {
    const uint64_t at = FileOffset();
    const uint8_t value = Get<uint8_t>(what);
    // For a 2 at offset 40 the cursor already stands at 41, but the error names byte 40.
    if (value > 1)
        FailAt(at, std::string(what) + " is " + std::to_string(value) + ", not 0 or 1");
    return value != 0;
}

float hbkByteReader::GetFiniteFloat(const char* what) {
    const uint64_t at = FileOffset();
    const float value = Get<float>(what);
    if (!std::isfinite(value))
        FailAt(at, std::string(what) + " is not a finite number");
    return value;
}

double hbkByteReader::GetFiniteDouble(const char* what) {
    const uint64_t at = FileOffset();
    const double value = Get<double>(what);
    if (!std::isfinite(value))
        FailAt(at, std::string(what) + " is not a finite number");
    return value;
}

namespace {

std::size_t CheckedCount(hbkByteReader& reader, uint64_t at, uint64_t count, const char* what, std::size_t itemBytes,
                         std::size_t limit) {
    if (count > limit)
        reader.FailAt(at, std::string("the count of ") + what + " is " + std::to_string(count) + "; at most " +
                              std::to_string(limit) + " are possible");
    // Dividing avoids the overflow that count * itemBytes could have. With 40 bytes left and items
    // of 12, 40 / 12 gives 3, so a count of 4 is refused. An itemBytes of 0 leaves only the limit
    // to hold the count.
    if (itemBytes > 0 && count > reader.Remaining() / itemBytes)
        reader.FailAt(at, std::string("the count of ") + what + " is " + std::to_string(count) + ", but only " +
                              std::to_string(reader.Remaining()) + " bytes follow");
    return static_cast<std::size_t>(count);
}

} // namespace

std::size_t hbkByteReader::GetCount32(const char* what, std::size_t itemBytes, std::size_t limit) {
    // Needs its own statement: the order in which arguments are evaluated is unspecified, so Get
    // could move the cursor first.
    const uint64_t at = FileOffset();
    return CheckedCount(*this, at, Get<uint32_t>(what), what, itemBytes, limit);
}

std::size_t hbkByteReader::GetCount64(const char* what, std::size_t itemBytes, std::size_t limit) {
    const uint64_t at = FileOffset();
    return CheckedCount(*this, at, Get<uint64_t>(what), what, itemBytes, limit);
}

std::string hbkByteReader::GetText(const char* what, std::size_t maxBytes) {
    // With items of one byte, an accepted length is sure to fit in what remains, and Take below
    // cannot fail.
    const std::size_t length = GetCount32(what, 1, maxBytes);
    const uint8_t* bytes = Take(length, what);
    return std::string(reinterpret_cast<const char*>(bytes), length);
}

void hbkByteReader::ExpectEnd(const char* what) const {
    if (Remaining() != 0)
        Fail(std::to_string(Remaining()) + " bytes follow the end of " + what);
}

void hbkByteReader::Fail(const std::string& problem) const { FailAt(FileOffset(), problem); }

void hbkByteReader::FailAt(uint64_t offset, const std::string& problem) const {
    ThrowCalvexError(kErrorBadFile, m_where + ", byte " + std::to_string(offset) + ": " + problem);
}

} // namespace calvex
