#pragma once
// misc::hbBufferedBinaryIFStream: reads one file from start to end while a reader thread of
// its own reads ahead into a ring of fixed-size pages.
//
// Page k of the file lies in the ring at byte (k * pageSize) mod ringBytes. The reader thread
// writes a ring page only after the consumer has finished its earlier content, and the
// consumer reads only pages that the reader thread has finished, so the copies into and out of
// the ring run without the lock; one mutex and one condition variable guard the two page
// counters and the stop flag. The consumer (the thread that made the object, which alone calls
// Read, ReadWord, the byte-wise steps and the destructor) locks only at page boundaries.
//
// The constructor opens the file, so a file that cannot be opened fails the construction; the
// reader thread only reads from it. A failure on the reader thread (a read error, or a file
// that delivers fewer bytes than its size promised) is handed to the consumer: the pages
// before the failure are delivered, then every Read that needs the missing page raises
// misc::hbException (code 0). Files of 4 GiB and more are refused when the object is made.
//
// Byte-wise consumers use the eight-byte word: the next unread byte is the low byte of word,
// wordBytes bytes of it are valid (0 at the end of the file) and wordIndex of them are used.
#include <cstdint>
#include <memory>
#include <string>

namespace misc {

class hbBufferedBinaryIFStream {
public:
    struct Data;

    // bufferSize and pageSize are byte counts; the ring holds min(ceil(bufferSize/pageSize),
    // ceil(fileSize/pageSize)) pages. Raises misc::hbException (code 0) for bad sizes, a path
    // that is missing, a folder or unreadable, or a file that cannot be read. Waits for the
    // first page.
    hbBufferedBinaryIFStream(const std::wstring& path, uint32_t bufferSize, uint32_t pageSize);
    ~hbBufferedBinaryIFStream();

    hbBufferedBinaryIFStream(const hbBufferedBinaryIFStream&) = delete;
    hbBufferedBinaryIFStream& operator=(const hbBufferedBinaryIFStream&) = delete;

    // Copies up to length bytes into destination, waiting for the reader thread when needed;
    // returns the count copied, 0 at the end of the file.
    uint32_t Read(void* destination, uint32_t length);

    // Reads up to 8 bytes into destination, the first byte as the low byte (bytes beyond the
    // count read are 0); returns the count.
    uint32_t ReadWord(uint64_t& destination);

    // The size of the file in bytes, as found when it was opened.
    uint64_t GetFileSize() const;

    // Byte-wise consumption over word, wordBytes and wordIndex.
    bool IsAtEnd() const { return wordIndex == wordBytes; }
    uint8_t GetCurrentByte() const { return static_cast<uint8_t>(word & 0xFF); }
    void StepByte() {
        ++wordIndex;
        if (wordIndex == wordBytes) {
            wordBytes = ReadWord(word);
            wordIndex = 0;
        } else {
            word >>= 8;
        }
    }

    uint64_t word = 0;
    uint64_t wordBytes = 0;
    uint64_t wordIndex = 0;

private:
    void StopReaderThread() noexcept;

    std::unique_ptr<Data> data;
};

} // namespace misc
