// The battle display's colours: element colours, gauge colours, weak blue.
#pragma once

#include "platform/Kit.h"

inline KitColor ElementColour(int element) {
    switch (element) {
    case 1: return Rgb(232, 112, 112);
    case 2: return Rgb(112, 232, 112);
    case 3: return Rgb(112, 112, 232);
    default: return Rgb(255, 255, 255);
    }
}

inline KitColor White() { return Rgb(255, 255, 255); }
inline KitColor KeysColour() { return Rgb(232, 216, 144); }  // key and button names
inline KitColor HealthyColour() { return Rgb(112, 232, 112); }
inline KitColor LowColour() { return Rgb(232, 112, 112); }
inline KitColor WeakBlue() { return Rgb(112, 112, 232); }
