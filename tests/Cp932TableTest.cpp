// The table-driven CP932 codec: plain cases everywhere, and on glibc a
// comparison with iconv, which the tables were made from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/Cp932.h"

#if defined(__GLIBC__) && __has_include(<iconv.h>)
#include <iconv.h>

#include <cerrno>
// Only glibc's iconv serves as the reference, since other iconv implementations may map some CP932
// codes differently. Elsewhere the tests that need it are left out.
#define HIRYO_HAVE_ICONV 1
#endif

namespace {

// Takes ints because a constant such as 0x81 in a braced list of char would be a narrowing error
// where char is signed.
std::string Bytes(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s += static_cast<char>(b);
    return s;
}

TEST(Cp932Table, RoundTripsJapanese) {
    std::string sjis = cp932::FromUtf8("「緋陵の塔」");
    EXPECT_EQ(sjis, Bytes({0x81, 0x75, 0x94, 0xEA, 0x97, 0xCB, 0x82, 0xCC, 0x93, 0x83, 0x81, 0x76}));
    EXPECT_EQ(cp932::ToUtf8(sjis), "「緋陵の塔」");
    EXPECT_EQ(cp932::ToUtf8(Bytes({0x82, 0xA0})), "あ");
    EXPECT_EQ(cp932::FromUtf8("あ"), Bytes({0x82, 0xA0}));
    // The length is passed explicitly, as a plain literal would end at the NUL. A NUL is ordinary
    // text to the codec and must not stop it.
    EXPECT_EQ(cp932::FromUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
}

TEST(Cp932Table, UsesTheMicrosoftTilde) {
    // 0x8160 is the fullwidth tilde in CP932, the wave dash in Shift_JIS;
    // both encode to it.
    EXPECT_EQ(cp932::ToUtf8(Bytes({0x81, 0x60})), "～");
    EXPECT_EQ(cp932::FromUtf8("～"), Bytes({0x81, 0x60}));
    EXPECT_EQ(cp932::FromUtf8("〜"), Bytes({0x81, 0x60}));
    // These two fold one way onto 0x5C and 0x7E.
    EXPECT_EQ(cp932::FromUtf8("¥‾"), "\\~");
}

TEST(Cp932Table, HalfWidthKatakanaTakeOneByte) {
    EXPECT_EQ(cp932::FromUtf8("ｱﾝﾟ｡"), Bytes({0xB1, 0xDD, 0xDF, 0xA1}));
    EXPECT_EQ(cp932::ToUtf8(Bytes({0xB1, 0xDD, 0xDF, 0xA1})), "ｱﾝﾟ｡");
    // Counts CP932 bytes, not UTF-8 ones: 1 for the half-width ｱ, 2 for ア and 1 for a.
    EXPECT_EQ(cp932::ByteLength("ｱアa"), 4u);
}

TEST(Cp932Table, DuplicatesEncodeToOneCode) {
    // ≒ is also 0x8790 (NEC), ⅰ also 0xEEEF (NEC-selected IBM).
    EXPECT_EQ(cp932::ToUtf8(Bytes({0x87, 0x90})), "≒");
    // Decoding and encoding again is therefore not always the identity: 87 90 comes back as 81 E0.
    EXPECT_EQ(cp932::FromUtf8("≒"), Bytes({0x81, 0xE0}));
    EXPECT_EQ(cp932::ToUtf8(Bytes({0xEE, 0xEF})), "ⅰ");
    EXPECT_EQ(cp932::FromUtf8("ⅰ"), Bytes({0xFA, 0x40}));
    EXPECT_EQ(cp932::FromUtf8("Ⅰ№"), Bytes({0x87, 0x54, 0x87, 0x82}));
    EXPECT_EQ(cp932::FromUtf8("\uE000"), Bytes({0xF0, 0x40}));
}

TEST(Cp932Table, SkipsBadCp932) {
    // An unknown two-byte code goes whole, trail byte and all.
    EXPECT_EQ(cp932::ToUtf8(Bytes({'a', 0x85, 0x40, 'b'})), "ab");
    EXPECT_EQ(cp932::ToUtf8(Bytes({'a', 0x81, ' ', 'b'})), "ab");
    EXPECT_EQ(cp932::ToUtf8(Bytes({'a', 0x81})), "a");
    // None of these bytes can lead a pair, so each goes alone. Were 0xA0 taken for a lead byte,
    // the a after it would vanish too.
    EXPECT_EQ(cp932::ToUtf8(Bytes({0x80, 0xA0, 'a', 0xFD, 0xFE, 0xFF})), "a");
}

TEST(Cp932Table, SkipsBadUtf8ByItsLeadByte) {
    // 0xE3 announces three bytes, so the b is dropped with it although it is no continuation byte.
    EXPECT_EQ(cp932::FromUtf8("a\xE3\x81"
                              "bcd"),
              "acd");
    EXPECT_EQ(cp932::FromUtf8("a\xE3\x81"), "a");
    EXPECT_EQ(cp932::FromUtf8("a\xC1\x81"
                              "b"),
              "ab");
    EXPECT_EQ(cp932::FromUtf8("a\xED\xA0\x80"
                              "b"),
              "ab");
    EXPECT_EQ(cp932::FromUtf8("a\xF8\x80\x80\x80\x81"
                              "b"),
              "ab");
    EXPECT_EQ(cp932::FromUtf8("a\x80\xBF"
                              "b"),
              "ab");
    // Valid characters without a CP932 code vanish; no question mark or other substitute takes
    // their place.
    EXPECT_EQ(cp932::FromUtf8("a😀é\u00A0b"), "ab");
    // The limit is in CP932 bytes: 緋 takes 2, the emoji none, and 陵 would make 4. The emoji is
    // missing although it costs nothing.
    EXPECT_EQ(cp932::CutUtf8("緋😀陵", 3), "緋");
}

#ifdef HIRYO_HAVE_ICONV

// The conversion as it was done with iconv.
std::string IconvConvert(iconv_t cd, const std::string& in, bool fromUtf8) {
    if (cd == reinterpret_cast<iconv_t>(-1)) return "(no iconv)";
    // The descriptor is shared by all calls in one direction, so its state is reset before each
    // string.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // Only a first guess: ten half-width katakana give 30 bytes of UTF-8, but the buffer holds 10
    // * 2 + 8 = 28. The E2BIG branch then doubles it.
    std::string out(in.size() * 2 + 8, '\0');
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    size_t used = 0;
    while (srcLeft > 0) {
        // Worked out anew on each pass, because the resize below may move the buffer.
        char* dst = out.data() + used;
        size_t dstLeft = out.size() - used;
        size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        // Must come before the error checks: iconv has already written what precedes the bad
        // sequence, and src now points at that sequence.
        used = out.size() - dstLeft;
        if (r != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        // Invalid and cut-off sequences are treated alike: skip as many bytes as the lead byte
        // announces, whatever they are, and go on.
        size_t skip = 1;
        unsigned char c = static_cast<unsigned char>(*src);
        if (fromUtf8) {
            skip = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        } else if (srcLeft >= 2 && cp932::IsLeadByte(c)) {
            skip = 2;
        }
        // A sequence cut off by the end of the input has fewer bytes than announced; without this
        // srcLeft would wrap around.
        skip = std::min(skip, srcLeft);
        src += skip;
        srcLeft -= skip;
    }
    out.resize(used);
    return out;
}

std::string IconvFromUtf8(const std::string& s) {
    // Opened once and kept for the whole run, as the exhaustive tests call this many thousands of
    // times.
    static iconv_t cd = iconv_open("CP932", "UTF-8");
    return IconvConvert(cd, s, true);
}

std::string IconvToUtf8(const std::string& s) {
    static iconv_t cd = iconv_open("UTF-8", "CP932");
    return IconvConvert(cd, s, false);
}

std::string Hex(const std::string& s) {
    std::string h;
    // The unsigned char matters: a negative char would index before the digits.
    for (unsigned char c : s) h += "0123456789ABCDEF"[c >> 4], h += "0123456789ABCDEF"[c & 15], h += ' ';
    return h;
}

// Both directions as iconv converts s; the first difference fails the test.
::testing::AssertionResult SameAsIconv(const std::string& s) {
    // The same bytes are read first as CP932 and then as UTF-8, whatever they were meant to be, so
    // each string also tests the handling of bad input.
    std::string want = IconvToUtf8(s), got = cp932::ToUtf8(s);
    if (got != want)
        return ::testing::AssertionFailure() << "ToUtf8(" << Hex(s) << ") = " << Hex(got) << "not " << Hex(want);
    want = IconvFromUtf8(s), got = cp932::FromUtf8(s);
    if (got != want)
        return ::testing::AssertionFailure() << "FromUtf8(" << Hex(s) << ") = " << Hex(got) << "not " << Hex(want);
    return ::testing::AssertionSuccess();
}

// Encodes without checks, surrogates included, as the tests want those too. 0x3042 gives E3 81 82.
std::string Utf8(uint32_t cp) {
    std::string s;
    if (cp < 0x80) return s += char(cp);
    if (cp < 0x800) return s += {char(0xC0 | cp >> 6), char(0x80 | (cp & 0x3F))};
    if (cp < 0x10000) return s += {char(0xE0 | cp >> 12), char(0x80 | (cp >> 6 & 0x3F)), char(0x80 | (cp & 0x3F))};
    return s += {char(0xF0 | cp >> 18), char(0x80 | (cp >> 12 & 0x3F)), char(0x80 | (cp >> 6 & 0x3F)),
                 char(0x80 | (cp & 0x3F))};
}

TEST(Cp932Table, ConvertsEveryOneAndTwoByteStringAsIconv) {
    for (int a = 0; a < 256; ++a) {
        ASSERT_TRUE(SameAsIconv(Bytes({a})));
        for (int b = 0; b < 256; ++b) ASSERT_TRUE(SameAsIconv(Bytes({a, b})));
    }
}

TEST(Cp932Table, EncodesEveryCodePointAsIconv) {
    // Surrogates too; beyond the BMP a sample and the tag characters, which
    // iconv converts to nothing.
    std::vector<uint32_t> codePoints;
    for (uint32_t cp = 0; cp < 0x10000; ++cp) codePoints.push_back(cp);
    // 61 shares no factor with 64, so the samples run through every value of the last UTF-8 byte.
    for (uint32_t cp = 0x10000; cp <= 0x10FFFF; cp += 61) codePoints.push_back(cp);
    for (uint32_t cp = 0xDFFF0; cp < 0xE0090; ++cp) codePoints.push_back(cp);
    // The step of 61 does not land on the last code point.
    codePoints.push_back(0x10FFFF);
    for (uint32_t cp : codePoints) {
        std::string s = Utf8(cp);
        ASSERT_EQ(Hex(cp932::FromUtf8(s)), Hex(IconvFromUtf8(s))) << "U+" << std::hex << cp;
        // The neighbours show that a skipped character takes neither too many bytes nor too few.
        ASSERT_EQ(Hex(cp932::FromUtf8("a" + s + "b")), Hex(IconvFromUtf8("a" + s + "b"))) << "U+" << std::hex << cp;
    }
}

TEST(Cp932Table, ConvertsThreeByteStringsAsIconv) {
    // Lead bytes of three- and four-byte UTF-8 with bytes of every kind after them.
    const int kinds[] = {0x00, 0x41, 0x7F, 0x80, 0x81, 0x8F, 0x90, 0x9F,
                         0xA0, 0xBF, 0xC0, 0xC2, 0xDF, 0xE0, 0xFC, 0xFF};
    // Starts at 0x80, since an ASCII first byte would only put one plain character before a pair
    // tested above.
    for (int a = 0x80; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            for (int c : kinds) ASSERT_TRUE(SameAsIconv(Bytes({a, b, c})));
        }
    }
}

// Text made of pieces: good and broken UTF-8, good and broken CP932.
std::string RandomText(std::mt19937& rng) {
    auto pick = [&](uint32_t lo, uint32_t hi) { return std::uniform_int_distribution<uint32_t>(lo, hi)(rng); };
    std::string s;
    int pieces = pick(1, 12);
    for (int p = 0; p < pieces; ++p) {
        switch (pick(0, 9)) {
        case 0: s += char(pick(0x20, 0x7E)); break;
        case 1: s += Utf8(pick(0x3000, 0x9FFF)); break;
        case 2: s += Utf8(pick(0xFF00, 0xFFFF)); break;
        case 3: s += Utf8(pick(0x80, 0x2FFF)); break;
        case 4: s += Utf8(pick(0x10000, 0x10FFFF)); break;
        // These code points take three bytes, so keeping one or two always breaks the character,
        // and the next piece runs into the gap.
        case 5: s += Utf8(pick(0x800, 0xFFFF)).substr(0, pick(1, 2)); break;
        case 6: s += Utf8(pick(0x10000, 0x10FFFF)).substr(0, pick(1, 3)); break;
        case 7: s += char(pick(0, 255)); break;
        // The trail range reaches one past the valid 0x40 to 0xFC on both sides.
        case 8: s += {char(pick(0x81, 0x9F)), char(pick(0x3F, 0xFD))}; break;
        default: s += {char(pick(0xE0, 0xFC)), char(pick(0, 255))}; break;
        }
    }
    return s;
}

TEST(Cp932Table, ConvertsRandomTextAsIconv) {
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 rng(932);
    for (int i = 0; i < 20000; ++i) {
        std::string s = RandomText(rng);
        ASSERT_TRUE(SameAsIconv(s));
        std::string sjis = IconvFromUtf8(s);
        size_t max = std::uniform_int_distribution<size_t>(0, sjis.size())(rng);
        // CutUtf8 must equal the long way round: convert to CP932, cut at a character boundary
        // within max, and convert back.
        ASSERT_EQ(Hex(cp932::CutUtf8(s, max)), Hex(IconvToUtf8(sjis.substr(0, cp932::CharBoundary(sjis, max)))));
    }
}

#endif

}  // namespace
