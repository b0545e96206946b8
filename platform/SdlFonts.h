// SdlFonts: the real kit's fonts on SDL_ttf. A text is rasterised once, with
// its outline, and kept as a texture while frames keep drawing it.
#pragma once

#include <memory>

#include "platform/Fonts.h"

struct SdlWindow;

class SdlFonts : public Fonts {
public:
    explicit SdlFonts(std::shared_ptr<SdlWindow> window);
    ~SdlFonts() override;

    bool Open(const KitConfig& config) override;
    void Close() override;

    bool Register(const std::string& fileBytes) override;
    int Create(int size, int thickness) override;
    void Delete(int handle) override;
    void Draw(int font, int x, int y, const std::string& text, KitColor color) override;
    int Width(int font, const std::string& text) override;
    long GlyphRasterizations() const override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};
