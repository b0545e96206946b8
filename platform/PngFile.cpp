/*
 * Reads an image's size from its first 24 bytes, so that a size limit can be applied before any
 * decoding.
 */
#include "platform/PngFile.h"

#include <cstdint>

bool PngHeaderSize(const std::string& bytes, int& w, int& h) {
    // The signature, then the header chunk (13 bytes) with the width and height.
    static const char kStart[] = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR";
    // The length check comes first because the reads below reach byte 23; the compare is given 16
    // since kStart contains zero bytes.
    if (bytes.size() < kPngHeaderBytes || bytes.compare(0, 16, kStart, 16) != 0) return false;
    auto be32 = [&](size_t at) {
        return (static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) << 24) |
               (static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16) |
               (static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
               static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
    };
    uint32_t uw = be32(16), uh = be32(20);
    // Larger values would not fit an int; w and h stay untouched on failure.
    if (uw == 0 || uh == 0 || uw > 0x7FFFFFFFu || uh > 0x7FFFFFFFu) return false;
    w = static_cast<int>(uw);
    h = static_cast<int>(uh);
    return true;
}

std::string OversizedImage(const std::string& bytes) {
    int w = 0, h = 0;
    // Bytes without a valid header also give "", so callers check PngHeaderSize themselves. A side
    // of 4096 passes, 4097 does not.
    if (!PngHeaderSize(bytes, w, h) || (w <= kMaxImageSide && h <= kMaxImageSide)) return "";
    return "its header states " + std::to_string(w) + " x " + std::to_string(h) + " pixels, more than " +
           std::to_string(kMaxImageSide) + " a side";
}
