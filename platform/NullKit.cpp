/*
 * Builds the headless kit from its parts and keeps the record of image draws. The parts, apart
 * from the random generator, hold a reference to this kit and so work on the same state.
 */
#include "platform/NullKit.h"

NullKit::NullKit() {
    Use(std::make_unique<NullScreen>(*this));
    Use(std::make_unique<NullImages>(*this));
    Use(std::make_unique<NullFonts>(*this));
    Use(std::make_unique<NullInput>(*this));
    Use(std::make_unique<NullDesktop>(*this));
    Use(std::make_unique<NullAudio>(*this));
    Use(std::make_unique<NullClock>(*this));
    Use(std::make_unique<NullRandom>());
}

std::vector<NullKit::DrawnImage> NullKit::DrawsOf(const std::string& path) const {
    std::vector<DrawnImage> out;
    for (const DrawnImage& d : drawn)
        if (d.path == path) out.push_back(d);
    return out;
}

std::string NullKit::ImagePath(int handle) const {
    auto it = images.find(handle);
    return it == images.end() ? std::string() : it->second.path;
}

void NullKit::Record(DrawKind kind, int handle, int x, int y, int srcX, int srcY, int w, int h, int x2, int y2,
                     bool mirrored, double scale, double angle) {
    if (!recordDraws || !drawing) return;
    auto it = images.find(handle);
    // A draw with an unknown handle leaves no record and is not counted.
    if (it == images.end()) return;
    ++drawsByImage[handle];
    // A negative w replaces h as well, whatever was passed.
    if (w < 0) {
        w = it->second.w;
        h = it->second.h;
    }
    // Blending and brightness are copied in, so later changes leave this record as it is.
    drawn.push_back(
        DrawnImage{kind, handle, it->second.path, it->second.cell, x,     y,     srcX,       srcY,   w,  h,
                   x2,   y2,     mirrored,        scale,           angle, blend, blendParam, bright, {}, false});
}
