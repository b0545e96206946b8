// Fonts: the typeface is registered from memory once; handles are sizes of
// it. Texts are drawn on the screen with its blending and colour modulation.
#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/KitPart.h"

class Fonts : public KitPart {
public:
    virtual bool Register(const std::string& fileBytes) = 0;
    virtual int Create(int size, int thickness) = 0;
    virtual void Delete(int handle) = 0;
    // Draws UTF-8 text with a black outline under the fill.
    virtual void Draw(int font, int x, int y, const std::string& text, KitColor color) = 0;
    virtual int Width(int font, const std::string& text) = 0;
    // Glyph rasterisations so far: a steady frame adds none.
    virtual long GlyphRasterizations() const = 0;
};
