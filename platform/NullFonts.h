// NullFonts: fonts that rasterise nothing; texts are noted in the NullKit's
// record of the frame, with widths from a fixed rule.
#pragma once

#include "platform/Fonts.h"

class NullKit;

class NullFonts : public Fonts {
public:
    explicit NullFonts(NullKit& world) : k(world) {}

    bool Register(const std::string& fileBytes) override { return !fileBytes.empty(); }
    int Create(int size, int thickness) override;
    void Delete(int handle) override;
    void Draw(int font, int x, int y, const std::string& text, KitColor color) override;
    int Width(int font, const std::string& text) override;
    long GlyphRasterizations() const override { return 0; }

protected:
    NullKit& k;
};
