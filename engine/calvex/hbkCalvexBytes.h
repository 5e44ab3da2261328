#pragma once
// calvex::hbkByteWriter and calvex::hbkByteReader: the byte form of the engine's files
// (hbkCalvexFileContainer.h).
//
// Numbers are little-endian, floats IEEE 754 as their bits, no padding. A text is a uint32
// byte count followed by its UTF-8 bytes. A list is a uint32 or uint64 count followed by its
// items.
//
// The reader never trusts a count: every read and every count is checked against the bytes
// that remain before anything is read or allocated. A failed check raises the engine's error
// 20005 (the file is not a valid engine file) naming the file, the byte offset in the file
// and what was expected there.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace calvex {

static_assert(std::endian::native == std::endian::little, "the engine's files are read and written in memory order");

class hbkByteWriter {
public:
    template <class T>
    void Put(T value) {
        static_assert(std::is_arithmetic_v<T>, "numbers only");
        PutBytes(&value, sizeof value);
    }
    void PutBool(bool value) { Put<uint8_t>(value ? 1 : 0); }
    void PutBytes(const void* data, std::size_t count) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        m_bytes.insert(m_bytes.end(), bytes, bytes + count);
    }
    // A uint32 byte count and the UTF-8 bytes.
    void PutText(const std::string& text);
    // The bytes of a record of fixed layout (the interface's records), as they lie in memory.
    template <class T>
    void PutRecord(const T& record) {
        static_assert(std::is_trivially_copyable_v<T>, "records of fixed layout only");
        PutBytes(&record, sizeof record);
    }
    // Room for a uint64 that is filled in later (Patch), e.g. a length.
    std::size_t Reserve64() {
        Put<uint64_t>(0);
        return m_bytes.size() - 8;
    }
    void Patch64(std::size_t at, uint64_t value) { std::memcpy(m_bytes.data() + at, &value, 8); }

    void Reserve(std::size_t bytes) { m_bytes.reserve(bytes); }
    std::size_t Size() const { return m_bytes.size(); }
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }
    std::vector<uint8_t>& Bytes() { return m_bytes; }
    void Clear() { m_bytes.clear(); }

private:
    std::vector<uint8_t> m_bytes;
};

class hbkByteReader {
public:
    // The bytes data[0 .. size) lie at file offset `base` of the file named by where.
    hbkByteReader(const uint8_t* data, std::size_t size, std::string where, uint64_t base = 0)
        : m_data(data), m_size(size), m_where(std::move(where)), m_base(base) {}

    template <class T>
    T Get(const char* what) {
        static_assert(std::is_arithmetic_v<T>, "numbers only");
        T value;
        std::memcpy(&value, Take(sizeof value, what), sizeof value);
        return value;
    }
    // A byte that must be 0 or 1.
    bool GetBool(const char* what);
    // A float or double that must be finite.
    float GetFiniteFloat(const char* what);
    double GetFiniteDouble(const char* what);
    // A uint32 count of items of at least itemBytes bytes each, checked against the bytes
    // that remain (and against limit).
    std::size_t GetCount32(const char* what, std::size_t itemBytes, std::size_t limit = SIZE_MAX);
    std::size_t GetCount64(const char* what, std::size_t itemBytes, std::size_t limit = SIZE_MAX);
    // A text of at most maxBytes bytes.
    std::string GetText(const char* what, std::size_t maxBytes = 1u << 20);
    template <class T>
    T GetRecord(const char* what) {
        static_assert(std::is_trivially_copyable_v<T>, "records of fixed layout only");
        T record;
        std::memcpy(static_cast<void*>(&record), Take(sizeof record, what), sizeof record);
        return record;
    }
    // count bytes in place (valid as long as the reader's bytes).
    const uint8_t* Take(std::size_t count, const char* what);

    std::size_t Remaining() const { return m_size - m_at; }
    uint64_t FileOffset() const { return m_base + m_at; }
    // Raises 20005 unless every byte was read.
    void ExpectEnd(const char* what) const;
    // Raises 20005: "<where>, byte <offset>: <problem>".
    [[noreturn]] void Fail(const std::string& problem) const;
    // The same at the offset where the value just read began.
    [[noreturn]] void FailAt(uint64_t offset, const std::string& problem) const;
    const std::string& Where() const { return m_where; }

private:
    const uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
    std::string m_where;
    uint64_t m_base;
};

} // namespace calvex
