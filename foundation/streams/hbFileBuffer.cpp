/*
 * Converts between the bytes of one stdio file and the wide characters of a stream. On reading,
 * underflow gathers bytes in m_bytes, decodes them into m_chars and, for a text file, removes the
 * CR of each CR LF before it exposes the get area. Writing has no put area: overflow and xsputn
 * convert at once through WriteCharacters and leave the buffering to stdio. m_direction remembers
 * the last kind of transfer, so that BeginReading, BeginWriting and seekoff can flush or
 * reposition the file before the other kind starts. Both directions share m_codecvt and its
 * conversion state m_state.
 */
#include "foundation/streams/hbFileBuffer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "foundation/files/hbFileAccess.h"
#include "foundation/hbTextConversion.h"
#include "foundation/streams/hbCodecvt.h"

namespace {

using Facet = std::codecvt<wchar_t, char, std::mbstate_t>;

constexpr std::size_t kByteCapacity = 8192;  // undecoded bytes read ahead
constexpr std::size_t kCharCapacity = 4096;  // decoded characters per get area
constexpr std::size_t kWriteChunk = 1024;    // characters converted at once on writing

// The fopen mode of a standard open mode ('e': the descriptor closes on exec); null for
// a combination the standard does not define.
const char* FopenMode(std::ios_base::openmode mode) {
    using std::ios_base;
    // The mask takes out binary and ate: line ends are translated in this buffer, not by stdio,
    // and open does the move to the end itself.
    const ios_base::openmode m = mode & (ios_base::in | ios_base::out | ios_base::trunc | ios_base::app);
    if (m == ios_base::out || m == (ios_base::out | ios_base::trunc))
        return "we";
    if (m == ios_base::app || m == (ios_base::out | ios_base::app))
        return "ae";
    if (m == ios_base::in)
        return "re";
    if (m == (ios_base::in | ios_base::out))
        return "r+e";
    if (m == (ios_base::in | ios_base::out | ios_base::trunc))
        return "w+e";
    if (m == (ios_base::in | ios_base::app) || m == (ios_base::in | ios_base::out | ios_base::app))
        return "a+e";
    // Reached by sets such as in|trunc or out|trunc|app, and by a mode with none of the four
    // flags.
    return nullptr;
}

} // namespace

w_basic_filebuf<wchar_t>::w_basic_filebuf() : m_encodingLocale(std::locale::classic()) {}

w_basic_filebuf<wchar_t>::~w_basic_filebuf() { close(); }

w_basic_filebuf<wchar_t>* w_basic_filebuf<wchar_t>::open(const std::wstring& path, std::ios_base::openmode mode) {
    if (m_file)
        return nullptr;
    const char* fopenMode = FopenMode(mode);
    if (!fopenMode) {
        errno = m_openError = EINVAL;
        return nullptr;
    }
    const std::string narrowPath = misc::WideToNarrow(path);
    // Writing too: a named pipe would block the open and a device would be written to.
    std::FILE* file = misc::detail::OpenRegularFile(narrowPath, fopenMode, &m_openError);
    if (!file)
        return nullptr;
    // m_file is still unset here, so a failed seek leaves the buffer closed and free for another
    // open.
    if ((mode & std::ios_base::ate) && ::fseeko(file, 0, SEEK_END) != 0) {
        // Saved first because fclose may overwrite errno.
        const int error = errno;
        std::fclose(file);
        errno = m_openError = error;
        return nullptr;
    }
    m_file = file;
    m_mode = mode;
    m_text = !(mode & std::ios_base::binary);
    m_direction = Direction::none;
    // Clears the conversion state as well, so that nothing decoded from an earlier file affects
    // this one; the encoding itself is kept.
    DropInput();
    return this;
}

w_basic_filebuf<wchar_t>* w_basic_filebuf<wchar_t>::close() {
    if (!m_file)
        return nullptr;
    const bool closed = std::fclose(m_file) == 0;  // flushes what is written
    // The handle is invalid after fclose even when that reports an error, so it is forgotten in
    // both cases.
    m_file = nullptr;
    m_direction = Direction::none;
    DropInput();
    return closed ? this : nullptr;
}

void w_basic_filebuf<wchar_t>::SetEncoding(hbCodecvt* facet) {
    if (!facet) {
        // Set directly rather than through pubimbue, because imbue ignores a locale whose facet is
        // not an hbCodecvt and would keep the old encoding.
        m_encodingLocale = std::locale::classic();
        m_codecvt = nullptr;
        m_state = std::mbstate_t{};
        return;
    }
    // The cast installs the facet under the standard conversion type, which is where imbue looks
    // it up.
    pubimbue(std::locale(std::locale::classic(), static_cast<Facet*>(facet)));
}

void w_basic_filebuf<wchar_t>::imbue(const std::locale& locale) {
    if (!std::has_facet<Facet>(locale))
        return;
    if (const auto* facet = dynamic_cast<const hbCodecvt*>(&std::use_facet<Facet>(locale))) {
        // The locale copy holds a reference to the facet, which m_codecvt only points to, so the
        // two must change together.
        m_encodingLocale = locale;
        m_codecvt = facet;
        m_state = std::mbstate_t{};
    }
}

// Reading ---------------------------------------------------------------------------------

void w_basic_filebuf<wchar_t>::DropInput() {
    setg(nullptr, nullptr, nullptr);
    m_byteBegin = m_byteEnd = 0;
    m_heldCR = false;
    m_state = std::mbstate_t{};
}

bool w_basic_filebuf<wchar_t>::BeginReading() {
    // C requires a flush or a positioning call between output and input on the same FILE.
    if (m_direction == Direction::writing && std::fflush(m_file) != 0)
        return false;
    m_direction = Direction::reading;
    return true;
}

std::size_t w_basic_filebuf<wchar_t>::ReadMoreBytes() {
    if (m_bytes.size() < kByteCapacity)
        m_bytes.resize(kByteCapacity);
    // The bytes of a character cut off by the end of the buffer must stay in front of the bytes
    // that complete it. With one byte left at index 8191, it moves to index 0 and up to 8191 new
    // bytes follow it.
    if (m_byteBegin > 0) {
        std::memmove(m_bytes.data(), m_bytes.data() + m_byteBegin, m_byteEnd - m_byteBegin);
        m_byteEnd -= m_byteBegin;
        m_byteBegin = 0;
    }
    // A result of 0 means the end of the file or an error; underflow tells them apart with ferror.
    const std::size_t got = std::fread(m_bytes.data() + m_byteEnd, 1, kByteCapacity - m_byteEnd, m_file);
    m_byteEnd += got;
    return got;
}

std::size_t w_basic_filebuf<wchar_t>::DecodeCharacters() {
    if (m_byteBegin == m_byteEnd)
        return 0;
    if (m_chars.size() < kCharCapacity + 1)
        m_chars.resize(kCharCapacity + 1);
    wchar_t* to = m_chars.data() + 1;  // room for a held CR in front
    const char* from = m_bytes.data() + m_byteBegin;
    const char* fromEnd = m_bytes.data() + m_byteEnd;
    if (!m_codecvt) {
        const std::size_t n = std::min<std::size_t>(fromEnd - from, kCharCapacity);
        // Going through unsigned char keeps a byte such as 0xE9 at code 0xE9 where char is signed,
        // instead of making it negative.
        for (std::size_t i = 0; i < n; ++i)
            to[i] = static_cast<wchar_t>(static_cast<unsigned char>(from[i]));
        m_byteBegin += n;
        return n;
    }
    const char* fromNext = from;
    wchar_t* toNext = to;
    const auto result = m_codecvt->in(m_state, from, fromEnd, fromNext, to, to + kCharCapacity, toNext);
    // Only the bytes the facet consumed are given up; the start of an incomplete character stays
    // for the next call, after ReadMoreBytes has added to it.
    m_byteBegin += static_cast<std::size_t>(fromNext - from);
    // If good characters came before the bad bytes, they are delivered first; the next call then
    // starts at the bad bytes, produces nothing and throws.
    if (result == std::codecvt_base::error && toNext == to) {
        DropInput();
        throw std::ios_base::failure("w_basic_filebuf: invalid byte sequence in file");
    }
    return static_cast<std::size_t>(toNext - to);
}

// Works in place: the output starts one slot before the input, so even with a held CR put in front
// it cannot overwrite a character not yet read. The four characters a, CR, LF, b become the three
// a, LF, b.
std::size_t w_basic_filebuf<wchar_t>::TranslateLineEnds(std::size_t count) {
    wchar_t* out = m_chars.data();
    const wchar_t* in = m_chars.data() + 1;
    std::size_t written = 0;
    if (m_heldCR) {
        m_heldCR = false;
        // The CR came from the previous block; an LF here completes the pair, so the CR
        // disappears. The caller passes a count above 0, so in[0] is valid.
        if (in[0] != L'\n')
            out[written++] = L'\r';
    }
    for (std::size_t i = 0; i < count; ++i) {
        const wchar_t c = in[i];
        if (c == L'\r') {
            if (i + 1 == count) {
                m_heldCR = true;  // whether it stays depends on the next character
                break;
            }
            if (in[i + 1] == L'\n')
                continue;
        }
        out[written++] = c;
    }
    return written;
}

w_basic_filebuf<wchar_t>::int_type w_basic_filebuf<wchar_t>::underflow() {
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    if (!m_file || !(m_mode & std::ios_base::in) || !BeginReading())
        return traits_type::eof();
    // Decodes what is buffered before it reads more, and repeats until there is a character to
    // deliver, the file ends or an error is thrown.
    for (;;) {
        const std::size_t count = DecodeCharacters();
        if (count == 0) {
            if (ReadMoreBytes() > 0)
                continue;
            if (std::ferror(m_file)) {
                DropInput();
                throw std::ios_base::failure("w_basic_filebuf: read error");
            }
            // No more bytes will come, so what is left can't become a character, for example a
            // single byte where the encoding needs two.
            if (m_byteBegin != m_byteEnd) {
                DropInput();
                throw std::ios_base::failure("w_basic_filebuf: incomplete character at the end of the file");
            }
            if (m_heldCR) {
                m_heldCR = false;
                m_chars[0] = L'\r';
                setg(m_chars.data(), m_chars.data(), m_chars.data() + 1);
                return traits_type::to_int_type(L'\r');
            }
            return traits_type::eof();
        }
        if (!m_text) {
            setg(m_chars.data() + 1, m_chars.data() + 1, m_chars.data() + 1 + count);
            return traits_type::to_int_type(*gptr());
        }
        const std::size_t kept = TranslateLineEnds(count);
        // Nothing is kept when the block was a lone CR, now held; the loop then fetches the next
        // character instead of reporting the end of the file.
        if (kept > 0) {
            setg(m_chars.data(), m_chars.data(), m_chars.data() + kept);
            return traits_type::to_int_type(*gptr());
        }
    }
}

// Writing ---------------------------------------------------------------------------------

bool w_basic_filebuf<wchar_t>::ReturnUnreadInput() {
    const std::size_t unreadChars = gptr() < egptr() ? static_cast<std::size_t>(egptr() - gptr()) : 0;
    const std::size_t unreadBytes = m_byteEnd - m_byteBegin;
    if (unreadChars == 0 && unreadBytes == 0 && !m_heldCR) {
        DropInput();
        // The seek by 0 keeps the position but is the positioning call C wants between reading and
        // writing.
        return ::fseeko(m_file, 0, SEEK_CUR) == 0;
    }
    // Only where every character was one byte can the position be worked back.
    const bool oneBytePerCharacter = !m_text && (!m_codecvt || m_codecvt->encoding() == 1);
    if (!oneBytePerCharacter)
        return false;
    // The file stands after all bytes read ahead. With 8192 bytes read, 4096 decoded and 100 of
    // those taken, 3996 + 4096 = 8092 are unread, and seeking back by that much lands on byte 100.
    const auto back = static_cast<off_t>(unreadChars + unreadBytes);
    DropInput();
    return ::fseeko(m_file, -back, SEEK_CUR) == 0;
}

bool w_basic_filebuf<wchar_t>::BeginWriting() {
    if (m_direction == Direction::reading && !ReturnUnreadInput())
        return false;
    m_direction = Direction::writing;
    return true;
}

std::size_t w_basic_filebuf<wchar_t>::WriteCharacters(const wchar_t* s, std::size_t n) {
    // app counts as writing too, since open accepts it without out.
    if (!m_file || !(m_mode & (std::ios_base::out | std::ios_base::app)) || !BeginWriting())
        return 0;
    wchar_t expanded[2 * kWriteChunk];
    // Room for a chunk made only of LFs, which doubles to 2048 characters, at up to four bytes
    // each.
    char bytes[2 * kWriteChunk * 4];
    std::size_t done = 0;
    while (done < n) {
        const std::size_t chunk = std::min(n - done, kWriteChunk);
        std::size_t count = 0;
        for (std::size_t i = 0; i < chunk; ++i) {
            if (m_text && s[done + i] == L'\n')
                expanded[count++] = L'\r';
            expanded[count++] = s[done + i];
        }
        std::size_t converted = 0;  // characters of expanded turned into bytes
        std::size_t byteCount = 0;
        if (!m_codecvt) {
            // The unsigned comparison also stops at a negative wchar_t, which turns into a large
            // value.
            while (converted < count && static_cast<unsigned long>(expanded[converted]) <= 0xFF) {
                bytes[converted] = static_cast<char>(expanded[converted]);
                ++converted;
            }
            byteCount = converted;
        } else {
            const wchar_t* fromNext = expanded;
            char* toNext = bytes;
            m_codecvt->out(m_state, expanded, expanded + count, fromNext, bytes, bytes + sizeof bytes, toNext);
            converted = static_cast<std::size_t>(fromNext - expanded);
            byteCount = static_cast<std::size_t>(toNext - bytes);
        }
        if (std::fwrite(bytes, 1, byteCount, m_file) != byteCount)
            return done;
        if (converted < count) {
            // A character that the encoding cannot hold; it is never a CR or an LF, so the
            // characters before it are complete, each LF counting twice in expanded.
            const std::size_t addedCRs = m_text ? static_cast<std::size_t>(std::count(expanded, expanded + converted, L'\n')) : 0;
            return done + converted - addedCRs;
        }
        done += chunk;
    }
    return done;
}

w_basic_filebuf<wchar_t>::int_type w_basic_filebuf<wchar_t>::overflow(int_type c) {
    // There is no put area to empty, so a call without a character simply succeeds.
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    const wchar_t character = traits_type::to_char_type(c);
    return WriteCharacters(&character, 1) == 1 ? c : traits_type::eof();
}

std::streamsize w_basic_filebuf<wchar_t>::xsputn(const wchar_t* s, std::streamsize n) {
    if (n <= 0)
        return 0;
    return static_cast<std::streamsize>(WriteCharacters(s, static_cast<std::size_t>(n)));
}

int w_basic_filebuf<wchar_t>::sync() {
    // Flushes only after writing, because C leaves fflush undefined on a stream whose last
    // operation was input.
    if (m_file && m_direction == Direction::writing && std::fflush(m_file) != 0)
        return -1;
    return 0;
}

// Positioning -----------------------------------------------------------------------------

w_basic_filebuf<wchar_t>::pos_type w_basic_filebuf<wchar_t>::seekoff(off_type offset, std::ios_base::seekdir direction,
                                                                     std::ios_base::openmode) {
    const pos_type failed(off_type(-1));
    if (!m_file)
        return failed;
    // encoding() is positive only for a fixed number of bytes per character; without one, an
    // offset in characters has no byte distance, and only offset 0 is accepted.
    const int width = m_codecvt ? m_codecvt->encoding() : 1;
    if (offset != 0 && width <= 0)
        return failed;
    if (m_direction == Direction::writing) {
        if (std::fflush(m_file) != 0)
            return failed;
    } else if (m_direction == Direction::reading) {
        // A relative seek counts from the reader's position, not from the end of the bytes read
        // ahead, so those are given back first; for beg and end they can just be dropped.
        if (direction == std::ios_base::cur) {
            if (!ReturnUnreadInput())
                return failed;
        } else {
            DropInput();
        }
    }
    // After the seek either direction may follow without a flush or another reposition.
    m_direction = Direction::none;
    const int whence = direction == std::ios_base::beg ? SEEK_SET : direction == std::ios_base::cur ? SEEK_CUR : SEEK_END;
    if (::fseeko(m_file, static_cast<off_t>(offset) * (width > 0 ? width : 1), whence) != 0)
        return failed;
    const off_t position = ::ftello(m_file);
    return position < 0 ? failed : pos_type(off_type(position));
}

w_basic_filebuf<wchar_t>::pos_type w_basic_filebuf<wchar_t>::seekpos(pos_type position, std::ios_base::openmode which) {
    return seekoff(off_type(position), std::ios_base::beg, which);
}
