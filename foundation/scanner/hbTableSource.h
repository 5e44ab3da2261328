#pragma once
// misc::detail::hbTableSource: the byte source under the scanner-table and debug-symbol
// readers. It counts the bytes consumed so that every error names the byte offset and the
// item being read, and it never reads past the end of the data: a short read raises
// misc::hbException (code 0) with "<label>: ..." as its message.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <istream>
#include <string>
#include <vector>

namespace misc::detail {

class hbTableSource {
public:
    explicit hbTableSource(std::string label) : m_label(std::move(label)) {}
    virtual ~hbTableSource() = default;

    uint64_t GetOffset() const { return m_offset; }
    const std::string& GetLabel() const { return m_label; }

    // Little-endian fields; "what" names the field in the error text.
    uint8_t ReadU8(const std::string& what);
    uint16_t ReadU16(const std::string& what);
    uint32_t ReadU32(const std::string& what);
    void ReadBytes(uint8_t* destination, std::size_t count, const std::string& what);
    // Reads up to count bytes; returns how many there were (fewer only at the end of the data).
    std::size_t ReadAvailable(uint8_t* destination, std::size_t count);
    // count bytes, read in pieces so that a count larger than the data allocates little.
    std::vector<uint8_t> ReadByteList(uint32_t count, const std::string& what);
    // The bytes up to a 0 byte, which is consumed and not kept.
    std::string ReadName(const std::string& what);

    // Raises misc::hbException, code 0, "<label>: <text>".
    [[noreturn]] void Fail(const std::string& text) const;
    // Raises the error of data that ended inside "what" at the current offset.
    [[noreturn]] void FailShort(const std::string& what, std::size_t needed, std::size_t present) const;

protected:
    // Up to count bytes; fewer only at the end of the data or on a read error.
    virtual std::size_t Get(uint8_t* destination, std::size_t count) = 0;
    // -1 at the end of the data.
    virtual int GetByte() = 0;
    // Why the data ended early when the system reported an error, else "".
    virtual std::string ReadErrorText() const { return {}; }

private:
    std::string m_label;
    uint64_t m_offset = 0;
};

class hbStreamTableSource : public hbTableSource {
public:
    hbStreamTableSource(std::istream& stream, std::string label)
        : hbTableSource(std::move(label)), m_stream(stream) {}

protected:
    std::size_t Get(uint8_t* destination, std::size_t count) override;
    int GetByte() override;
    std::string ReadErrorText() const override;

private:
    std::istream& m_stream;
};

class hbFileTableSource : public hbTableSource {
public:
    hbFileTableSource(std::FILE* file, std::string label) : hbTableSource(std::move(label)), m_file(file) {}

protected:
    std::size_t Get(uint8_t* destination, std::size_t count) override;
    int GetByte() override;
    std::string ReadErrorText() const override;

private:
    std::FILE* m_file;
};

} // namespace misc::detail
