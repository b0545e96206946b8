// KitColor: an RGB colour for boxes, lines and texts.
#pragma once

#include <cstdint>

struct KitColor {
    uint8_t r = 255, g = 255, b = 255;
};
inline KitColor Rgb(int r, int g, int b) {
    return KitColor{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
}
