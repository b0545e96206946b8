// Writes platform/Cp932Table.inc, the tables of platform/Cp932.cpp, from
// glibc's iconv, so that every platform converts as the Linux build did
// with iconv. Run by hand on Linux with glibc:
//   g++ -std=c++17 -O2 tools/cp932/MakeTable.cpp -o /tmp/cp932-make-table
//   /tmp/cp932-make-table > platform/Cp932Table.inc
#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr uint16_t kNone = 0xFFFF;
constexpr int kTrailFirst = 0x40, kTrailLast = 0xFC;

[[noreturn]] void Fail(const char* what, unsigned value) {
    std::fprintf(stderr, "MakeTable: %s (0x%X)\n", what, value);
    std::exit(1);
}

bool IsLeadByte(int b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

struct Result {
    bool whole = false;  // all input converted
    int error = 0;
    size_t used = 0;
    std::string out;
};

Result Iconv(iconv_t cd, const std::string& in) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char buf[64];
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = buf;
    size_t dstLeft = sizeof buf;
    Result r;
    r.whole = iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1);
    if (!r.whole) r.error = errno;
    r.used = in.size() - srcLeft;
    r.out.assign(buf, dst);
    return r;
}

std::string Utf8(uint32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += char(cp);
    } else if (cp < 0x800) {
        s += char(0xC0 | cp >> 6), s += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += char(0xE0 | cp >> 12), s += char(0x80 | (cp >> 6 & 0x3F)), s += char(0x80 | (cp & 0x3F));
    } else {
        s += char(0xF0 | cp >> 18), s += char(0x80 | (cp >> 12 & 0x3F));
        s += char(0x80 | (cp >> 6 & 0x3F)), s += char(0x80 | (cp & 0x3F));
    }
    return s;
}

// The one BMP code point iconv wrote, in UTF-8.
uint16_t CodePoint(const std::string& utf8, unsigned code) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(utf8[i]); };
    uint32_t cp = 0xFFFFFFFF;
    if (utf8.size() == 1) cp = byte(0);
    if (utf8.size() == 2) cp = (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    if (utf8.size() == 3) cp = (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    if (cp >= kNone || Utf8(cp) != utf8) Fail("decodes to something else than one BMP code point", code);
    return cp;
}

// The code of what iconv wrote: one byte, or lead byte and trail byte.
uint16_t Code(const std::string& sjis, unsigned cp) {
    if (sjis.size() == 1) return static_cast<unsigned char>(sjis[0]);
    if (sjis.size() == 2 && IsLeadByte(static_cast<unsigned char>(sjis[0]))) {
        return static_cast<unsigned char>(sjis[0]) << 8 | static_cast<unsigned char>(sjis[1]);
    }
    Fail("encodes to something else than one character", cp);
}

void Print(const uint16_t* values, int count, const char* indent) {
    for (int i = 0; i < count; ++i) {
        std::printf("%s0x%04X,", i % 16 == 0 ? indent : " ", values[i]);
        if (i % 16 == 15 || i == count - 1) std::printf("\n");
    }
}

}  // namespace

int main() {
    iconv_t decoder = iconv_open("UTF-8", "CP932");
    iconv_t encoder = iconv_open("CP932", "UTF-8");
    if (decoder == reinterpret_cast<iconv_t>(-1) || encoder == reinterpret_cast<iconv_t>(-1)) Fail("no CP932", 0);

    // Decoding: every byte alone, every lead byte with every second byte.
    uint16_t single[256];
    for (int b = 0; b < 256; ++b) {
        Result r = Iconv(decoder, std::string(1, char(b)));
        single[b] = r.whole ? CodePoint(r.out, b) : kNone;
        if (IsLeadByte(b) != (r.error == EINVAL)) Fail("lead bytes differ from IsLeadByte", b);
    }
    std::vector<int> leads;
    for (int b = 0; b < 256; ++b) {
        if (IsLeadByte(b)) leads.push_back(b);
    }
    const int width = kTrailLast - kTrailFirst + 1;
    std::vector<uint16_t> pairs(leads.size() * width, kNone);
    for (size_t row = 0; row < leads.size(); ++row) {
        for (int t = 0; t < 256; ++t) {
            unsigned code = leads[row] << 8 | t;
            Result r = Iconv(decoder, {char(leads[row]), char(t)});
            if (!r.whole && r.used != 0) Fail("half a character decoded", code);
            if (!r.whole) continue;
            if (t < kTrailFirst || t > kTrailLast) Fail("trail byte outside the table", code);
            pairs[row * width + t - kTrailFirst] = CodePoint(r.out, code);
        }
    }

    // The decode tables read backwards: the last code that decodes to a code point.
    std::vector<uint16_t> inverse(0x10000, kNone);
    for (int b = 0; b < 256; ++b) {
        if (single[b] != kNone) inverse[single[b]] = b;
    }
    for (size_t row = 0; row < leads.size(); ++row) {
        for (int t = kTrailFirst; t <= kTrailLast; ++t) {
            uint16_t cp = pairs[row * width + t - kTrailFirst];
            if (cp != kNone) inverse[cp] = leads[row] << 8 | t;
        }
    }

    // Encoding: every scalar value; where iconv differs from the inverse, an exception.
    std::vector<std::pair<uint16_t, uint16_t>> exceptions;
    int encodable = 0;
    for (uint32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        Result r = Iconv(encoder, Utf8(cp));
        if (!r.whole && r.used != 0) Fail("half a character encoded", cp);
        // Beyond the BMP only the tag characters U+E0000-U+E007F convert, to
        // nothing; an error there skipped their four bytes too.
        if (cp > 0xFFFF) {
            if (r.whole && (!r.out.empty() || cp < 0xE0000 || cp > 0xE007F)) Fail("encodes beyond the BMP", cp);
            continue;
        }
        uint16_t code = r.whole ? Code(r.out, cp) : kNone;
        encodable += code != kNone;
        if (code != inverse[cp]) exceptions.emplace_back(cp, code);
    }

    std::printf("// Generated by tools/cp932/MakeTable.cpp from glibc's iconv (CP932); do not edit.\n");
    std::printf("// kNone (0xFFFF) marks no character.\n\n");
    std::printf("// Code point of each byte alone.\n");
    std::printf("const uint16_t kSingleByte[256] = {\n");
    Print(single, 256, "    ");
    std::printf("};\n\n");
    std::printf("// Code point of each two-byte code: a row per lead byte (0x81-0x9F, 0xE0-0xFC),\n");
    std::printf("// a column per trail byte 0x%02X-0x%02X.\n", kTrailFirst, kTrailLast);
    std::printf("const uint16_t kDoubleByte[%zu][%d] = {\n", leads.size(), width);
    for (size_t row = 0; row < leads.size(); ++row) {
        std::printf("    {  // 0x%02X\n", leads[row]);
        Print(&pairs[row * width], width, "        ");
        std::printf("    },\n");
    }
    std::printf("};\n\n");
    std::printf("// {code point, code} where the encoding is not the last code that decodes to\n");
    std::printf("// the code point; %d code points encode in all.\n", encodable);
    std::printf("const uint16_t kEncodeExceptions[%zu][2] = {\n", exceptions.size());
    for (auto [cp, code] : exceptions) std::printf("    {0x%04X, 0x%04X},\n", cp, code);
    std::printf("};\n");
    iconv_close(decoder);
    iconv_close(encoder);
}
