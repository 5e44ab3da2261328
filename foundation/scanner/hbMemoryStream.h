#pragma once
// membuf and imemstream: a read-only input stream over a block of memory that the caller keeps
// alive. Reading past the end of the block is the end of the stream. Scanner tables held in
// the program (and tables built in tests) are read through it.
#include <cstddef>
#include <istream>
#include <streambuf>

// A stream buffer whose get area is the whole block [data, data + size).
class membuf : public std::streambuf {
public:
    membuf(const void* data, std::size_t size) {
        // The get area is only read from; the streambuf interface merely lacks a const form.
        char* begin = const_cast<char*>(static_cast<const char*>(data));
        setg(begin, begin, begin + size);
    }
};

// An input stream reading from its own membuf.
class imemstream : virtual membuf, public std::istream {
public:
    imemstream(const void* data, std::size_t size)
        : membuf(data, size), std::istream(static_cast<std::streambuf*>(this)) {}
};
