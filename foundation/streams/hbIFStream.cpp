#include "foundation/streams/hbIFStream.h"

#include <cerrno>
#include <cstring>

#include "foundation/files/hbFileAccess.h"
#include "foundation/hbException.h"
#include "foundation/hbTextConversion.h"
#include "foundation/hbmiscException.h"
#include "foundation/streams/hbCodecvt.h"

namespace {

const std::string kUtf8Mark("\xEF\xBB\xBF", 3);

// The index of the encoding whose mark the file starts with, from the bytes that
// nextByte delivers (-1 at the end). The bytes are taken one at a time for as long as
// they may still grow into a mark of the table or into the UTF-8 mark; a UTF-8 mark
// throws hbmiscException 8007. No mark found: 0.
template <class NextByte>
int32_t DetectMark(const std::vector<misc::hbAutoPointer<hbCodecvt>>& table, NextByte nextByte) {
    int next = nextByte();
    if (next < 0)
        return 0;
    std::string bytes(1, static_cast<char>(next));
    int32_t found = -1;
    for (;;) {
        bool candidate = false;
        for (std::size_t i = 0; i < table.size(); ++i) {
            const std::string mark = table[i]->GetByteOrderMark();
            if (mark.size() >= bytes.size() && mark.compare(0, bytes.size(), bytes) == 0) {
                candidate = true;
                if (mark == bytes)
                    found = static_cast<int32_t>(i);
                break;
            }
        }
        if (bytes == kUtf8Mark)
            throw hbmiscException(8007);
        const bool utf8Prefix = kUtf8Mark.compare(0, bytes.size(), bytes) == 0 && bytes.size() < kUtf8Mark.size();
        if (!utf8Prefix && !candidate)
            break;
        next = nextByte();
        if (next < 0)
            break;
        bytes += static_cast<char>(next);
    }
    return found < 0 ? 0 : found;
}

misc::hbString SystemErrorText(int error) { return misc::hbString(misc::detail::OpenErrorText(error)); }

} // namespace

basic_ifstream_ex<wchar_t>::basic_ifstream_ex() : std::basic_istream<wchar_t>(nullptr) {
    init(&m_buffer);
    imbue(std::locale::classic());
}

void basic_ifstream_ex<wchar_t>::open(const std::wstring& path, std::ios_base::openmode mode) {
    mode |= std::ios_base::in;
    if (m_buffer.is_open()) {
        setstate(std::ios_base::failbit);
        return;
    }
    if (mode & std::ios_base::binary) {
        m_buffer.SetEncoding(nullptr);
        if (m_buffer.open(path, mode))
            clear();
        else
            setstate(std::ios_base::failbit);
        return;
    }

    // Probe: the raw bytes, to find the mark.
    m_buffer.SetEncoding(misc::MakeTextEncoding(0));
    errno = 0;
    if (!m_buffer.open(path, std::ios_base::in | std::ios_base::binary)) {
        const int error = m_buffer.LastOpenError();
        setstate(std::ios_base::failbit);
        throw misc::hbException(0, L"File: " + misc::hbString(path) + L" couldn't be opened." + SystemErrorText(error));
    }
    const std::vector<misc::hbAutoPointer<hbCodecvt>> table = misc::MakeTextEncodingTable();
    int32_t encoding = 0;
    try {
        encoding = DetectMark(table, [this] {
            const int_type c = m_buffer.sbumpc();
            return traits_type::eq_int_type(c, traits_type::eof()) ? -1 : static_cast<int>(traits_type::to_char_type(c));
        });
    } catch (const misc::hbException&) {
        m_buffer.close();
        setstate(std::ios_base::failbit);
        throw;
    } catch (const std::ios_base::failure&) {
        const int error = errno;
        m_buffer.close();
        setstate(std::ios_base::failbit);
        throw misc::hbException(0, L"File: " + misc::hbString(path) + L" couldn't be opened." + SystemErrorText(error));
    }

    // Read again in the encoding found, without the mark.
    m_buffer.close();
    hbCodecvt* facet = misc::MakeTextEncoding(encoding);
    const std::wstring mark = facet->GetWideByteOrderMark();
    m_buffer.SetEncoding(facet);
    if (!m_buffer.open(path, mode)) {
        setstate(std::ios_base::failbit);
        return;
    }
    clear();
    for (std::size_t i = 0; i < mark.size(); ++i)
        get();
}

void basic_ifstream_ex<wchar_t>::close() {
    if (!m_buffer.close())
        setstate(std::ios_base::failbit);
}
