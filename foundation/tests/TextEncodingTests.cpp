/*
 * Pins down what DetectTextEncoding reports for the first bytes of a text: an encoding number,
 * whether a mark is present and how long it is. One table drives one loop, so a new case needs
 * only a row. The rows fix the numbers: 0 for UTF-8 or plain text, 1 and 2 for UTF-16 little and
 * big endian, 3 and 4 for UTF-32.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/streams/hbTextEncoding.h"
#include "foundation/tests/FileTestHelpers.h"

TEST(DetectTextEncoding, RecognisesEveryMarkAndUnmarkedForm) {
    // The longer mark has to win: FF FE 00 00 begins with the UTF-16LE mark but gives 3 with four
    // bytes, while FF FE 00 gives 1 with two.
    struct Case {
        const char* what;
        std::string bytes;
        int32_t encoding;
        bool hasBom;
        int32_t bomLength;
    } cases[] = {
        {"UTF-32LE mark wins over UTF-16LE", Bytes({0xFF, 0xFE, 0x00, 0x00}), 3, true, 4},
        {"UTF-32BE mark", Bytes({0x00, 0x00, 0xFE, 0xFF}), 4, true, 4},
        {"UTF-8 mark", Bytes({0xEF, 0xBB, 0xBF, 0x41}), 0, true, 3},
        {"UTF-16LE mark", Bytes({0xFF, 0xFE, 0x41, 0x00}), 1, true, 2},
        {"UTF-16BE mark", Bytes({0xFE, 0xFF, 0x00, 0x41}), 2, true, 2},
        {"UTF-32BE without mark", Bytes({0x00, 0x00, 0x00, 0x41}), 4, false, 0},
        {"UTF-32LE without mark", Bytes({0x41, 0x00, 0x00, 0x00}), 3, false, 0},
        {"UTF-16LE without mark", Bytes({0x41, 0x00, 0x42, 0x00}), 1, false, 0},
        {"UTF-16BE without mark", Bytes({0x00, 0x41, 0x00, 0x42}), 2, false, 0},
        {"plain text", "ABCD", 0, false, 0},
        {"four zero bytes", Bytes({0, 0, 0, 0}), 0, false, 0},
        {"UTF-8 mark alone", Bytes({0xEF, 0xBB, 0xBF}), 0, true, 3},
        {"UTF-16LE mark alone is not taken for UTF-32LE", Bytes({0xFF, 0xFE}), 1, true, 2},
        {"UTF-16LE mark and one zero byte", Bytes({0xFF, 0xFE, 0x00}), 1, true, 2},
        {"three bytes never match a four-byte rule", Bytes({0x41, 0x00, 0x42}), 0, false, 0},
        {"one byte", "A", 0, false, 0},
        {"nothing", "", 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The size is passed along because rows contain zero bytes.
        const auto info = misc::DetectTextEncoding(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size());
        EXPECT_EQ(info.encoding, c.encoding);
        EXPECT_EQ(info.hasBom, c.hasBom);
        EXPECT_EQ(info.bomLength, c.bomLength);
    }
}
