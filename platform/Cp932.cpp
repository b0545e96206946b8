#include "platform/Cp932.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

namespace cp932 {
namespace {

// The tables are made from glibc's iconv by tools/cp932/MakeTable.cpp, so
// that every platform converts as the Linux build did with iconv.
constexpr uint16_t kNone = 0xFFFF;
#include "platform/Cp932Table.inc"

constexpr unsigned kTrailFirst = 0x40, kTrailLast = 0xFC;

// Row of a lead byte in kDoubleByte.
unsigned Row(unsigned lead) { return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 0x1F; }

// CP932 code of each BMP code point (a byte, or lead byte << 8 | trail byte),
// built once from the decode tables.
struct EncodeTable {
    uint16_t code[0x10000];

    EncodeTable() {
        std::fill(std::begin(code), std::end(code), kNone);
        for (unsigned b = 0; b < 256; ++b) {
            if (kSingleByte[b] != kNone) code[kSingleByte[b]] = b;
        }
        for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
            if (!IsLeadByte(lead)) continue;
            for (unsigned trail = kTrailFirst; trail <= kTrailLast; ++trail) {
                uint16_t cp = kDoubleByte[Row(lead)][trail - kTrailFirst];
                if (cp != kNone) code[cp] = lead << 8 | trail;
            }
        }
        for (const auto& e : kEncodeExceptions) code[e[0]] = e[1];
    }
};

// A buffer for a text of at most maxSize chars: on the stack when short, so
// that the string is then allocated once at its size.
class Buffer {
public:
    explicit Buffer(size_t maxSize) : begin(stack) {
        if (maxSize > sizeof stack) heap.resize(maxSize), begin = heap.data();
    }
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;
    char* Begin() { return begin; }
    std::string Take(const char* end) {
        if (begin == stack) return std::string(stack, end - stack);
        heap.resize(end - begin);
        return std::move(heap);
    }

private:
    char stack[256];
    std::string heap;
    char* begin;
};

}  // namespace

// A character that is invalid or has no code is skipped by its lead byte's
// length, so a broken sequence takes the bytes after its lead byte with it.
// Nothing beyond the BMP converts.
std::string FromUtf8(const std::string& utf8) {
    static const EncodeTable table;
    const uint16_t* encode = table.code;
    const auto* in = reinterpret_cast<const unsigned char*>(utf8.data());
    size_t n = utf8.size();
    Buffer buffer(n);  // no character grows
    char* put = buffer.Begin();
    size_t i = 0;
    while (i < n) {
        unsigned c = in[i];
        unsigned cp = 0;
        size_t len = 0;
        if (c < 0x80) {
            cp = c, len = 1;
        } else if (c >= 0xC2 && c <= 0xDF && i + 1 < n && (in[i + 1] & 0xC0) == 0x80) {
            cp = (c & 0x1F) << 6 | (in[i + 1] & 0x3F), len = 2;
        } else if (c >= 0xE0 && c <= 0xEF && i + 2 < n && (in[i + 1] & 0xC0) == 0x80 && (in[i + 2] & 0xC0) == 0x80) {
            cp = (c & 0x0F) << 12 | (in[i + 1] & 0x3F) << 6 | (in[i + 2] & 0x3F);
            if (cp >= 0x800) len = 3;  // not overlong; surrogates have no code
        }
        unsigned code = len > 0 ? encode[cp] : kNone;
        if (code == kNone) {
            size_t skip = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            i += skip < n - i ? skip : n - i;
            continue;
        }
        if (code > 0xFF) *put++ = char(code >> 8);
        *put++ = char(code & 0xFF);
        i += len;
    }
    return buffer.Take(put);
}

// An invalid code is skipped: two bytes after a lead byte, else one.
std::string ToUtf8(const std::string& sjis) {
    const auto* in = reinterpret_cast<const unsigned char*>(sjis.data());
    size_t n = sjis.size();
    Buffer buffer(n * 3);  // a byte or two become at most three
    char* put = buffer.Begin();
    size_t i = 0;
    while (i < n) {
        unsigned c = in[i], cp = kNone;
        if (IsLeadByte(c)) {
            unsigned trail = i + 1 < n ? in[i + 1] : 0;
            if (trail >= kTrailFirst && trail <= kTrailLast) {
                cp = kDoubleByte[Row(c)][trail - kTrailFirst];
            }
            i += 2;
        } else {
            cp = kSingleByte[c];
            ++i;
        }
        if (cp == kNone) continue;
        if (cp < 0x80) {
            *put++ = char(cp);
        } else if (cp < 0x800) {
            *put++ = char(0xC0 | cp >> 6);
            *put++ = char(0x80 | (cp & 0x3F));
        } else {
            *put++ = char(0xE0 | cp >> 12);
            *put++ = char(0x80 | (cp >> 6 & 0x3F));
            *put++ = char(0x80 | (cp & 0x3F));
        }
    }
    return buffer.Take(put);
}

bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

size_t CharBoundary(const std::string& sjis, size_t maxBytes) {
    size_t pos = 0;
    while (pos < sjis.size()) {
        size_t len = IsLeadByte(static_cast<unsigned char>(sjis[pos])) ? 2 : 1;
        if (pos + len > maxBytes) break;
        pos += len;
    }
    return pos;
}

std::string CutUtf8(const std::string& utf8, size_t maxBytes) {
    std::string sjis = FromUtf8(utf8);
    return ToUtf8(sjis.substr(0, CharBoundary(sjis, maxBytes)));
}

size_t ByteLength(const std::string& utf8) { return FromUtf8(utf8).size(); }

}  // namespace cp932
