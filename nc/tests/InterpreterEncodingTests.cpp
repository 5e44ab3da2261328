// The interpreter's encodings: detection from the first four bytes, and the same job read
// alike from UTF-8, UTF-16 and UTF-32 of either byte order, with and without mark; malformed
// input is an error with its position.
#include <gtest/gtest.h>

#include <string>

#include "nc/driver/hbNCTextEncoding.h"
#include "nc/tests/InterpreterTestSupport.h"

using namespace CalvexUtil;

namespace {

// The bytes are exactly the four that detection looks at. markLength is how many of them belong to
// the byte order mark, and 0 when there is none.
struct DetectionCase {
    const char* name;
    uint8_t bytes[4];
    hbNCTextEncoding encoding;
    uint32_t markLength;
};

TEST(TextEncoding, DetectionFromTheFirstFourBytes) {
    using E = hbNCTextEncoding;
    // FF FE 00 00 also begins with the UTF-16 mark FF FE, so the longer mark has to win. Without a
    // mark the places of the zero bytes decide: 'C' 0 0 0 is UTF-32 and 'C' 0 'U' 0 is UTF-16,
    // both little-endian. A single leading zero before three other bytes is not enough for either
    // and stays UTF-8.
    const DetectionCase cases[] = {
        {"Utf32LEMark", {0xFF, 0xFE, 0, 0}, E::Utf32LE, 4},
        {"Utf32BEMark", {0, 0, 0xFE, 0xFF}, E::Utf32BE, 4},
        {"Utf8Mark", {0xEF, 0xBB, 0xBF, 'C'}, E::Utf8, 3},
        {"Utf16LEMark", {0xFF, 0xFE, 'C', 0}, E::Utf16LE, 2},
        {"Utf16BEMark", {0xFE, 0xFF, 0, 'C'}, E::Utf16BE, 2},
        {"Utf32LEPlain", {'C', 0, 0, 0}, E::Utf32LE, 0},
        {"Utf16LEPlain", {0x43, 0, 0x55, 0}, E::Utf16LE, 0},
        {"Utf32BEPlain", {0, 0, 0, 'C'}, E::Utf32BE, 0},
        {"Utf16BEPlain", {0, 'C', 0, 'U'}, E::Utf16BE, 0},
        {"NulThenThreeBytesIsUtf8", {0, 'C', 'U', 'T'}, E::Utf8, 0},
        {"PlainText", {'C', 'U', 'T', ' '}, E::Utf8, 0},
    };
    for (const DetectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        const hbNCDetectedEncoding detected = DetectTextEncoding(c.bytes);
        EXPECT_EQ(detected.encoding, c.encoding);
        EXPECT_EQ(detected.markLength, c.markLength);
    }
}

// The text of a UTF-8 string in another encoding.
std::string Encode(const std::u32string& text, hbNCTextEncoding encoding, bool mark) {
    std::string out;
    // Splits the unit by shifting and not by copying memory, so the result does not depend on the
    // byte order of the machine running the test.
    auto put16 = [&](char16_t u) {
        const char lo = static_cast<char>(u & 0xFF), hi = static_cast<char>(u >> 8);
        if (encoding == hbNCTextEncoding::Utf16LE) {
            out += lo;
            out += hi;
        } else {
            out += hi;
            out += lo;
        }
    };
    auto put32 = [&](char32_t c) {
        for (int i = 0; i < 4; ++i) {
            // Little-endian shifts by 0, 8, 16 and 24, big-endian by 24, 16, 8 and 0.
            const int shift = encoding == hbNCTextEncoding::Utf32LE ? 8 * i : 8 * (3 - i);
            out += static_cast<char>((c >> shift) & 0xFF);
        }
    };
    // The lead byte carries the top bits and each further byte six more. For U+00E9, 0xE9 >> 6 is
    // 3 and gives C3, and the low six bits 0x29 give A9. Surrogates are not refused here, so
    // callers must pass valid text.
    auto put8 = [&](char32_t c) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    };
    // The mark is U+FEFF put before the text and encoded like any other character, which yields
    // the right bytes in each encoding, for example EF BB BF in UTF-8.
    std::u32string all = text;
    if (mark)
        all.insert(all.begin(), U'\uFEFF');
    for (char32_t c : all) {
        switch (encoding) {
        case hbNCTextEncoding::Utf8: put8(c); break;
        case hbNCTextEncoding::Utf16LE:
        case hbNCTextEncoding::Utf16BE:
            // Characters above U+FFFF need a surrogate pair. For U+1D11E the rest after
            // subtracting 0x10000 is 0xD11E; its upper bits 0x34 give D834 and its lower ten bits
            // 0x11E give DD1E.
            if (c >= 0x10000) {
                put16(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
                put16(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
            } else {
                put16(static_cast<char16_t>(c));
            }
            break;
        case hbNCTextEncoding::Utf32LE:
        case hbNCTextEncoding::Utf32BE: put32(c); break;
        }
    }
    return out;
}

// The file name mixes characters of one, two, three and four UTF-8 bytes, and the last of them
// also needs a surrogate pair in UTF-16.
const std::u32string job = U"STOCKFILE 'r\u00E9sum\u00E9 \u20AC\U0001D11E.stl' ;\nTOOL 10 1 50 ;\nCUT X 1 Y 2 Z 3 ;\n";

TEST(InterpreterEncodings, TheSameJobInEveryEncodingGivesTheSameResult) {
    const std::string folder = nctest::MakeTempFolder();
    const hbNCTextEncoding encodings[] = {hbNCTextEncoding::Utf8, hbNCTextEncoding::Utf16LE, hbNCTextEncoding::Utf16BE,
                                          hbNCTextEncoding::Utf32LE, hbNCTextEncoding::Utf32BE};
    for (hbNCTextEncoding encoding : encodings) {
        for (bool mark : {false, true}) {
            const std::wstring name = std::wstring(GetEncodingName(encoding)) + (mark ? L" with mark" : L"");
            SCOPED_TRACE(std::string(name.begin(), name.end()));
            // The same file is overwritten in each round, so the rounds differ only in its bytes.
            const std::wstring path = nctest::WriteFile(folder, "job.nc", Encode(job, encoding, mark));
            nctest::TestInterpreter interpreter;
            ASSERT_TRUE(interpreter.ParseFile(path, -0.1f, 0.1f, false));
            // Stops the test before the indexing below if a statement is absent. A statement of
            // the wrong kind makes boost::get throw.
            ASSERT_EQ(interpreter.handled.size(), 3u);
            EXPECT_EQ(boost::get<hbFileStockDefInstruction>(interpreter.handled[0]).GetFileName(),
                      U"r\u00E9sum\u00E9 \u20AC\U0001D11E.stl");
            EXPECT_EQ(boost::get<hbBasicToolDefInstruction>(interpreter.handled[1]).GetHeight(), 50.0f);
            EXPECT_EQ(boost::get<hbMoveInstruction>(interpreter.handled[2]).GetToolTipPos(),
                      cadcam::hbTPoint3d<float>(1, 2, 3));
            ASSERT_GE(interpreter.log.size(), 2u);
            // The name may end in " with mark", so it is cut at the first blank to leave the
            // encoding alone. The two blanks after "Mark" belong to the expected text.
            EXPECT_EQ(interpreter.log[1], name.substr(0, name.find(L' ')) +
                                              (mark ? L" with Byte Order Mark  encoding detected" : L" encoding detected"));
        }
    }
}

// The bytes are a std::string because some cases contain zero bytes, which would end a C string
// early. Line and column count from 0.
struct MalformedCase {
    const char* name;
    std::string bytes;
    uint64_t line;
    uint64_t column;
};

TEST(InterpreterEncodings, MalformedInputIsAnErrorAtItsPosition) {
    // In UTF-8 the column is that of the first byte that cannot be right. After the 17 characters
    // up to the quote, F5 is refused at 17 because it can never lead, while ED may lead and is
    // refused at 18 by the A0 after it. E2 82 at the end fails at 19, where the third byte should
    // be. In UTF-16 and UTF-32 it is the column of the broken character, and a mark is not
    // counted.
    const MalformedCase cases[] = {
        {"Utf8StrayContinuation", "CUT ;\nCUT \x80 ;", 1, 4},
        {"Utf8Overlong", "CUT ;\nCUT \xC0\xAF ;", 1, 4},
        // In file names (quoted names take any byte from 0x20 up, so only the decoder can tell).
        {"Utf8Surrogate", "CUT ; STOCKFILE '\xED\xA0\x80.stl' ;", 0, 18},
        {"Utf8OverlongThreeBytesE080", "CUT ; STOCKFILE '\xE0\x80\x80.stl' ;", 0, 18},
        {"Utf8OverlongThreeBytesE09F", "CUT ; STOCKFILE '\xE0\x9F\xBF.stl' ;", 0, 18},
        {"Utf8OverlongFourBytesF080", "CUT ; STOCKFILE '\xF0\x80\x80\x80.stl' ;", 0, 18},
        {"Utf8OverlongFourBytesF08F", "CUT ; STOCKFILE '\xF0\x8F\xBF\xBF.stl' ;", 0, 18},
        {"Utf8AboveTheLastCodePoint", "CUT ; STOCKFILE '\xF4\x90\x80\x80.stl' ;", 0, 18},
        {"Utf8LeadF5", "CUT ; STOCKFILE '\xF5\x80\x80\x80.stl' ;", 0, 17},
        {"Utf8HashInAQuotedNameIsNoComment", "STOCKFILE 'a#\xE9.stl' ;", 0, 14},
        {"Utf8CutAtTheEnd", "CUT ; STOCKFILE '\xE2\x82", 0, 19},
        {"Utf16LoneTrailingSurrogate", Encode(U"CUT ;\n", hbNCTextEncoding::Utf16LE, true) + std::string("\x00\xDC", 2), 1, 0},
        {"Utf16LeadingSurrogateWithoutPair",
         Encode(U"CUT ;", hbNCTextEncoding::Utf16BE, true) + std::string("\xD8\x00\x00\x41", 4), 0, 5},
        {"Utf16OddByteCount", Encode(U"CUT ;", hbNCTextEncoding::Utf16LE, false) + "X", 0, 5},
        {"Utf32AboveTheLastCodePoint",
         Encode(U"CUT ;", hbNCTextEncoding::Utf32LE, false) + std::string("\x00\x00\x11\x00", 4), 0, 5},
    };
    const std::string folder = nctest::MakeTempFolder();
    for (const MalformedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring path = nctest::WriteFile(folder, "bad.nc", c.bytes);
        nctest::TestInterpreter interpreter;
        try {
            interpreter.ParseFile(path, -0.1f, 0.1f, false);
            ADD_FAILURE() << "no error";
        } catch (const hbNCFileInterpreter::SyntaxErrorException& e) {
            // All cases share one message, so only the position tells them apart.
            EXPECT_EQ(e.GetMessage().GetText(), L"UTF conversion failed");
            EXPECT_EQ(e.GetLine(), c.line);
            EXPECT_EQ(e.GetColumn(), c.column);
        }
    }
}

TEST(InterpreterEncodings, EightBitTextInAUtf8CommentIsAcceptedUnchecked) {
    // A comment saved in a Windows code page: "Maß" and "é" as single bytes, not UTF-8.
    const std::string text = "CUT ;\n# Ma\xDF, caf\xE9 \xC0\n#\xE2\x82\r\nCUT ; # end\xFF\nCUT ;\n";
    // The comments hold bytes that are invalid in UTF-8, among them E2 82 directly before CR LF, a
    // sequence that lacks its third byte.
    const std::string folder = nctest::MakeTempFolder();
    const std::wstring path = nctest::WriteFile(folder, "latin1.nc", text);
    for (const bool correction : {false, true}) {
        SCOPED_TRACE(correction ? "corrected pass" : "first pass");
        nctest::TestInterpreter interpreter;
        interpreter.ParseFile(path, -0.1f, 0.1f, correction);
        // Three statements also prove that the comments end where they should: if the cut sequence
        // took the line end with it, the CUT on the next line would vanish into the comment.
        EXPECT_EQ(interpreter.handled.size(), 3u);
    }
}

} // namespace
