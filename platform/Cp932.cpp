#include "platform/Cp932.h"

#include <iconv.h>

#include <cerrno>

namespace cp932 {
namespace {

// One converter per direction and thread, opened on first use: opening
// one costs more than most conversions.
class Converter {
public:
    Converter(const char* to, const char* from) : cd(iconv_open(to, from)) {}
    ~Converter() {
        if (Ok()) iconv_close(cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool Ok() const { return cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t Fresh() const {
        iconv(cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial shift state
        return cd;
    }

private:
    iconv_t cd;
};

std::string Convert(const Converter& converter, const std::string& in, size_t unitSkip) {
    if (!converter.Ok()) return {};
    iconv_t cd = converter.Fresh();
    std::string out;
    out.resize(in.size() * 2 + 8);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    size_t used = 0;
    while (srcLeft > 0) {
        char* dst = out.data() + used;
        size_t dstLeft = out.size() - used;
        size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        used = out.size() - dstLeft;
        if (r != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
        } else {
            // Invalid or unconvertible input: skip one character (or unit) and go on.
            size_t skip = 1;
            if (unitSkip == 0) {  // UTF-8 input: skip a whole character
                unsigned char c = static_cast<unsigned char>(*src);
                skip = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            } else if (srcLeft >= 2 && IsLeadByte(static_cast<unsigned char>(*src))) {
                skip = 2;
            }
            skip = std::min(skip, srcLeft);
            src += skip;
            srcLeft -= skip;
        }
    }
    out.resize(used);
    return out;
}

}  // namespace

std::string FromUtf8(const std::string& utf8) {
    thread_local const Converter converter("CP932", "UTF-8");
    return Convert(converter, utf8, 0);
}

std::string ToUtf8(const std::string& sjis) {
    thread_local const Converter converter("UTF-8", "CP932");
    return Convert(converter, sjis, 1);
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
