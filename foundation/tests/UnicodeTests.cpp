/*
 * Fixes the results of the conversions between UTF-8, UTF-16, UTF-32 and wide strings, and of
 * hbString, mostly at the edges of the encodings. Some functions refuse bad input and return
 * false, others put U+FFFD in its place and carry on; the tests record which does what. The
 * Convert functions work on raw ranges instead: they move the caller's source and target pointers
 * and return a result code.
 */
#include <gtest/gtest.h>

#include "foundation/hbString.h"
#include "foundation/hbTextConversion.h"
#include "foundation/hbUnicode.h"

namespace {
std::string Bytes(std::initializer_list<unsigned> values) {
    std::string s;
    // Adding byte by byte keeps zeros, at which a string built from a char pointer would end.
    for (unsigned v : values)
        s += static_cast<char>(v);
    return s;
}
} // namespace

TEST(Unicode, Utf16CharToUtf8) {
    // 20AC shows the three-byte split: the top four bits, 2, give E2, the next six, 02, give 82,
    // and the last six, 2C, give AC.
    struct Case {
        char16_t unit;
        std::string bytes;
    } cases[] = {{0x41, "A"},
                 {0xE9, Bytes({0xC3, 0xA9})},
                 {0x20AC, Bytes({0xE2, 0x82, 0xAC})},
                 {0x8000, Bytes({0xE8, 0x80, 0x80})},
                 {0xFFFF, Bytes({0xEF, 0xBF, 0xBF})},
                 {0xDC00, Bytes({0xED, 0xB0, 0x80})}};  // a lone low surrogate is encoded by itself
    for (const Case& c : cases) {
        std::string out;
        EXPECT_TRUE(misc::Utf16CharToUtf8(c.unit, out)) << int(c.unit);
        EXPECT_EQ(out, c.bytes) << int(c.unit);
    }
    std::string out;
    // A high surrogate needs the unit after it, which a call with one unit cannot supply, so it
    // fails although a lone low surrogate is encoded.
    EXPECT_FALSE(misc::Utf16CharToUtf8(0xD83D, out));
}

TEST(Unicode, SurrogatePairAndCodePointToUtf8) {
    const char16_t pair[2] = {0xD83D, 0xDE00};
    std::string out;
    EXPECT_TRUE(misc::Utf16SurrogatePairToUtf8(pair, out));
    EXPECT_EQ(out, Bytes({0xF0, 0x9F, 0x98, 0x80}));
    // The second unit must be a low surrogate; another high one does not complete the pair.
    const char16_t twoHighs[2] = {0xD83D, 0xD83D};
    EXPECT_FALSE(misc::Utf16SurrogatePairToUtf8(twoHighs, out));

    EXPECT_TRUE(misc::Utf32CharToUtf8(0x1F600, out));
    EXPECT_EQ(out, Bytes({0xF0, 0x9F, 0x98, 0x80}));
    EXPECT_FALSE(misc::Utf32CharToUtf8(0x110000, out));
    // The four bytes of the successful call before are gone: a failure empties the output.
    EXPECT_TRUE(out.empty());
}

TEST(Unicode, Utf8ToUtf32RejectsIllFormedInput) {
    // Several rows sit on either side of a limit. E0 9F BF would be 07FF, which fits in two bytes,
    // and is refused, while E0 A0 80 is 0800 and passes; F4 8F BF BF is 10FFFF and passes, while
    // F4 90 80 80 would be 110000 and is refused.
    struct Case {
        std::string bytes;
        bool ok;
        std::u32string decoded;
    } cases[] = {
        {Bytes({0x41, 0xE2, 0x82, 0xAC}), true, U"A\u20AC"},
        {Bytes({0xF0, 0x9F, 0x98, 0x80}), true, U"\U0001F600"},
        {Bytes({0xC0, 0x80}), false, U""},        // overlong
        {Bytes({0xED, 0xA0, 0x80}), false, U""},  // encoded surrogate
        {Bytes({0xE2, 0x82}), false, U""},        // cut sequence
        {Bytes({0xF4, 0x90, 0x80, 0x80}), false, U""},  // above U+10FFFF
        {Bytes({0xF4, 0x8F, 0xBF, 0xBF}), true, U"\U0010FFFF"},  // the last code point
        {Bytes({0xE0, 0x80, 0x80}), false, U""},        // overlong U+0000 in three bytes
        {Bytes({0xE0, 0x9F, 0xBF}), false, U""},        // overlong U+07FF in three bytes
        {Bytes({0xE0, 0xA0, 0x80}), true, U"\u0800"},  // the first three-byte value
        {Bytes({0xF0, 0x80, 0x80, 0x80}), false, U""},  // overlong U+0000 in four bytes
        {Bytes({0xF0, 0x8F, 0xBF, 0xBF}), false, U""},  // overlong U+FFFF in four bytes
        {Bytes({0xF0, 0x90, 0x80, 0x80}), true, U"\U00010000"},  // the first four-byte value
        {Bytes({0xF5, 0x80, 0x80, 0x80}), false, U""},  // a lead byte of values above U+13FFFF
        {Bytes({0xF7, 0xBF, 0xBF, 0xBF}), false, U""},  // U+1FFFFF
        {Bytes({0x80}), false, U""},              // continuation byte as lead
        {"", true, U""},
    };
    for (const Case& c : cases) {
        // Starts filled so that leftovers show: success must replace the content and failure must
        // clear it.
        std::u32string out = U"junk";
        EXPECT_EQ(misc::Utf8ToUtf32(c.bytes.data(), c.bytes.size(), out), c.ok) << c.bytes;
        EXPECT_EQ(out, c.decoded) << c.bytes;
    }
}

TEST(Unicode, LoopResultCodes) {
    // Cut sequence: 1; illegal: 3; target full: 2, each with the source left at the lead byte.
    const unsigned char cut[] = {0x41, 0xE2, 0x82};
    char32_t target[4];
    const unsigned char* s = cut;
    char32_t* t = target;
    // 41 is converted, then E2 announces three bytes and only two are there. With s left on E2 a
    // caller can resume once the rest has arrived.
    EXPECT_EQ(misc::ConvertUtf8ToUtf32(s, cut + 3, t, target + 4), misc::sourceExhausted);
    EXPECT_EQ(s, cut + 1);
    EXPECT_EQ(t, target + 1);

    const unsigned char two[] = {0x41, 0x42};
    s = two;
    t = target;
    // There is room for one character only, so s stays on 42 and the call can be repeated with a
    // new target.
    EXPECT_EQ(misc::ConvertUtf8ToUtf32(s, two + 2, t, target + 1), misc::targetExhausted);
    EXPECT_EQ(s, two + 1);

    const char32_t big[] = {0x41, 0x110000, 0x42};
    const char32_t* bs = big;
    unsigned char bytes[8];
    unsigned char* bt = bytes;
    // The illegal value does not stop the loop: it is written as EF BF BD, 42 is still converted,
    // and the result code reports the problem.
    EXPECT_EQ(misc::ConvertUtf32ToUtf8(bs, big + 3, bt, bytes + 8), misc::sourceIllegal);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), bt - bytes), "A" + Bytes({0xEF, 0xBF, 0xBD}) + "B");

    const char16_t lastHigh[] = {0x41, 0xD800};
    const char16_t* us = lastHigh;
    bt = bytes;
    // The partner of D800 could still follow in a next piece, so the end of the input counts as
    // exhausted and not as illegal.
    EXPECT_EQ(misc::ConvertUtf16ToUtf8(us, lastHigh + 2, bt, bytes + 8), misc::sourceExhausted);
    EXPECT_EQ(us, lastHigh + 1);
}

TEST(Unicode, Utf32ToUtf16) {
    std::u16string out;
    EXPECT_TRUE(misc::Utf32ToUtf16(U"", out));
    EXPECT_TRUE(out.empty());
    // Unlike Utf32CharToUtf8, which returns false for 110000, this conversion succeeds and puts
    // U+FFFD in place of a bad value.
    EXPECT_TRUE(misc::Utf32ToUtf16(std::u32string(1, char32_t(0xD800)), out));
    EXPECT_EQ(out, u"\uFFFD");
    EXPECT_TRUE(misc::Utf32ToUtf16(U"\U0001F600", out));
    EXPECT_EQ(out, std::u16string({char16_t(0xD83D), char16_t(0xDE00)}));
    EXPECT_TRUE(misc::Utf32ToUtf16(std::u32string(1, char32_t(0x110000)), out));
    EXPECT_EQ(out, u"\uFFFD");
}

TEST(TextConversion, NarrowIsUtf8) {
    // Null gives an empty text even with a length of 5. A length of -1 means up to the terminating
    // zero; an explicit length keeps zeros inside.
    EXPECT_EQ(misc::NarrowToWide(nullptr, 5), L"");
    EXPECT_EQ(misc::NarrowToWide("", -1), L"");
    // The literal is split because b is a hex digit and would otherwise become part of the escape
    // before it.
    EXPECT_EQ(misc::NarrowToWide("a\xC3\xA9" "b", -1), L"a\u00E9b");
    EXPECT_EQ(misc::NarrowToWide("a\0b", 3), std::wstring(L"a\0b", 3));
    EXPECT_EQ(misc::NarrowToWide("a\xFF" "b", -1), L"a\uFFFDb");
    // Ill-formed sequences become one U+FFFD a byte, never a decoded value.
    const struct {
        const char* what;
        const char* bytes;
        const wchar_t* text;
    } illFormed[] = {
        {"overlong E0 80", "a\xE0\x80\x80" "b", L"a\uFFFD\uFFFD\uFFFDb"},
        {"overlong E0 9F", "a\xE0\x9F\xBF" "b", L"a\uFFFD\uFFFD\uFFFDb"},
        {"overlong F0 80", "a\xF0\x80\x80\x80" "b", L"a\uFFFD\uFFFD\uFFFD\uFFFDb"},
        {"overlong F0 8F", "a\xF0\x8F\xBF\xBF" "b", L"a\uFFFD\uFFFD\uFFFD\uFFFDb"},
        {"above U+10FFFF", "a\xF4\x90\x80\x80" "b", L"a\uFFFD\uFFFD\uFFFD\uFFFDb"},
        {"lead F5", "a\xF5\x80\x80\x80" "b", L"a\uFFFD\uFFFD\uFFFD\uFFFDb"},
        {"lead F5 cut short", "a\xF5" "b", L"a\uFFFDb"},
        {"the last code point", "a\xF4\x8F\xBF\xBF" "b", L"a\U0010FFFFb"},
    };
    for (const auto& c : illFormed)
        EXPECT_EQ(misc::NarrowToWide(c.bytes, -1), c.text) << c.what;
    EXPECT_EQ(misc::WideToNarrow(L"\u20AC\U0001F600"), "\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(misc::WideToNarrow(std::wstring(L"x\0y", 3)), std::string("x\0y", 3));
    // hbString uses UTF-8 both ways: C3 BC comes in as U+00FC and goes out as C3 BC.
    EXPECT_EQ(misc::hbString(std::string("Gr\xC3\xBC\xC3\x9F" "e")).GetText(), L"Gr\u00FC\u00DFe");
    EXPECT_EQ(misc::hbString(L"Gr\u00FC\u00DFe").ToNarrow(), "Gr\xC3\xBC\xC3\x9F" "e");
}

TEST(TextConversion, ToLowerInPlace) {
    std::wstring s = L"ABC.NC";
    misc::ToLowerInPlace(s);
    EXPECT_EQ(s, L"abc.nc");
    // Lower-casing must reach beyond ASCII: U+00C4 becomes U+00E4.
    std::wstring u = L"\u00C4RGER";
    misc::ToLowerInPlace(u);
    EXPECT_EQ(u, L"\u00E4rger");
}

TEST(hbString, ConstructionAndConcatenation) {
    // The array has no terminator, so the length must be given, and the zero inside counts as a
    // character.
    const wchar_t raw[] = {L'a', 0, L'b'};
    EXPECT_EQ(misc::hbString(raw, 3).GetLength(), 3u);
    EXPECT_EQ(misc::hbString(static_cast<const wchar_t*>(nullptr)).GetLength(), 0u);
    misc::hbString a(L"ab");
    EXPECT_EQ((a + L"cd").GetText(), L"abcd");
    EXPECT_EQ((L"x" + a).GetText(), L"xab");
    EXPECT_EQ((a + a).GetText(), L"abab");
    // Concatenation builds new strings and leaves its operands as they were.
    EXPECT_EQ(a.GetText(), L"ab");
}

TEST(Unicode, WideAndUtf16) {
    struct Case {
        const char* what;
        std::wstring wide;
        std::u16string units;
    } cases[] = {
        {"empty", L"", u""},
        {"basic plane", L"A\u00e9\u20ac", u"A\u00e9\u20ac"},
        {"supplementary plane as a pair", L"\U0001F600", u"\xD83D\xDE00"},
        {"zero units kept", std::wstring(L"a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(misc::WideToUtf16(c.wide), c.units) << c.what;
        // Each row runs in both directions, so only texts that convert without loss belong in this
        // table.
        EXPECT_EQ(misc::Utf16ToWide(c.units.data(), c.units.size()), c.wide) << c.what;
    }
    // No Unicode scalar: replaced on the way to UTF-16; unpaired surrogates on the way back.
    EXPECT_EQ(misc::WideToUtf16(std::wstring(1, static_cast<wchar_t>(0x110000))), u"\xFFFD");
    EXPECT_EQ(misc::WideToUtf16(std::wstring(1, static_cast<wchar_t>(0xD800))), u"\xFFFD");
    const char16_t lone[] = {0xDE00, 0x41, 0xD83D};
    // DE00 has no high surrogate before it and D83D ends the input; both are replaced and the A
    // between them stays. ConvertUtf16ToUtf8 instead reports such a final high surrogate as
    // exhausted input.
    EXPECT_EQ(misc::Utf16ToWide(lone, 3), L"\uFFFDA\uFFFD");
}
