/*
 * Draws each frame into a back buffer of fixed size and copies it, scaled and centred, to the
 * window. A frame goes through Clear, the draw calls and Present, which composes first unless
 * Compose has already run. The renderer, the target, the blending and the composed flag all live
 * in the shared SdlWindow, so the blending and brightness set here also reach the textures that
 * SdlWindow::Prepare sets up. While drawing is off, clearing, drawing and presenting return at
 * once.
 */
#include "platform/SdlScreen.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/SdlWindow.h"

FrameLayout LayoutFrame(int outW, int outH, int logicalW, int logicalH) {
    if (outW <= 0 || outH <= 0 || logicalW <= 0 || logicalH <= 0) return {0, 0, 0, 0, false};
    int64_t w, h;
    bool whole;
    // Compares outW / logicalW with outH / logicalH by cross-multiplying in 64 bits, which avoids
    // both fractions and overflow. For 960x540 in 1280x1024 the width limits: w is 1280, h is 540
    // * 1280 / 960 = 720, y is 152, and 1280 % 960 is not 0, so sampling is linear. In 2560x1080
    // the height limits: w is 1920, x is 320, and the scale is exactly 2, so sampling is nearest.
    if (static_cast<int64_t>(outW) * logicalH <= static_cast<int64_t>(outH) * logicalW) {
        w = outW;  // the width limits the scale
        h = static_cast<int64_t>(logicalH) * outW / logicalW;
        whole = outW % logicalW == 0;
    } else {
        h = outH;
        w = static_cast<int64_t>(logicalW) * outH / logicalH;
        whole = outH % logicalH == 0;
    }
    return {static_cast<int>((outW - w) / 2), static_cast<int>((outH - h) / 2), static_cast<int>(w),
            static_cast<int>(h), whole};
}

std::string InvisibleVideoDriver(const std::string& driver, const std::string& requested, const std::string& display,
                                 const std::string& waylandDisplay) {
    std::string name = LowerCase(driver);
    if (name != "offscreen" && name != "dummy") return {};
    // Commas around both the list and the name make the search match whole entries only:
    // "x11,dummy" becomes ",x11,dummy,", which contains ",dummy,".
    std::string asked = ",";
    asked += LowerCase(requested) + ",";
    if (asked.find("," + name + ",") != std::string::npos) return {};
    if (display.empty() && waylandDisplay.empty()) return "no display (DISPLAY and WAYLAND_DISPLAY unset)";
    std::string tried = !display.empty() ? "DISPLAY=" + display : "";
    if (!waylandDisplay.empty()) tried += (tried.empty() ? "" : ", ") + ("WAYLAND_DISPLAY=" + waylandDisplay);
    return "no display could be opened (" + tried + "); SDL fell back to its " + name + " driver";
}

bool SdlScreen::Open(const KitConfig& config) { return w->Open(config); }

void SdlScreen::Close() { w->Close(); }

void SdlScreen::Clear() {
    SdlWindow& m = *w;
    if (!m.renderer || !m.drawing) return;
    SDL_SetRenderTarget(m.renderer.get(), m.target.get());
    // A new frame begins, so the next Compose has to copy again.
    m.composed = false;
    SDL_SetRenderDrawBlendMode(m.renderer.get(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m.renderer.get(), 0, 0, 0, 255);
    SDL_RenderClear(m.renderer.get());
}

// Runs at most once a frame. It leaves the window as the render target, so a draw made after it
// lands on the window in window pixels, until Clear, Present or Screenshot selects the back buffer
// again.
void SdlScreen::Compose() {
    SdlWindow& m = *w;
    if (!m.renderer || !m.drawing || m.composed) return;
    // Leaving the back buffer runs the frame's batched draws; the copy to
    // the window is run by the flush.
    SDL_SetRenderTarget(m.renderer.get(), nullptr);
    SDL_SetRenderDrawColor(m.renderer.get(), 0, 0, 0, 255);
    // Blackens the whole window, which gives the bars around the picture their colour.
    SDL_RenderClear(m.renderer.get());
    FrameLayout layout = m.Layout();
    // The mode is set only when it changes, or once for a new texture, whose own mode may differ
    // from what nearest remembers.
    if (layout.nearest != m.nearest || !m.scaleModeSet) {
        SDL_SetTextureScaleMode(m.target.get(), layout.nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        m.nearest = layout.nearest;
        m.scaleModeSet = true;
    }
    SDL_Rect v{layout.x, layout.y, layout.w, layout.h};
    // The back buffer replaces what is under it; its alpha must not mix with the black just
    // cleared.
    SDL_SetTextureBlendMode(m.target.get(), SDL_BLENDMODE_NONE);
    SDL_RenderCopy(m.renderer.get(), m.target.get(), nullptr, &v);
    SDL_RenderFlush(m.renderer.get());
    m.composed = true;
}

void SdlScreen::Present() {
    SdlWindow& m = *w;
    if (!m.renderer || !m.drawing) return;
    Compose();
    SDL_RenderPresent(m.renderer.get());
    // SDL draws to the window after Compose, so the back buffer is selected again for the next
    // frame's draws.
    SDL_SetRenderTarget(m.renderer.get(), m.target.get());
    m.composed = false;
    ++m.frames;
}

long SdlScreen::PresentedFrames() const { return w->frames; }

void SdlScreen::SetDrawing(bool on) { w->drawing = on; }

void SdlScreen::SetBlend(BlendMode mode, int param) {
    w->blend = mode;
    // None stores 255, so a parameter left from another mode cannot make later draws translucent.
    w->blendParam = mode == BlendMode::None ? 255 : param;
}

void SdlScreen::SetBright(int r, int g, int b) {
    w->bright = {static_cast<Uint8>(std::clamp(r, 0, 255)), static_cast<Uint8>(std::clamp(g, 0, 255)),
                 static_cast<Uint8>(std::clamp(b, 0, 255)), 255};
}

void SdlScreen::DrawBox(int x1, int y1, int x2, int y2, KitColor color, bool filled) {
    SdlWindow& m = *w;
    if (!m.renderer || !m.drawing) return;
    SDL_SetRenderDrawBlendMode(m.renderer.get(), m.blend == BlendMode::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    // Brightness scales each channel: 200 at a brightness of 128 gives 200 * 128 / 255 = 100.
    SDL_SetRenderDrawColor(m.renderer.get(), color.r * m.bright.r / 255, color.g * m.bright.g / 255,
                           color.b * m.bright.b / 255, m.Alpha());
    // The corners may come in any order, and the far edge is not part of the width: x from 10 to 4
    // gives a left edge of 4 and a width of 6.
    SDL_Rect r{std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)};
    if (filled)
        SDL_RenderFillRect(m.renderer.get(), &r);
    else
        SDL_RenderDrawRect(m.renderer.get(), &r);
}

void SdlScreen::DrawLine(int x1, int y1, int x2, int y2, KitColor color) {
    SdlWindow& m = *w;
    if (!m.renderer || !m.drawing) return;
    SDL_SetRenderDrawBlendMode(m.renderer.get(), m.blend == BlendMode::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m.renderer.get(), color.r, color.g, color.b, m.Alpha());
    SDL_RenderDrawLine(m.renderer.get(), x1, y1, x2, y2);
}

namespace {
// An SDL stream that appends what is written to a string.
size_t AppendToString(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    // data1 holds the caller's string, set in Screenshot. SDL expects the number of objects
    // written, not bytes, hence the plain count returned.
    static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
}
int CloseStringStream(SDL_RWops* rw) {
    // Frees only the stream; the string belongs to the caller.
    SDL_FreeRW(rw);
    return 0;
}
}  // namespace

// Reads the back buffer, not the window, so the picture has the game's own size and no bars. It
// works while drawing is off too, and png is left empty on failure.
bool SdlScreen::Screenshot(int x1, int y1, int x2, int y2, std::string& png) {
    SdlWindow& m = *w;
    png.clear();
    if (!m.renderer) return false;
    SDL_Rect r{x1, y1, x2 - x1, y2 - y1};
    SdlPtr<SDL_Surface> s(SDL_CreateRGBSurfaceWithFormat(0, r.w, r.h, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_SetRenderTarget(m.renderer.get(), m.target.get());
    bool ok = s && SDL_RenderReadPixels(m.renderer.get(), &r, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0;
    if (ok) {
        SDL_RWops* out = SDL_AllocRW();
        ok = out != nullptr;
        if (ok) {
            out->type = SDL_RWOPS_UNKNOWN;
            out->write = AppendToString;
            out->close = CloseStringStream;
            out->hidden.unknown.data1 = &png;
            ok = IMG_SavePNG_RW(s.get(), out, 1) == 0 && !png.empty();  // closes out
        }
    }
    if (ok) return true;
    png.clear();
    std::fprintf(stderr, "hiryo: cannot take a screenshot: %s\n", SDL_GetError());
    return false;
}

void SdlScreen::SetRunWhenInactive(bool on) { w->runWhenInactive = on; }
