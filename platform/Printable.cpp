#include "platform/Printable.h"

namespace {
// The length of the UTF-8 sequence that starts at s[i], 0 when it is not one.
size_t Utf8Length(std::string_view s, size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    // Overlong forms, surrogates and code points past U+10FFFF are not text.
    const auto c1 = static_cast<unsigned char>(n > 1 ? s[i + 1] : 0);
    if ((n == 2 && b < 0xC2) || (n == 3 && b == 0xE0 && c1 < 0xA0) || (n == 3 && b == 0xED && c1 >= 0xA0) ||
        (n == 4 && b == 0xF0 && c1 < 0x90) || (n == 4 && (b > 0xF4 || (b == 0xF4 && c1 >= 0x90))))
        return 0;
    return n;
}
}  // namespace

std::string Printable(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        size_t n = Utf8Length(bytes, i);
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (n == 0 || (n == 1 && (b < 0x20 || b == 0x7F))) {
            out += '?';
            ++i;
        } else {
            out.append(bytes.substr(i, n));
            i += n;
        }
    }
    return out;
}
