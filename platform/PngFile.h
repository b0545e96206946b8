// Reading a PNG file's pixels, for comparing frames with reference images.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Pixels as 0xAARRGGBB, row by row; false when the file is not a readable PNG.
bool ReadPngPixels(const std::string& path, int& w, int& h, std::vector<uint32_t>& argb);
