/*
 * Delivers a file in order from a ring of pages that a second thread fills ahead of the reader.
 * The constructor opens the file, sizes the ring, starts the thread and loads the first word; from
 * then on Read copies out of the ring, and ReadWord builds the byte-wise word on top of it. Two
 * running counters tie the threads together: pagesRead minus pagesConsumed is the number of filled
 * pages, so the reader thread waits when that reaches ringPages and the consumer waits when it is
 * 0. Both the destructor and a failed construction stop and join the thread.
 */
#include "foundation/hbBufferedBinaryIFStream.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <iostream>
#include <mutex>
#include <thread>
#include <vector>

#include "foundation/hbException.h"
#include "foundation/files/hbFileAccess.h"
#include "foundation/hbString.h"
#include "foundation/hbTextConversion.h"

namespace misc {

namespace {

const wchar_t* const kInaccessible = L"Error! File does not exist or is inaccessible";
// The delivered-byte count has 32 bits, so 4294967295 bytes is the largest size it can count up
// to.
constexpr uint64_t kLargestFile = 0xFFFFFFFFull;

[[noreturn]] void RaiseText(const std::string& text) { throw hbException(0, hbString(text)); }

} // namespace

struct hbBufferedBinaryIFStream::Data {
    hbString path;
    uint64_t ringBytes = 0;
    uint64_t ringPages = 0;
    uint64_t fileSize = 0;
    uint64_t pageSize = 0;
    uint32_t bytesDelivered = 0;  // consumer only
    uint64_t offsetInPage = 0;    // consumer only
    uint64_t offsetInRing = 0;    // consumer only
    std::vector<uint8_t> ring;
    uint8_t* ringStart = nullptr;

    std::mutex mutex;
    std::condition_variable pageAvailable;
    uint64_t pagesRead = 0;       // written by the reader thread
    uint64_t pagesConsumed = 0;   // written by the consumer
    bool stop = false;
    bool failed = false;          // set by the reader thread; pagesRead stays where it failed
    hbString failure;
    detail::UniqueFile file;      // opened by the constructor, read by the reader thread
    std::thread thread;

    // A partial last page counts as a page: 10000 bytes in pages of 4096 give 2 + 1 = 3.
    uint64_t FilePages() const { return fileSize / pageSize + (fileSize % pageSize ? 1 : 0); }

    // Records the reader thread's failure and wakes the consumer; called with the lock held.
    void Fail(const hbString& message) {
        // The first failure is kept; a later one only wakes the consumer again.
        if (!failed) {
            failed = true;
            failure = message;
        }
        pageAvailable.notify_all();
    }

    void ReadAhead();
};

// Runs on the reader thread: fills the ring page by page, waiting while it is full, until the
// file is read or the stop flag is set.
void hbBufferedBinaryIFStream::Data::ReadAhead() {
    const uint64_t filePages = FilePages();
    std::unique_lock<std::mutex> lock(mutex);
    while (pagesRead < filePages) {
        // Both counters only grow, so their difference is the number of pages in use; waiting here
        // keeps the next page from overwriting one the consumer has not finished.
        pageAvailable.wait(lock, [&] { return stop || pagesRead - pagesConsumed < ringPages; });
        if (stop)
            return;
        const uint64_t page = pagesRead;
        // With pages of 4096 and a ring of 8192 bytes, page 2 starts at 8192 mod 8192 = 0 and
        // reuses the slot of page 0. An empty file has ringBytes 0 but also no pages, so the
        // division is not reached.
        const uint64_t position = (page * pageSize) % ringBytes;
        lock.unlock();
        // The last page may be short: for 10000 bytes, page 2 must give 10000 - 8192 = 1808. The
        // read still asks for a whole page, which the slot has room for.
        const uint64_t expected = std::min(pageSize, fileSize - page * pageSize);
        const std::size_t got = std::fread(ringStart + position, 1, pageSize, file.get());
        const bool readError = std::ferror(file.get()) != 0;
        lock.lock();
        if (got < expected) {
            std::string text = "Error! File could not be read completely: '" + path.ToNarrow() +
                               "' gave " + std::to_string(page * pageSize + got) + " of its " +
                               std::to_string(fileSize) + " bytes" +
                               (readError ? " (read error)" : " (it became shorter)");
            Fail(hbString(text));
            return;
        }
        // Counting the page under the lock, after its bytes are in place, is what allows the
        // consumer to copy it without the lock.
        ++pagesRead;
        lock.unlock();
        pageAvailable.notify_all();
        lock.lock();
    }
}

namespace {

// The reader thread's body: nothing escapes it; every failure goes to the consumer.
void ReadAheadThread(hbBufferedBinaryIFStream::Data* data) noexcept {
    try {
        data->ReadAhead();
    } catch (...) {
        // An exception leaving ReadAhead has already released its lock during unwinding, so the
        // mutex can be taken here. An exception that left this noexcept function would end the
        // process.
        try {
            std::lock_guard<std::mutex> lock(data->mutex);
            data->Fail(L"Error! File could not be read: the reader thread failed");
        } catch (...) {
            std::cerr << "hbBufferedBinaryIFStream: the reader thread failed and could not report it\n";
        }
    }
}

} // namespace

hbBufferedBinaryIFStream::hbBufferedBinaryIFStream(const std::wstring& path, uint32_t bufferSize,
                                                   uint32_t pageSize) {
    if (bufferSize < pageSize)
        throw hbException(0, L"Error! Buffer page size cannot be larger than the overall buffer size");
    if (bufferSize == 0)
        throw hbException(0, L"Error! Buffer size cannot be zero");
    // A zero page size passes both tests above and must stop here, because the page counts divide
    // by it.
    if (pageSize == 0)
        throw hbException(0, L"Error! Buffer page size cannot be zero");
    // The file is opened here, once, so that a file that cannot be opened fails the
    // construction; the reader thread only reads from it.
    detail::UniqueFile file = detail::OpenFileForReading(path, "rb");
    const int64_t size = file ? detail::GetFileSize64(file.get()) : -1;
    if (size < 0)
        throw hbException(0, kInaccessible);
    if (static_cast<uint64_t>(size) > kLargestFile)
        RaiseText("Error! File is too large for the buffered reader (4 GiB or more): '" +
                  WideToNarrow(path) + "' has " + std::to_string(size) + " bytes");

    data = std::make_unique<Data>();
    data->path = hbString(path);
    data->fileSize = static_cast<uint64_t>(size);
    // Whole pages go straight from the system into the ring, without a second buffer.
    std::setvbuf(file.get(), nullptr, _IONBF, 0);
    data->file = std::move(file);
    data->pageSize = pageSize;
    // Rounds up, in 64 bits so that the sum cannot wrap: 10000 bytes in pages of 4096 give 14095 /
    // 4096 = 3 pages. The ring is then cut to the pages the file really has.
    const uint64_t bufferPages = (uint64_t{bufferSize} + pageSize - 1) / pageSize;
    data->ringPages = std::min(bufferPages, data->FilePages());
    data->ringBytes = data->pageSize * data->ringPages;
    if (data->ringBytes != 0) {
        data->ring.resize(data->ringBytes);
        data->ringStart = data->ring.data();
    }
    // Started last, since the thread reads the sizes, the ring and the file without taking the
    // lock for them.
    data->thread = std::thread(ReadAheadThread, data.get());
    try {
        wordBytes = ReadWord(word);
        wordIndex = 0;
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, and destroying a
        // std::thread that is still joinable ends the process.
        StopReaderThread();
        throw;
    }
}

hbBufferedBinaryIFStream::~hbBufferedBinaryIFStream() { StopReaderThread(); }

void hbBufferedBinaryIFStream::StopReaderThread() noexcept {
    if (!data || !data->thread.joinable())
        return;
    try {
        {
            // Setting the flag under the mutex keeps the reader thread from missing the wake-up
            // between testing its condition and going to sleep. A page read already under way is
            // finished before the join returns.
            std::lock_guard<std::mutex> lock(data->mutex);
            data->stop = true;
        }
        data->pageAvailable.notify_all();
        data->thread.join();
    } catch (...) {
        std::cerr << "hbBufferedBinaryIFStream: the reader thread could not be stopped\n";
    }
}

uint64_t hbBufferedBinaryIFStream::GetFileSize() const { return data->fileSize; }

uint32_t hbBufferedBinaryIFStream::Read(void* destination, uint32_t length) {
    Data& d = *data;
    if (d.bytesDelivered == d.fileSize)
        return 0;
    uint64_t want = std::min<uint64_t>(length, d.fileSize - d.bytesDelivered);
    const uint32_t before = d.bytesDelivered;
    auto* out = static_cast<uint8_t*>(destination);
    while (want > 0) {
        uint64_t chunk;
        // Inside a page no lock is needed, as the page was seen to be complete when it was
        // entered. Reading 8 bytes at offset 4090 of a 4096-byte page copies 6, gives the page
        // back, then waits for the next page and copies 2.
        if (d.offsetInPage > 0) {
            chunk = std::min(d.pageSize - d.offsetInPage, want);
        } else {
            std::unique_lock<std::mutex> lock(d.mutex);
            d.pageAvailable.wait(lock, [&] { return d.pagesRead > d.pagesConsumed || d.failed; });
            // The page count is tested rather than the failure flag, so pages finished before a
            // failure are still delivered.
            if (d.pagesRead <= d.pagesConsumed)
                throw hbException(0, d.failure);
            chunk = std::min(d.pageSize, want);
        }
        std::memcpy(out, d.ringStart + d.offsetInRing, chunk);
        out += chunk;
        want -= chunk;
        d.bytesDelivered += static_cast<uint32_t>(chunk);
        d.offsetInPage += chunk;
        d.offsetInRing += chunk;
        if (d.offsetInRing == d.ringBytes)
            d.offsetInRing = 0;
        if (d.offsetInPage == d.pageSize) {
            d.offsetInPage = 0;
            {
                std::lock_guard<std::mutex> lock(d.mutex);
                // From here the reader thread may overwrite the slot, so this must follow the
                // copy.
                ++d.pagesConsumed;
            }
            d.pageAvailable.notify_all();
        }
    }
    return d.bytesDelivered - before;
}

uint32_t hbBufferedBinaryIFStream::ReadWord(uint64_t& destination) {
    uint8_t bytes[8] = {};
    const uint32_t count = Read(bytes, 8);
    uint64_t value = 0;
    // Folding from the highest index down leaves the first byte lowest on any machine: bytes 01 02
    // give 0x0201 and a count of 2.
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | bytes[i];
    destination = value;
    return count;
}

} // namespace misc
