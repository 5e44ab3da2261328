/*
 * Opens a wide output stream on a file, choosing between raw bytes and an encoded text file that
 * starts with its mark. The encoding is given to the buffer before the file is opened, and the
 * mark goes through the normal write path, so the facet converts it like other text.
 */
#include "foundation/streams/hbOFStream.h"

#include "foundation/streams/hbCodecvt.h"

basic_ofstream_ex<wchar_t>::basic_ofstream_ex() : std::basic_ostream<wchar_t>(nullptr) {
    // The base is constructed before m_buffer exists, so it starts with no buffer and is attached
    // here.
    init(&m_buffer);
    imbue(std::locale::classic());
}

void basic_ofstream_ex<wchar_t>::open(const std::wstring& path, std::ios_base::openmode mode, int32_t encoding) {
    mode |= std::ios_base::out;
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

    hbCodecvt* facet = misc::MakeTextEncoding(encoding);
    if (!facet) {
        setstate(std::ios_base::failbit);
        return;
    }
    const std::wstring mark = facet->GetWideByteOrderMark();
    m_buffer.SetEncoding(facet);  // the buffer's locale owns the facet from here on
    if (!m_buffer.open(path, mode)) {
        setstate(std::ios_base::failbit);
        return;
    }
    // Must come before the mark is written: a failbit left by an earlier open would make write do
    // nothing.
    clear();
    if (mode & std::ios_base::app) {
        const auto end = m_buffer.pubseekoff(0, std::ios_base::end, std::ios_base::out);
        if (end == std::streampos(std::streamoff(-1))) {
            setstate(std::ios_base::failbit);
            return;
        }
        if (end != std::streampos(0))
            return;  // the file holds text already, and its mark
    }
    if (!mark.empty())
        write(mark.data(), static_cast<std::streamsize>(mark.size()));
}

void basic_ofstream_ex<wchar_t>::close() {
    if (!m_buffer.close())
        setstate(std::ios_base::failbit);
}
