// PNG files: the size a header states, and the largest image the game decodes.
#pragma once

#include <string>

// The largest width or height of a game image; a header stating more is a
// damaged file, never decoded (a few bytes could otherwise ask for gigabytes).
constexpr int kMaxImageSide = 4096;

// The width and height a PNG's header states; false when the bytes do not
// start with the signature and the header chunk, or a side is 0 or above
// 2^31 - 1.
bool PngHeaderSize(const std::string& bytes, int& w, int& h);
// The bytes PngHeaderSize reads: the signature and the header chunk's start.
constexpr size_t kPngHeaderBytes = 24;
// Why a game image must not be decoded ("" when it may): its header states
// more than kMaxImageSide pixels a side.
std::string OversizedImage(const std::string& bytes);
